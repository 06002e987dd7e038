#pragma once

#include <QPointF>

// Where feet go through a gait cycle, shared by every walking rig, so that a planted foot never slides off the
// ground line and the legs alternate by construction.
namespace Stride {

struct Foot
{
    double ahead = 0;    // units in front of the hip (to the left)
    double lift = 0;     // units above the ground
    double planted = -1; // 0..1 through the stance, or -1 while the foot swings
};

// Planted and sliding back under the body for `stance` of the cycle, then lifted and swung forward.
// `cycle` is in whole cycles; contact (the foot furthest forward) is at 0.
Foot foot(double cycle, double length, double height, double stance);

struct Bones
{
    QPointF joint, end;
};

// A two-bone limb from root towards target (shortened to its reach), the joint bent forward (to the left)
// when `forward`, else backward.
Bones bend(const QPointF& root, const QPointF& target, double upper, double lower, bool forward);

// Height of a hip above the ground that keeps every planted foot within reach; in flight it arcs from
// toe-off to the next contact.
double hipHeight(const Foot* feet, int count, double reach, double length, double stance, double cycle,
                 double dip, double flight);

} // namespace Stride
