#include "platform/ScreenMetrics.h"

#include "platform/Backends.h"

namespace Platform {

namespace {
constexpr double FallbackPxPerMm = 3.6;

bool plausible(double pxPerMm)
{
    return pxPerMm > 1 && pxPerMm < 20;
}
} // namespace

double estimatePxPerMm(const ScreenMetrics& screen)
{
    if (!screen.present)
        return FallbackPxPerMm;
    const int w = screen.widthPx;
    if (w > 0 && screen.physicalWidthMm >= 50 && screen.physicalWidthMm <= 2000) {
        const double v = w / screen.physicalWidthMm;
        if (plausible(v))
            return v;
    }
    const double ratio = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1;
    const double v = screen.physicalDpi / 25.4 / ratio;
    return plausible(v) ? v : FallbackPxPerMm;
}

double estimatePxPerMm()
{
    return backends().screenMetrics.pxPerMmEstimate();
}

} // namespace Platform
