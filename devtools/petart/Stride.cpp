#include "Stride.h"

#include <QtMath>

#include <algorithm>

namespace Stride {

namespace {
double smooth(double v) { return v * v * (3 - 2 * v); }
} // namespace

Foot foot(double cycle, double length, double height, double stance)
{
    const double u = cycle - std::floor(cycle);
    Foot f;
    if (u < stance) {
        const double s = u / stance;
        f.ahead = length * (0.5 - s);
        f.planted = s;
        return f;
    }
    const double s = (u - stance) / (1 - stance);
    f.ahead = length * (smooth(s) - 0.5);
    // the heel comes up early behind, the foot reaches low in front
    f.lift = height * qSin(M_PI * std::pow(s, 0.7));
    return f;
}

Bones bend(const QPointF& root, const QPointF& target, double upper, double lower, bool forward)
{
    QPointF d = target - root;
    double dist = std::hypot(d.x(), d.y());
    if (dist < 1e-6)
        return {root + QPointF(0, upper), root + QPointF(0, upper - lower)};
    const QPointF unit = d / dist;
    dist = std::clamp(dist, std::abs(upper - lower) + 1e-3, upper + lower - 1e-3);
    const QPointF end = root + unit * dist;
    const double along = (upper * upper - lower * lower + dist * dist) / (2 * dist);
    const double out = std::sqrt(std::max(0.0, upper * upper - along * along));
    // the normal that points to the left of a limb hanging straight down
    QPointF normal(-unit.y(), unit.x());
    if (normal.x() > 0 || (normal.x() == 0 && normal.y() > 0))
        normal = -normal;
    return {root + unit * along + normal * (forward ? out : -out), end};
}

double hipHeight(const Foot* feet, int count, double reach, double length, double stance, double cycle,
                 double dip, double flight)
{
    double h = 1e9;
    for (int i = 0; i < count; ++i)
        if (feet[i].planted >= 0)
            h = std::min(h, std::sqrt(reach * reach - feet[i].ahead * feet[i].ahead) - dip * qSin(M_PI * feet[i].planted));
    if (h < 1e8)
        return h;
    // airborne between one foot's toe-off and the other's contact (feet half a cycle apart)
    const double edge = std::sqrt(reach * reach - length * length / 4);
    const double u = cycle * 2 - std::floor(cycle * 2);
    const double s = std::clamp((u - 2 * stance) / (1 - 2 * stance), 0.0, 1.0);
    return edge + flight * qSin(M_PI * s);
}

} // namespace Stride
