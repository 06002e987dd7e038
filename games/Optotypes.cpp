#include "games/Optotypes.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {
constexpr double RadiansOfFiveArcMinutes = 0.0014544;
constexpr double LevelStep = 1.25;
constexpr double SmallestPx = 20.0;
} // namespace

QVector<OptotypeSize> computeOptotypeSizes(double pxPerMm, int distanceCm, int viewHeight)
{
    QVector<OptotypeSize> levels;
    if (pxPerMm <= 0 || distanceCm < 1)
        return levels;
    const double unitMm = distanceCm * 10.0 * RadiansOfFiveArcMinutes;
    const int cap = std::clamp(int((viewHeight < 200 ? 300 : viewHeight) * 0.3), 60, 220);

    // The lowest acuity of the series 0.1 / 1.25^k whose letter still fits under the cap.
    double acuity = 0.1;
    for (int k = 0; k < 24; ++k) {
        const double next = acuity / LevelStep;
        if (unitMm / next * pxPerMm > cap)
            break;
        acuity = next;
    }
    for (int i = 0; i < 40; ++i) {
        const double px = unitMm / acuity * pxPerMm;
        if (px < SmallestPx)
            break;
        const int stroke = std::max(int(std::floor(std::min(px, double(cap)) / 5.0 + 0.5)), 4);
        const int size = 5 * stroke;
        if (levels.isEmpty() || levels.constLast().size != size)
            levels.append({size, stroke});
        acuity *= LevelStep;
    }
    return levels;
}

int optotypeGap(int size)
{
    return std::max(size / 4, 6);
}

int lettersPerRow(int size, int width)
{
    if (size < 5 || width < 1)
        return 1;
    const int gap = optotypeGap(size);
    return qBound(1, (width - 20 + gap) / (size + gap), 8);
}
