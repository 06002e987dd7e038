#pragma once

// Pixels per millimetre of the primary screen, for the ruler's centimetres and the eye test.
struct ScreenMetrics
{
    bool present = false;          // a primary screen exists
    int widthPx = 0;               // width of its geometry
    double physicalWidthMm = 0;    // as the screen reports it
    double physicalDpi = 0;
    double devicePixelRatio = 1;
};

ScreenMetrics primaryScreenMetrics();

// Always above 1 and below 20: the reported physical width where it is plausible (50 to 2000 mm),
// else the physical resolution, else 3.6. X11 has no second source of the physical width: the
// screen's reported one already comes from RandR.
double estimatePxPerMm(const ScreenMetrics& screen);
double estimatePxPerMm();
