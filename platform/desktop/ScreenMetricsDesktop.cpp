#include "platform/ScreenMetrics.h"

#include "platform/Backends.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform {

namespace {
class ScreenMetricsDesktop final : public ScreenMetricsBackend
{
public:
    double pxPerMmEstimate() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return estimatePxPerMm(ScreenMetrics{});
        return estimatePxPerMm({true, screen->geometry().width(), screen->physicalSize().width(),
                                screen->physicalDotsPerInch(), screen->devicePixelRatio()});
    }
};
} // namespace

ScreenMetricsBackend& desktopScreenMetrics()
{
    static ScreenMetricsDesktop backend;
    return backend;
}

} // namespace Platform
