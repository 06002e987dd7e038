#pragma once

#include <QtGlobal>

namespace Desktop {

// One character walking in the yard of the expanded nest. Positions are fractions of the yard's
// width and stand for the character's horizontal centre.
struct YardWalker
{
    int slot = -1;
    double x = 0.5;
    double target = 0.5;
    double min = 0.0;
    double max = 1.0;
    double speed = 0.0;  // yard widths per second
    bool moving = false;
    bool facingRight = false;
    qint64 nextDecisionMs = 0;  // when a standing walker sets off again
    int frame = 0;
    int frameCount = 0;
    int fps = 0;
    qint64 frameAccumulatorMs = 0;
};

// One tick: a standing walker whose pause is over picks a target in the other half and sets off;
// a walker that arrives stands for `pauseMs`.
void stepYardWalker(YardWalker& walker, int dtMs, qint64 nowMs, qint64 pauseMs, double minDistance, double t);
// Moves a walking walker toward its target and steps its frames.
void advanceYardWalker(YardWalker& walker, int dtMs);
// A spot in the half of the yard the walker is not in, at least `minDistance` away where there is
// room; `t` in [0, 1] picks it.
double pickYardTarget(const YardWalker& walker, double minDistance, double t);
// Walking frames per second in the yard for a gait's frame rate; 0 below 1.
int yardFrameRate(int gaitFps);

} // namespace Desktop
