#include "platform/ScreenMetrics.h"

#include "platform/Backends.h"

#include <optional>

namespace Platform {

namespace {
// The offscreen screen's estimate unless a test scripted one; GUI thread only.
class ScreenMetricsSim final : public ScreenMetricsBackend
{
public:
    double pxPerMmEstimate() override { return scripted ? *scripted : desktopScreenMetrics().pxPerMmEstimate(); }

    std::optional<double> scripted;
};

ScreenMetricsSim& sim()
{
    static ScreenMetricsSim backend;
    return backend;
}
} // namespace

ScreenMetricsBackend& simScreenMetrics()
{
    return sim();
}

void simSetPxPerMmEstimate(double pxPerMm)
{
    sim().scripted = pxPerMm;
}

void simResetPxPerMmEstimate()
{
    sim().scripted.reset();
}

} // namespace Platform
