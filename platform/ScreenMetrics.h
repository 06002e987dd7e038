#pragma once

// The primary screen's pixels per millimetre, for the ruler's centimetres and the eye test's letter
// sizes. Desktop: from Qt's screen (on X11 its physical size comes from RandR). Sim: the same, unless
// a test scripted the estimate.
namespace Platform {

struct ScreenMetrics
{
    bool present = false;          // a primary screen exists
    int widthPx = 0;               // width of its geometry
    double physicalWidthMm = 0;    // as the screen reports it
    double physicalDpi = 0;
    double devicePixelRatio = 1;
};

// Always above 1 and below 20: the reported physical width where it is plausible (50 to 2000 mm),
// else the physical resolution, else 3.6. X11 has no second source of the physical width: the
// screen's reported one already comes from RandR.
double estimatePxPerMm(const ScreenMetrics& screen);
// The estimate for the primary screen.
double estimatePxPerMm();

// Sim backend: the estimate the next queries see, taken as it is, until reset to the real screen's.
void simSetPxPerMmEstimate(double pxPerMm);
void simResetPxPerMmEstimate();

class ScreenMetricsBackend
{
public:
    virtual ~ScreenMetricsBackend() = default;
    virtual double pxPerMmEstimate() = 0;
};

} // namespace Platform
