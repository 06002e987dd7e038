#include "pets/YardWalker.h"

#include <algorithm>
#include <cmath>

namespace Desktop {

void stepYardWalker(YardWalker& walker, int dtMs, qint64 nowMs, qint64 pauseMs, double minDistance, double t)
{
    if (!walker.moving) {
        if (nowMs < walker.nextDecisionMs)
            return;
        walker.target = pickYardTarget(walker, minDistance, t);
        walker.moving = true;
        walker.facingRight = walker.target > walker.x;
    }
    advanceYardWalker(walker, dtMs);
    if (!walker.moving)
        walker.nextDecisionMs = nowMs + pauseMs;
}

void advanceYardWalker(YardWalker& walker, int dtMs)
{
    if (dtMs <= 0 || !walker.moving)
        return;
    const double step = dtMs * walker.speed / 1000.0;
    if (step > 0) {
        const double gap = walker.target - walker.x;
        if (step >= std::abs(gap)) {
            walker.x = walker.target;
            walker.moving = false;
            walker.frame = 0;
            walker.frameAccumulatorMs = 0;
            return;
        }
        walker.x += gap > 0 ? step : -step;
    }
    walker.x = std::max(std::min(walker.x, walker.max), walker.min);
    if (walker.fps > 0 && walker.frameCount > 0) {
        walker.frameAccumulatorMs += dtMs;
        const qint64 interval = std::max(1000 / walker.fps, 1);
        while (walker.frameAccumulatorMs >= interval) {
            walker.frameAccumulatorMs -= interval;
            walker.frame = (walker.frame + 1) % walker.frameCount;
        }
    }
}

double pickYardTarget(const YardWalker& walker, double minDistance, double t)
{
    const double lo = std::min(walker.min, walker.max);
    const double hi = std::max(walker.min, walker.max);
    const double mid = (lo + hi) * 0.5;
    t = std::max(0.0, std::min(t, 1.0));
    const bool leftHalf = mid > walker.x;
    double target = leftHalf ? mid + (hi - mid) * t : lo + (mid - lo) * t;
    if (std::abs(target - walker.x) < minDistance)
        target = leftHalf ? hi : lo;
    if (std::abs(target - walker.x) < minDistance)
        target = leftHalf ? lo : hi;
    return std::max(lo, std::min(target, hi));
}

int yardFrameRate(int gaitFps)
{
    if (gaitFps < 1)
        return 0;
    return std::max(4, int(gaitFps * 0.65 + 0.5));
}

} // namespace Desktop
