#include "Actions.h"

#include <QtMath>

namespace {

constexpr double Tau = 6.283185307179586;

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
double smooth(double v) { v = clamp01(v); return v * v * (3 - 2 * v); }
// 0 before a, rising to 1 at b.
double ramp(double t, double a, double b) { return smooth((t - a) / (b - a)); }
// 0 outside [a, d], 1 inside [b, c], eased in between.
double window(double t, double a, double b, double c, double d) { return ramp(t, a, b) * (1 - ramp(t, c, d)); }
// Position in a looping clip: frame n would be frame 0 again.
double loopT(int i, int n) { return double(i) / n; }
// Position in a clip that ends: the last frame is exactly 1.
double endT(int i, int n) { return n > 1 ? double(i) / (n - 1) : 1.0; }

// Chest and shoulders rise with a slight squash about the feet, large enough to read at 100 px.
void breathe(Pose& p, double cycles, double t)
{
    p.breathe = 0.5 - 0.5 * qCos(t * cycles * Tau);
    p.bob = -0.8 * p.breathe;
    p.squashY = 1 + 0.03 * p.breathe;
    p.squashX = 1 - 0.015 * p.breathe;
}

// A blink centred on c, about two frames wide in a clip of n frames.
double blinkAt(double t, double c, int n)
{
    const double w = 1.2 / n;
    const double d = qAbs(t - c);
    return d >= w ? 1.0 : d / w;
}

Pose asleep(double breath)
{
    Pose p;
    p.lie = 1;
    p.curl = 1;
    p.eyes = Eyes::Closed;
    p.eyeOpenNear = p.eyeOpenFar = 0;
    p.mouth = Mouth::Flat;
    p.breathe = breath;
    p.tailWag = -10;
    p.blush = 0.45;
    return p;
}

Pose idleBreath(int i, int n)
{
    Pose p;
    const double t = loopT(i, n);
    breathe(p, 2, t);
    p.tailWag = 8 * qSin(t * 2 * Tau);
    p.earPerk = 0.15 * qSin(t * Tau);
    const double b = blinkAt(t, 0.8, n);
    p.eyeOpenNear = p.eyeOpenFar = b;
    p.headTilt = 2 * qSin(t * Tau);
    p.time = t;
    return p;
}

Pose idleLookaround(int i, int n)
{
    Pose p;
    const double t = endT(i, n);
    breathe(p, 2, t);
    // left, hold, right, hold, back to the front
    const double turn = -ramp(t, 0.05, 0.25) + 1.9 * ramp(t, 0.4, 0.6) - 0.9 * ramp(t, 0.75, 0.95);
    p.headTurn = turn;
    p.headTilt = -4 * window(t, 0.05, 0.2, 0.35, 0.45) + 5 * window(t, 0.45, 0.6, 0.7, 0.85);
    p.earPerk = 0.6 * window(t, 0.1, 0.2, 0.3, 0.4) + 0.6 * window(t, 0.5, 0.6, 0.7, 0.8);
    p.eyeOpenNear = p.eyeOpenFar = blinkAt(t, 0.5, n);
    p.tailWag = 10 * qSin(t * 3 * Tau);
    p.time = t;
    return p;
}

Pose idleBlink(int i, int n)
{
    Pose p;
    const double t = endT(i, n);
    breathe(p, 1, t);
    p.eyeOpenNear = p.eyeOpenFar = qMin(blinkAt(t, 0.25, n), blinkAt(t, 0.6, n));
    p.earPerk = 0.8 * window(t, 0.3, 0.4, 0.5, 0.7);
    p.headTilt = 5 * window(t, 0.1, 0.35, 0.7, 0.95);
    p.time = t;
    return p;
}

Pose idleLie(int i, int n)
{
    Pose p;
    const double t = loopT(i, n);
    p.lie = 1;
    breathe(p, 2, t);
    p.bob = 0;
    p.tailWag = 14 * qSin(t * 2 * Tau);
    p.headTilt = 4 + 3 * qSin(t * Tau);
    p.eyes = Eyes::Open;
    p.eyeOpenNear = p.eyeOpenFar = 0.55 * blinkAt(t, 0.55, n); // drowsy, half-closed eyes
    p.mouth = Mouth::Smile;
    p.time = t;
    return p;
}

Pose idleSleep(int i, int n)
{
    // settles down from standing into a curled sleep; the last frame is held
    const double t = endT(i, n);
    Pose p = asleep(0.5);
    const double down = ramp(t, 0.0, 0.55);
    p.lie = ramp(t, 0.0, 0.4);
    p.curl = ramp(t, 0.25, 0.75);
    p.eyes = t < 0.6 ? Eyes::Open : Eyes::Closed;
    p.eyeOpenNear = p.eyeOpenFar = 1 - ramp(t, 0.3, 0.6);
    p.mouth = t < 0.3 ? Mouth::Oh : Mouth::Flat;
    p.mouthOpen = window(t, 0.05, 0.15, 0.25, 0.35);
    p.headTilt = -6 * window(t, 0.0, 0.15, 0.3, 0.45) - 8 * down * (1 - p.curl);
    p.zzz = ramp(t, 0.75, 1.0);
    p.time = t;
    return p;
}

Pose sleepStart(int i, int n)
{
    // yawns, lies down and drifts off; the renderer breathes the last frame
    const double t = endT(i, n);
    Pose p = asleep(0.3);
    p.lie = ramp(t, 0.2, 0.6);
    p.curl = ramp(t, 0.45, 0.9);
    p.eyes = t < 0.75 ? Eyes::Open : Eyes::Closed;
    p.eyeOpenNear = p.eyeOpenFar = t < 0.2 ? 1 - 0.7 * ramp(t, 0.0, 0.12) : 0.45 * (1 - ramp(t, 0.45, 0.75));
    p.mouth = t < 0.3 ? Mouth::Oh : Mouth::Flat;
    p.mouthOpen = window(t, 0.0, 0.1, 0.2, 0.3);
    p.headTilt = -8 * window(t, 0.0, 0.1, 0.2, 0.3);
    p.zzz = ramp(t, 0.85, 1.0) * 0.6;
    p.time = t;
    return p;
}

Pose snoozePeek(int i, int n)
{
    const double t = endT(i, n);
    Pose p = asleep(0.5 + 0.3 * qSin(t * Tau));
    const double peek = window(t, 0.1, 0.3, 0.7, 0.9);
    p.eyes = peek > 0.05 ? Eyes::Open : Eyes::Closed;
    p.eyeOpenNear = 0.55 * peek;
    p.eyeOpenFar = 0.0;
    p.headTurn = 0.35 * window(t, 0.3, 0.45, 0.55, 0.7);
    p.earPerk = 0.7 * peek;
    p.headTilt = -3 * peek;
    p.time = t;
    return p;
}

Pose sceneWakeup(int i, int n)
{
    const double t = endT(i, n);
    Pose p = asleep(0.4);
    const double open = ramp(t, 0.05, 0.2);
    p.eyes = open > 0.05 ? Eyes::Open : Eyes::Closed;
    p.eyeOpenNear = p.eyeOpenFar = 0.5 * open + 0.5 * ramp(t, 0.6, 0.75);
    p.curl = 1 - ramp(t, 0.1, 0.3);
    p.lie = 1 - ramp(t, 0.55, 0.75);
    p.stretch = window(t, 0.25, 0.4, 0.5, 0.62);
    p.mouth = Mouth::Oh;
    p.mouthOpen = window(t, 0.25, 0.35, 0.45, 0.55);
    if (t > 0.75) {
        p.mouth = Mouth::Open;
        p.mouthOpen = 0.6;
        p.eyes = Eyes::Happy;
    }
    // a shake once standing
    p.headTilt = 7 * qSin(t * 9 * Tau) * window(t, 0.75, 0.8, 0.9, 1.0);
    p.tailWag = 20 * qSin(t * 6 * Tau) * ramp(t, 0.7, 0.8);
    p.sparkle = window(t, 0.8, 0.88, 0.95, 1.01);
    p.time = t;
    return p;
}

Pose sceneStartup(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    p.scale = 0.45 + 0.55 * ramp(t, 0.0, 0.3) + 0.08 * window(t, 0.2, 0.3, 0.35, 0.45);
    p.opacity = 0.35 + 0.65 * ramp(t, 0.0, 0.15);
    p.lift = 10 * window(t, 0.0, 0.15, 0.25, 0.35);
    p.sparkle = window(t, 0.0, 0.2, 0.6, 0.9);
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.7;
    p.pawRaise = window(t, 0.4, 0.5, 0.85, 0.98);
    p.pawWave = 18 * qSin(t * 4 * Tau);
    p.tailWag = 20 * qSin(t * 5 * Tau);
    p.time = t;
    return p;
}

Pose walkLoop(int i, int n)
{
    Pose p;
    const double t = loopT(i, n);
    p.gait = Gait::Walk;
    p.legPhase = t * Tau; // the rig lifts the body over the planted feet
    p.tailWag = 12 * qSin(t * 2 * Tau);
    p.headTilt = 1.5 * qSin(t * 2 * Tau);
    p.earPerk = 0.2 * qSin(t * 2 * Tau);
    p.time = t;
    return p;
}

Pose runLoop(int i, int n)
{
    Pose p;
    const double t = loopT(i, n);
    p.gait = Gait::Run;
    p.legPhase = t * Tau; // flight, stretch and gather come from the rig's feet
    p.tailWag = -18 + 10 * qSin(t * Tau - 1.0);
    p.earPerk = -0.5;
    p.eyes = Eyes::Open;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.5;
    p.time = t;
    return p;
}

Pose runUp(int i, int n) { Pose p = runLoop(i, n); p.rot -= 24; p.lookY = -0.6; return p; }
Pose runUpLeft(int i, int n) { Pose p = runLoop(i, n); p.rot -= 13; p.lookY = -0.4; return p; }
Pose runDown(int i, int n) { Pose p = runLoop(i, n); p.rot += 20; p.lookY = 0.6; p.earPerk = -0.9; return p; }
Pose runDownLeft(int i, int n) { Pose p = runLoop(i, n); p.rot += 11; p.lookY = 0.4; return p; }

Pose runJump(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    p.gait = Gait::Run;
    const double crouch = window(t, 0.0, 0.12, 0.18, 0.28) + window(t, 0.78, 0.88, 0.92, 1.0) * 0.7;
    p.crouch = crouch;
    p.squashY = 1 - 0.12 * crouch + 0.06 * window(t, 0.25, 0.35, 0.55, 0.7);
    p.squashX = 1 + 0.1 * crouch;
    const double air = clamp01((t - 0.22) / 0.58);
    p.lift = (t > 0.22 && t < 0.8) ? 24 * qSin(air * M_PI) : 0;
    p.rot = -14 * window(t, 0.2, 0.3, 0.4, 0.55) + 14 * window(t, 0.5, 0.65, 0.72, 0.85);
    p.legPhase = t < 0.22 || t > 0.8 ? 0.0 : 0.25 * Tau;
    p.eyes = t > 0.25 && t < 0.75 ? Eyes::Happy : Eyes::Open;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.6;
    p.tailWag = -25 * ramp(t, 0.2, 0.4) * (1 - ramp(t, 0.75, 0.95));
    p.earPerk = -0.8 * window(t, 0.25, 0.35, 0.6, 0.75);
    p.time = t;
    return p;
}

Pose interactClick(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    const double jolt = window(t, 0.0, 0.08, 0.2, 0.35);
    p.squashY = 1 - 0.1 * window(t, 0.0, 0.05, 0.1, 0.2) + 0.06 * window(t, 0.15, 0.25, 0.35, 0.45);
    p.squashX = 1 + 0.08 * window(t, 0.0, 0.05, 0.1, 0.2);
    p.lift = 7 * window(t, 0.15, 0.3, 0.35, 0.5) + 4 * window(t, 0.6, 0.7, 0.72, 0.82);
    p.eyes = t < 0.25 ? Eyes::Wide : Eyes::Happy;
    p.mouth = t < 0.25 ? Mouth::Oh : Mouth::Open;
    p.mouthOpen = 0.7;
    p.exclaim = jolt;
    p.heart = ramp(t, 0.35, 1.0);
    p.earPerk = 0.9 * jolt;
    p.tailWag = 22 * qSin(t * 5 * Tau) * ramp(t, 0.3, 0.4);
    p.blush = 0.35 + 0.4 * ramp(t, 0.3, 0.5);
    p.headTilt = 6 * qSin(t * 2 * Tau) * ramp(t, 0.3, 0.4);
    p.time = t;
    return p;
}

Pose interactHello(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    breathe(p, 1, t);
    p.pawRaise = window(t, 0.05, 0.2, 0.8, 0.95);
    p.pawWave = 22 * qSin((t - 0.2) * 3.5 * Tau) * window(t, 0.15, 0.25, 0.75, 0.85);
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.6;
    p.headTilt = -7 * window(t, 0.1, 0.25, 0.75, 0.9);
    p.tailWag = 20 * qSin(t * 6 * Tau);
    p.blush = 0.6;
    p.sparkle = window(t, 0.2, 0.35, 0.7, 0.9) * 0.6;
    p.time = t;
    return p;
}

// Head down to the food on the ground to the left, chewing in the loop window, looking up happy at the end.
Pose interactFeed(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    const double down = window(t, 0.0, 0.22, 0.72, 0.85);
    p.crouch = 0.5 * down;
    p.headTilt = -20 * down;
    p.rot = 7 * down;
    p.lookY = 0.8 * down;
    const double chew = qSin((t - 0.25) * 7 * Tau);
    p.mouth = down > 0.5 ? Mouth::Chew : Mouth::Open;
    p.mouthOpen = down > 0.5 ? 0.5 + 0.5 * chew : 0.6;
    p.eyes = down > 0.5 ? Eyes::Happy : Eyes::Open;
    p.tailWag = 20 * qSin(t * 8 * Tau);
    p.bob = 0.8 * chew * down;
    p.heart = ramp(t, 0.82, 1.0);
    p.blush = 0.5;
    if (t > 0.85) {
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Open;
        p.mouthOpen = 0.5;
    }
    p.time = t;
    return p;
}

// Sits up holding its own snack, nibbling it smaller.
Pose interactFeedSnack(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    p.prop = Prop::Snack;
    p.lie = 0.0;
    p.hold = ramp(t, 0.0, 0.15) * (1 - ramp(t, 0.85, 0.97));
    p.propT = ramp(t, 0.2, 0.8); // bitten away
    const double chew = qSin((t - 0.2) * 8 * Tau);
    p.mouth = t > 0.18 && t < 0.82 ? Mouth::Chew : Mouth::Open;
    p.mouthOpen = 0.5 + 0.5 * chew;
    p.eyes = Eyes::Happy;
    p.headTilt = -6 * p.hold + 2 * chew * p.hold;
    p.lookY = 0.3 * p.hold;
    p.tailWag = 18 * qSin(t * 8 * Tau);
    p.heart = ramp(t, 0.82, 1.0);
    p.blush = 0.55;
    p.time = t;
    return p;
}

Pose interactPlay(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    p.prop = Prop::Ball;
    // three bounces of the ball in front, the pet hopping after it
    const double b = qAbs(qSin(t * 3 * M_PI));
    p.propY = -26 * b;
    p.propX = -6 * qSin(t * 3 * Tau);
    p.propT = t;
    p.lift = 5 * qAbs(qSin(t * 3 * M_PI + 0.6));
    p.pawRaise = 0.7 * qAbs(qSin(t * 3 * M_PI + 0.3));
    p.crouch = 0.3 * (1 - qAbs(qSin(t * 3 * M_PI + 0.6)));
    p.lookY = -0.8 * b + 0.2;
    p.eyes = Eyes::Open;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.7;
    p.tailWag = 25 * qSin(t * 9 * Tau);
    p.earPerk = 0.5 * qSin(t * 6 * Tau);
    p.headTilt = -6 * b;
    p.blush = 0.55;
    p.time = t;
    return p;
}

Pose commandYes(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    // two nods
    p.headTilt = -12 * qAbs(qSin(t * 2 * M_PI)) * (1 - ramp(t, 0.8, 1.0));
    p.lookY = 0.5 * qAbs(qSin(t * 2 * M_PI));
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.6;
    p.sparkle = window(t, 0.3, 0.5, 0.8, 1.0);
    p.tailWag = 22 * qSin(t * 6 * Tau);
    p.pawRaise = 0.5 * window(t, 0.45, 0.6, 0.85, 1.0);
    p.blush = 0.6;
    p.time = t;
    return p;
}

Pose commandThink(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    breathe(p, 1, t);
    const double in = window(t, 0.0, 0.15, 0.85, 1.0);
    p.headTilt = 14 * in;
    p.lookY = -0.8 * in;
    p.headTurn = 0.25 * in;
    p.pawChin = in;
    p.mouth = Mouth::Flat;
    p.dots = in;
    p.question = ramp(t, 0.55, 0.7) * (1 - ramp(t, 0.9, 1.0));
    p.tailWag = 6 * qSin(t * 2 * Tau);
    p.earPerk = 0.3 * in;
    p.eyeOpenNear = p.eyeOpenFar = blinkAt(t, 0.45, n);
    p.time = t;
    return p;
}

Pose emotionSad(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    const double in = window(t, 0.0, 0.2, 0.85, 1.0);
    breathe(p, 1, t);
    p.eyes = Eyes::Sad;
    p.mouth = Mouth::Frown;
    p.earDroop = in;
    p.headTilt = -10 * in;
    p.lookY = 0.7 * in;
    p.crouch = 0.25 * in;
    p.tear = ramp(t, 0.3, 0.8) * (1 - ramp(t, 0.85, 1.0));
    p.tailWag = -20 * in;
    p.blush = 0.2;
    p.bob = 0.8 * qSin(t * 4 * Tau) * window(t, 0.3, 0.4, 0.7, 0.8);
    p.time = t;
    return p;
}

Pose exploreLeave(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    p.prop = Prop::Bindle;
    p.pawRaise = window(t, 0.0, 0.1, 0.3, 0.4);
    p.pawWave = 20 * qSin(t * 6 * Tau);
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.5;
    if (t > 0.35) {
        p.gait = Gait::Walk;
        p.legPhase = (t - 0.35) * 3.2 * Tau;
        p.offsetX = -60 * ramp(t, 0.4, 1.0);
        p.opacity = 1 - 0.75 * ramp(t, 0.75, 1.0);
        p.eyes = Eyes::Open;
        p.mouth = Mouth::Smile;
    }
    p.tailWag = 16 * qSin(t * 5 * Tau);
    p.time = t;
    return p;
}

Pose exploreReturn(int i, int n)
{
    // trots in from the left with a little box and holds it up; the last frame is held
    const double t = endT(i, n);
    Pose p;
    p.prop = Prop::BoxClosed;
    if (t < 0.6) {
        p.gait = Gait::Walk;
        p.legPhase = t * 4 * Tau;
        p.offsetX = -55 * (1 - ramp(t, 0.0, 0.6));
        p.opacity = 0.25 + 0.75 * ramp(t, 0.0, 0.2);
        p.propX = -14;
        p.propY = 0;
    } else {
        p.hold = ramp(t, 0.6, 0.8);
        p.propX = -14 * (1 - p.hold);
    }
    p.eyes = t > 0.7 ? Eyes::Happy : Eyes::Open;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.5;
    p.tailWag = 20 * qSin(t * 6 * Tau);
    p.sparkle = ramp(t, 0.8, 1.0) * 0.5;
    p.blush = 0.55;
    p.time = t;
    return p;
}

Pose exploreOpen(int i, int n)
{
    const double t = endT(i, n);
    Pose p;
    p.prop = t < 0.3 ? Prop::BoxClosed : Prop::BoxOpen;
    p.hold = 1 - ramp(t, 0.1, 0.3);
    p.propT = ramp(t, 0.3, 0.5);
    p.propX = -14 * ramp(t, 0.1, 0.3);
    p.eyes = t < 0.3 ? Eyes::Open : (t < 0.5 ? Eyes::Wide : Eyes::Happy);
    p.mouth = t < 0.3 ? Mouth::Smile : Mouth::Open;
    p.mouthOpen = 0.8;
    p.lift = 8 * window(t, 0.5, 0.6, 0.65, 0.75);
    p.sparkle = ramp(t, 0.35, 0.55);
    p.exclaim = window(t, 0.3, 0.38, 0.45, 0.55);
    p.heart = ramp(t, 0.6, 1.0) * 0.8;
    p.tailWag = 24 * qSin(t * 7 * Tau);
    p.lookY = 0.4 * (1 - ramp(t, 0.5, 0.7));
    p.headTilt = -5 * ramp(t, 0.55, 0.7);
    p.blush = 0.65;
    p.time = t;
    return p;
}

// ---- plants: the rig reads breathe as sway, headTilt as lean, and the face on the pot

Pose plantSway(int i, int n)
{
    Pose p;
    const double t = endT(i, n);
    p.headTilt = 7 * qSin(t * 2 * Tau) * (1 - ramp(t, 0.7, 1.0));
    p.squashY = 1 + 0.05 * window(t, 0.0, 0.1, 0.2, 0.35);
    p.eyes = t < 0.2 ? Eyes::Wide : Eyes::Happy;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.6;
    p.heart = ramp(t, 0.3, 1.0);
    p.blush = 0.7;
    p.time = t;
    return p;
}

Pose plantBlink(int i, int n)
{
    Pose p;
    const double t = endT(i, n);
    p.eyeOpenNear = p.eyeOpenFar = qMin(blinkAt(t, 0.3, n), blinkAt(t, 0.65, n));
    p.headTilt = 3 * qSin(t * Tau);
    p.time = t;
    return p;
}

Pose plantLook(int i, int n)
{
    Pose p;
    const double t = endT(i, n);
    p.headTurn = -ramp(t, 0.05, 0.25) + 1.9 * ramp(t, 0.4, 0.6) - 0.9 * ramp(t, 0.75, 0.95);
    p.headTilt = -4 * window(t, 0.05, 0.2, 0.35, 0.45) + 4 * window(t, 0.45, 0.6, 0.7, 0.85);
    p.time = t;
    return p;
}

Pose plantDrink(int i, int n)
{
    // drinks up water or food: a gulp, a stretch upwards and a happy shimmer
    Pose p;
    const double t = endT(i, n);
    p.squashY = 1 - 0.05 * window(t, 0.0, 0.1, 0.2, 0.3) + 0.08 * window(t, 0.3, 0.5, 0.6, 0.85);
    p.squashX = 1 + 0.04 * window(t, 0.0, 0.1, 0.2, 0.3);
    p.eyes = t < 0.3 ? Eyes::Closed : Eyes::Happy;
    p.eyeOpenNear = p.eyeOpenFar = t < 0.3 ? 0 : 1;
    p.mouth = t < 0.3 ? Mouth::Oh : Mouth::Open;
    p.mouthOpen = 0.5;
    p.sparkle = ramp(t, 0.35, 0.7);
    p.headTilt = 3 * qSin(t * 4 * Tau);
    p.blush = 0.7;
    p.time = t;
    return p;
}

Pose plantBloom(int i, int n)
{
    Pose p;
    const double t = endT(i, n);
    p.propT = ramp(t, 0.1, 0.7); // extra opening of the flowers
    p.squashY = 1 + 0.06 * window(t, 0.05, 0.3, 0.5, 0.8);
    p.sparkle = ramp(t, 0.2, 0.6);
    p.heart = ramp(t, 0.5, 1.0);
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.8;
    p.blush = 0.8;
    p.headTilt = 4 * qSin(t * 3 * Tau);
    p.time = t;
    return p;
}

Pose plantYes(int i, int n)
{
    Pose p;
    const double t = endT(i, n);
    p.headTilt = -6 * qAbs(qSin(t * 2 * M_PI));
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Open;
    p.mouthOpen = 0.6;
    p.sparkle = window(t, 0.3, 0.5, 0.8, 1.0);
    p.blush = 0.6;
    p.time = t;
    return p;
}

Pose plantThink(int i, int n)
{
    Pose p = commandThink(i, n);
    p.pawChin = 0;
    p.headTilt *= 0.5;
    return p;
}

Pose plantSad(int i, int n)
{
    Pose p;
    const double t = endT(i, n);
    const double in = window(t, 0.0, 0.2, 0.85, 1.0);
    p.headTilt = 6 * in;
    p.squashY = 1 - 0.06 * in;
    p.earDroop = in; // leaves droop
    p.eyes = Eyes::Sad;
    p.mouth = Mouth::Frown;
    p.tear = ramp(t, 0.3, 0.8) * (1 - ramp(t, 0.85, 1.0));
    p.blush = 0.2;
    p.time = t;
    return p;
}

ActionClip clip(const char* name, int frames, int fps, bool loop, Pose (*pose)(int, int))
{
    ActionClip c;
    c.name = QString::fromLatin1(name);
    c.sheetSuffix = c.name;
    c.frames = frames;
    c.fps = fps;
    c.loop = loop;
    c.pose = pose;
    return c;
}

} // namespace

namespace Actions {

const QVector<ActionClip>& creatureClips()
{
    static const QVector<ActionClip> clips = [] {
        QVector<ActionClip> v;
        v << clip("idle_breath", 24, 8, true, idleBreath);
        v << clip("idle_lookaround", 20, 8, false, idleLookaround);
        v << clip("idle_blink", 10, 10, false, idleBlink);
        v << clip("idle_lie", 24, 6, false, idleLie);
        ActionClip sleep = clip("idle_sleep", 12, 8, true, idleSleep);
        sleep.holdLast = true;
        sleep.resumeFrame = 11;
        v << sleep;
        ActionClip start = clip("sleep_start", 12, 8, false, sleepStart);
        start.resumeFrame = 11;
        v << start;
        v << clip("snooze_peek", 12, 8, false, snoozePeek);
        v << clip("scene_wakeup", 18, 10, false, sceneWakeup);
        v << clip("scene_startup", 14, 12, false, sceneStartup);
        v << clip("move_walk_loop", 12, 12, true, walkLoop);
        v << clip("move_run_loop", 8, 14, true, runLoop);
        v << clip("move_run_up", 8, 14, true, runUp);
        v << clip("move_run_up_left", 8, 14, true, runUpLeft);
        v << clip("move_run_down", 8, 14, true, runDown);
        v << clip("move_run_down_left", 8, 14, true, runDownLeft);
        v << clip("move_run_jump", 12, 16, false, runJump);
        v << clip("interact_click", 12, 12, false, interactClick);
        v << clip("interact_hello", 14, 10, false, interactHello);
        ActionClip feed = clip("interact_feed", 18, 10, false, interactFeed);
        feed.eatFirst = 6;
        feed.eatLast = 11;
        feed.eatMs = 2400;
        v << feed;
        v << clip("interact_play", 18, 12, false, interactPlay);
        v << clip("command_yes", 12, 12, false, commandYes);
        v << clip("command_think", 16, 8, false, commandThink);
        v << clip("emotion_sad", 16, 8, false, emotionSad);
        v << clip("explore_leave", 14, 10, false, exploreLeave);
        ActionClip back = clip("explore_return", 14, 10, false, exploreReturn);
        back.holdLast = true;
        v << back;
        ActionClip open = clip("explore_open", 16, 10, false, exploreOpen);
        open.holdLast = true;
        v << open;
        return v;
    }();
    return clips;
}

const ActionClip& feedSnackVariant()
{
    static const ActionClip snack = [] {
        ActionClip c = clip("interact_feed", 18, 10, false, interactFeedSnack);
        c.sheetSuffix = QStringLiteral("interact_feed_snack");
        c.foodPop = false;
        c.eatFirst = 5;
        c.eatLast = 12;
        c.eatMs = 2000;
        return c;
    }();
    return snack;
}

const QVector<ActionClip>& plantClips()
{
    static const QVector<ActionClip> clips = [] {
        QVector<ActionClip> v;
        v << clip("idle_blink", 10, 10, false, plantBlink);
        v << clip("idle_lookaround", 16, 8, false, plantLook);
        v << clip("interact_click", 12, 12, false, plantSway);
        v << clip("interact_hello", 12, 10, false, plantYes);
        v << clip("interact_feed", 14, 10, false, plantDrink);
        v << clip("command_yes", 10, 10, false, plantYes);
        v << clip("command_think", 14, 8, false, plantThink);
        v << clip("emotion_sad", 14, 8, false, plantSad);
        v << clip("bloom", 16, 10, false, plantBloom);
        return v;
    }();
    return clips;
}

} // namespace Actions
