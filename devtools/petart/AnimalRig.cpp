#include "Ink.h"
#include "Rig.h"
#include "Stride.h"

#include <QtMath>

#include <cmath>

using namespace Ink;

namespace {

constexpr double Tau = 6.283185307179586;
constexpr double Ground = 90;

double lerp(double a, double b, double t) { return a + (b - a) * t; }

struct Leg
{
    QPointF hip;
    double angle; // degrees from straight down, positive = foot forward (to the left)
    double length;
    bool far;
    bool front;
    bool placed; // walking: the foot goes where the stride puts it
    QPointF foot;
};

QPointF footOf(const Leg& l)
{
    if (l.placed)
        return l.foot;
    const double a = qDegreesToRadians(l.angle);
    QPointF f(l.hip.x() - qSin(a) * l.length, l.hip.y() + qCos(a) * l.length);
    if (f.y() > Ground - 2.2)
        f.setY(Ground - 2.2);
    return f;
}

} // namespace

void AnimalRig::drawEar(QPainter& p, const Pose& pose, const QPointF& base, double angle, bool far) const
{
    const AnimalLook& L = m_look;
    const double s = L.earSize * (far ? 0.92 : 1.0);
    const QColor fur = far ? darker(L.fur, 0.12) : L.fur;
    p.save();
    p.translate(base);
    const double droop = pose.earDroop;
    p.rotate(angle + (far ? -1 : 1) * (droop * 45 - pose.earPerk * 7));
    QPainterPath ear, inner;
    switch (L.ears) {
    case EarKind::Pointed:
    case EarKind::Fox:
    case EarKind::Cat: {
        const double w = (L.ears == EarKind::Cat ? 8.5 : 10.5) * s;
        const double h = (L.ears == EarKind::Cat ? 11.0 : (L.ears == EarKind::Fox ? 16.5 : 15.0)) * s * (1 - 0.25 * droop);
        ear.moveTo(-w, 2);
        ear.quadTo(-w * 0.7, -h * 0.55, -w * 0.08, -h);
        ear.quadTo(w * 0.08, -h * 1.03, w * 0.15, -h * 0.98);
        ear.quadTo(w * 0.8, -h * 0.5, w, 2);
        ear.closeSubpath();
        inner.moveTo(-w * 0.55, 0);
        inner.quadTo(-w * 0.4, -h * 0.5, -w * 0.02, -h * 0.78);
        inner.quadTo(w * 0.45, -h * 0.45, w * 0.55, 0);
        inner.closeSubpath();
        body(p, ear, fur);
        patch(p, inner, L.earInner);
        if (L.ears == EarKind::Fox) {
            p.save();
            p.setClipPath(ear);
            patch(p, ellipse(QPointF(0, -h), w * 0.8, h * 0.32), QColor(60, 40, 40));
            p.restore();
            p.setPen(QPen(outlineOf(fur), Outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(ear);
        }
        break;
    }
    case EarKind::Round: {
        const double r = 7.0 * s;
        ear.addEllipse(QPointF(0, -r * 0.6), r, r * 1.05);
        body(p, ear, fur);
        patch(p, ellipse(QPointF(0, -r * 0.45), r * 0.62, r * 0.66), L.earInner);
        p.setPen(QPen(L.mask, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-r * 0.9, -r * 1.55, r * 1.8, r * 1.9), 20 * 16, 140 * 16);
        break;
    }
    case EarKind::Long: {
        const double w = 5.2 * s, h = 23 * s;
        p.rotate(far ? -droop * 30 : droop * 50);
        ear.addEllipse(QPointF(0, -h * 0.5), w, h * 0.55);
        body(p, ear, fur);
        patch(p, ellipse(QPointF(0, -h * 0.48), w * 0.5, h * 0.42), L.earInner);
        if (L.bow && !far) {
            const QPointF b(0, -1);
            body(p, ellipse(b + QPointF(-4, 0), 4, 2.8), L.accent, 1.0);
            body(p, ellipse(b + QPointF(4, 0), 4, 2.8), L.accent, 1.0);
            body(p, ellipse(b, 1.8, 1.8), lighter(L.accent, 0.3), 0.8);
        }
        break;
    }
    case EarKind::Tiny: {
        const double r = 4.6 * s;
        ear.addEllipse(QPointF(0, -r * 0.5), r, r);
        body(p, ear, fur);
        patch(p, ellipse(QPointF(0, -r * 0.45), r * 0.6, r * 0.6), L.earInner);
        break;
    }
    }
    p.restore();
}

void AnimalRig::drawTail(QPainter& p, const Pose& pose, const QPointF& root) const
{
    const AnimalLook& L = m_look;
    const double s = L.tailSize;
    p.save();
    p.translate(root);
    p.rotate(pose.tailWag + 40 * pose.curl);
    switch (L.tail) {
    case TailKind::None:
        break;
    case TailKind::Stub: {
        QPainterPath t;
        t.addEllipse(QPointF(4 * s, -2 * s), 6.5 * s, 5 * s);
        body(p, t, L.fur);
        patch(p, ellipse(QPointF(6.5 * s, -1 * s), 3 * s, 2.5 * s), lighter(L.fur, 0.25));
        break;
    }
    case TailKind::Puff: {
        body(p, ellipse(QPointF(2.5 * s, -1), 5.5 * s, 5.2 * s), L.belly);
        break;
    }
    case TailKind::Thin:
    case TailKind::Ringed: {
        const bool ringed = L.tail == TailKind::Ringed;
        const double w = (ringed ? 8.0 : 4.4) * s;
        QPainterPath t(QPointF(0, 0));
        t.cubicTo(QPointF(12 * s, 2 * s), QPointF(17 * s, -10 * s), QPointF(12 * s, -20 * s));
        if (!ringed)
            t.quadTo(QPointF(9 * s, -25 * s), QPointF(5 * s, -23 * s));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(outlineOf(L.fur), w + 2 * Outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(t);
        p.setPen(QPen(L.fur, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(t);
        const QColor ring = L.tailRings.isValid() ? L.tailRings : (L.stripes.isValid() ? L.stripes : darker(L.fur, 0.3));
        QPen rings(ring, w, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        rings.setDashPattern({0.35, 0.45});
        rings.setDashOffset(0.6);
        p.setPen(rings);
        p.drawPath(t);
        p.setPen(QPen(lighter(L.fur, 0.35), w * 0.3, Qt::SolidLine, Qt::RoundCap));
        p.setOpacity(p.opacity() * 0.45);
        p.drawPath(t.translated(-w * 0.15, -w * 0.12));
        break;
    }
    case TailKind::Brush: {
        QPainterPath t;
        t.moveTo(0, 2);
        t.cubicTo(10 * s, 10 * s, 26 * s, 4 * s, 27 * s, -12 * s);
        t.cubicTo(27.5 * s, -20 * s, 20 * s, -22 * s, 17 * s, -16 * s);
        t.cubicTo(14 * s, -8 * s, 8 * s, -3 * s, 0, -5);
        t.closeSubpath();
        body(p, t, L.fur);
        p.save();
        p.setClipPath(t);
        patch(p, ellipse(QPointF(24 * s, -16 * s), 7.5 * s, 7.5 * s), L.belly);
        p.restore();
        p.setPen(QPen(outlineOf(L.fur), Outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(t);
        break;
    }
    }
    p.restore();
}

void AnimalRig::drawHead(QPainter& p, const Pose& pose, const QPointF& c) const
{
    const AnimalLook& L = m_look;
    const double r = 17 * L.headSize;
    p.save();
    p.translate(c);
    p.rotate(pose.headTilt);
    p.translate(-c);

    const double shift = pose.headTurn > 0 ? pose.headTurn * 4.0 : pose.headTurn * 3.0;
    // ears behind the head
    const bool longEars = L.ears == EarKind::Long;
    const double earX = L.ears == EarKind::Tiny ? 0.72 : 0.5;
    drawEar(p, pose, c + QPointF(-r * earX + shift * 0.3, -r * (longEars ? 0.6 : 0.62)), longEars ? -12 : -24, true);

    QPainterPath head;
    const double rx = r * (1.06 + 0.04 * L.roundness), ry = r * 0.93;
    head.addEllipse(c, rx, ry);
    if (L.muzzle == MuzzleKind::Dog || L.muzzle == MuzzleKind::Fox || L.muzzle == MuzzleKind::Panda) {
        // fluffy cheeks
        head = head.united(ellipse(c + QPointF(-r * 0.55, r * 0.42), r * 0.52, r * 0.45));
        head = head.united(ellipse(c + QPointF(r * 0.6, r * 0.4), r * 0.5, r * 0.45));
    }
    if (L.muzzle == MuzzleKind::Hamster)
        head = head.united(ellipse(c + QPointF(-r * 0.45, r * 0.4), r * 0.62, r * 0.52));
    body(p, head, L.fur);

    const QPointF face = c + QPointF(-r * 0.18 + shift, r * 0.05);
    p.save();
    p.setClipPath(head);
    // face markings
    switch (L.muzzle) {
    case MuzzleKind::Dog: {
        QPainterPath blaze;
        blaze.moveTo(face.x() - r * 0.05, c.y() - ry);
        blaze.quadTo(face.x() + r * 0.18, c.y() - r * 0.1, face.x() + r * 0.5, c.y() + r * 0.55);
        blaze.lineTo(face.x() - r * 0.9, c.y() + r * 0.6);
        blaze.quadTo(face.x() - r * 0.3, c.y() - r * 0.1, face.x() - r * 0.2, c.y() - ry);
        blaze.closeSubpath();
        patch(p, blaze, L.mask);
        patch(p, ellipse(QPointF(face.x() - r * 0.2, c.y() + r * 0.78), r * 0.95, r * 0.5), L.mask);
        break;
    }
    case MuzzleKind::Fox:
        patch(p, ellipse(QPointF(face.x() - r * 0.35, c.y() + r * 0.62), r * 0.85, r * 0.5), L.mask);
        patch(p, ellipse(QPointF(face.x() + r * 0.75, c.y() + r * 0.62), r * 0.55, r * 0.45), L.mask);
        break;
    case MuzzleKind::Panda:
        patch(p, ellipse(QPointF(face.x() - r * 0.1, c.y() + r * 0.55), r * 0.7, r * 0.48), L.mask);
        patch(p, ellipse(QPointF(face.x() - r * 0.5, c.y() - r * 0.35), r * 0.22, r * 0.14), L.mask);
        patch(p, ellipse(QPointF(face.x() + r * 0.45, c.y() - r * 0.38), r * 0.26, r * 0.15), L.mask);
        patch(p, ellipse(QPointF(face.x() + r * 1.0, c.y() + r * 0.55), r * 0.45, r * 0.5), L.mask);
        // tear marks
        p.setPen(QPen(darker(L.fur, 0.35), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(face + QPointF(-r * 0.48, r * 0.2), face + QPointF(-r * 0.6, r * 0.55));
        p.drawLine(face + QPointF(r * 0.42, r * 0.2), face + QPointF(r * 0.5, r * 0.55));
        break;
    case MuzzleKind::Cat:
    case MuzzleKind::Hamster:
        patch(p, ellipse(QPointF(face.x() - r * 0.05, c.y() + r * 0.55), r * 0.72, r * 0.45), L.mask);
        break;
    case MuzzleKind::Bunny:
        patch(p, ellipse(QPointF(face.x() - r * 0.05, c.y() + r * 0.5), r * 0.5, r * 0.35), L.mask);
        break;
    }
    if (L.stripes.isValid()) {
        p.setPen(QPen(L.stripes, 1.8, Qt::SolidLine, Qt::RoundCap));
        for (int i = -1; i <= 1; ++i) {
            const QPointF top(face.x() + r * 0.15 + i * r * 0.22, c.y() - ry);
            p.drawLine(top, top + QPointF(i * r * 0.05, r * (i == 0 ? 0.45 : 0.32)));
        }
    }
    p.restore();

    // eyes
    EyeStyle es;
    es.iris = L.iris;
    es.rx = 3.5 * L.headSize;
    es.ry = 4.3 * L.headSize;
    const QPointF farEye = face + QPointF(-r * 0.42, -r * 0.05);
    const QPointF nearEye = face + QPointF(r * 0.36, -r * 0.07);
    eye(p, farEye, 0.82, pose, pose.eyeOpenFar, es);
    eye(p, nearEye, 1.0, pose, pose.eyeOpenNear, es);
    blush(p, farEye + QPointF(-r * 0.12, r * 0.42), r * 0.2, pose.blush);
    blush(p, nearEye + QPointF(r * 0.2, r * 0.42), r * 0.24, pose.blush);

    // muzzle, nose and mouth
    QPointF nose = face + QPointF(-r * 0.05, r * 0.3);
    const bool dogLike = L.muzzle == MuzzleKind::Dog || L.muzzle == MuzzleKind::Fox;
    if (dogLike) {
        const QPointF m = face + QPointF(-r * 0.1, r * 0.42);
        body(p, ellipse(m, r * 0.4, r * 0.27), L.mask, 1.0);
        nose = m + QPointF(0, -r * 0.14);
        QPainterPath n;
        n.moveTo(nose + QPointF(-r * 0.15, -r * 0.05));
        n.quadTo(nose + QPointF(0, -r * 0.14), nose + QPointF(r * 0.15, -r * 0.05));
        n.quadTo(nose + QPointF(r * 0.1, r * 0.12), nose + QPointF(0, r * 0.12));
        n.quadTo(nose + QPointF(-r * 0.1, r * 0.12), nose + QPointF(-r * 0.15, -r * 0.05));
        body(p, n, L.nose, 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(nose + QPointF(-r * 0.05, -r * 0.05), r * 0.05, r * 0.03);
        mouth(p, nose + QPointF(0, r * 0.2), r * 0.16, pose, outlineOf(L.mask), false);
    } else {
        QPainterPath n;
        const double s = L.muzzle == MuzzleKind::Panda ? 0.13 : 0.09;
        n.moveTo(nose + QPointF(-r * s, -r * s * 0.5));
        n.lineTo(nose + QPointF(r * s, -r * s * 0.5));
        n.quadTo(nose + QPointF(r * s * 0.3, r * s * 0.8), nose + QPointF(0, r * s * 0.8));
        n.quadTo(nose + QPointF(-r * s * 0.3, r * s * 0.8), nose + QPointF(-r * s, -r * s * 0.5));
        body(p, n, L.nose, 0.8);
        mouth(p, nose + QPointF(0, r * 0.12), r * 0.14, pose, outlineOf(L.mask.isValid() ? L.mask : L.fur), true);
        if (L.muzzle == MuzzleKind::Cat) {
            p.setPen(QPen(QColor(120, 100, 100, 150), 0.6));
            for (int i = -1; i <= 1; i += 2)
                for (int k = 0; k < 2; ++k) {
                    const QPointF a = nose + QPointF(i * r * 0.3, r * 0.05 + k * r * 0.1);
                    p.drawLine(a, a + QPointF(i * r * 0.5, -r * 0.05 + k * r * 0.12));
                }
        }
    }
    if (pose.eyes == Eyes::Sad || pose.tear > 0) {
        tear(p, nearEye + QPointF(-r * 0.05, r * 0.2), pose.tear);
    }

    // the near ear over the head
    drawEar(p, pose, c + QPointF(r * 0.42 + shift * 0.3, -r * (longEars ? 0.66 : 0.68)), longEars ? 10 : 20, false);
    p.restore();
}

void AnimalRig::draw(QPainter& p, const Pose& pose) const
{
    const AnimalLook& L = m_look;
    const double lie = pose.lie, curl = pose.curl, crouch = pose.crouch;
    const double legLen = 14.0 * L.legLength * (1 - 0.35 * crouch);
    const double bodyRy = 12.5 * (1 + 0.06 * pose.breathe) * (1 + 0.2 * L.roundness) * (1 - 0.06 * curl);
    // a walk lifts the body over each diagonal pair; a gallop stretches out, gathers up and flies
    const bool moving = pose.gait != Gait::Stand && lie < 0.5;
    const bool run = pose.gait == Gait::Run;
    const double cycle = pose.legPhase / Tau - std::floor(pose.legPhase / Tau);
    double rise = 0, reachOut = 1, pitch = 0, earFlap = 0, tailFollow = 0;
    if (moving && run) {
        const bool flying = cycle > 0.38 && cycle < 0.65;
        rise = flying ? 6 * qSin(M_PI * (cycle - 0.38) / 0.27)
                      : -1.2 * qSin(M_PI * (cycle < 0.38 ? cycle + 0.35 : cycle - 0.65) / 0.73);
        reachOut = 1 + 0.1 * qCos(Tau * (cycle - 0.95));
        pitch = -6 * qSin(Tau * (cycle - 0.1));
        earFlap = -0.6 * qSin(Tau * (cycle - 0.3));
        tailFollow = 12 * qSin(Tau * (cycle - 0.3));
    } else if (moving) {
        rise = 1.2 * qCos(2 * Tau * (cycle - 0.3));
        pitch = 1.5 * qSin(Tau * cycle);
        earFlap = 0.25 * qCos(2 * Tau * (cycle - 0.4));
        tailFollow = 6 * qSin(2 * Tau * (cycle - 0.15));
    }
    const double bodyRx = 18.0 * L.bodyLength * (1 - 0.1 * curl) * reachOut;
    const double standCy = Ground - 2 - legLen - bodyRy * 0.45 + pose.bob - rise;
    const double lieCy = Ground - bodyRy * 0.95 + pose.bob * 0.5;
    const QPointF bodyC(58 + 2 * curl, snap(lerp(standCy, lieCy, lie)));
    // turns a point of the body about its centre by the gait's pitch (positive = nose down)
    auto pitched = [&](const QPointF& at) {
        const double a = qDegreesToRadians(-pitch);
        const QPointF d = at - bodyC;
        return bodyC + QPointF(d.x() * qCos(a) + d.y() * qSin(a), -d.x() * qSin(a) + d.y() * qCos(a));
    };
    const double hr = 17 * L.headSize;

    QPointF headC(bodyC.x() - bodyRx * lerp(0.92, 0.62, L.roundness),
                  bodyC.y() - bodyRy * lerp(1.0, 0.75, L.roundness) - hr * lerp(0.42, 0.25, L.roundness));
    headC += QPointF(-3 * pose.stretch, 8 * pose.stretch);
    headC += QPointF(-2 * lie, 3 * lie);
    const QPointF curlHead(bodyC.x() - bodyRx * 0.82, Ground - hr * 0.78);
    headC = headC * (1 - curl) + curlHead * curl;
    headC = pitched(headC);

    // legs
    const double amp = pose.gait == Gait::Run ? 40 : (pose.gait == Gait::Walk ? 22 : 0);
    auto gaitAngle = [&](double offset) {
        return amp * qSin(pose.legPhase + offset * Tau);
    };
    const double hipY = bodyC.y() + bodyRy * 0.35;
    const double fx = bodyC.x() - bodyRx * 0.55, bx = bodyC.x() + bodyRx * 0.55;
    Leg legs[4] = {
        {pitched(QPointF(bx + 3, hipY)), gaitAngle(0.5) - 4, legLen, true, false, false, {}},
        {pitched(QPointF(fx + 3, hipY)), gaitAngle(0.75) + 3, legLen, true, true, false, {}},
        {pitched(QPointF(bx - 1, hipY)), gaitAngle(0.0) - 2, legLen, false, false, false, {}},
        {pitched(QPointF(fx - 1, hipY)), gaitAngle(0.25), legLen, false, true, false, {}},
    };
    if (moving) {
        // walk: diagonal pairs (near front with far back); gallop: the fronts land, then the backs reach past
        const double walkLag[4] = {0.04, 0.54, 0.5, 0.0};
        const double gallopLag[4] = {0.43, 0.08, 0.35, 0.0};
        // short legs take quicker, relatively longer steps so the gait still reads
        const double stride = qMax(legLen, 12.0) * (run ? 1.6 : 0.95);
        const double height = qMax(legLen, 12.0) * (run ? 0.5 : 0.32);
        for (int i = 0; i < 4; ++i) {
            const Stride::Foot f = Stride::foot(cycle - (run ? gallopLag[i] : walkLag[i]), stride, height,
                                                run ? 0.3 : 0.6);
            legs[i].placed = true;
            legs[i].foot = QPointF(legs[i].hip.x() - f.ahead, Ground - 2.2 - f.lift);
        }
    }
    for (Leg& l : legs) {
        if (l.front) {
            l.angle = lerp(l.angle, 78, lie);
            l.length = lerp(l.length, 10, lie);
            l.angle += 30 * pose.stretch;
        } else {
            l.angle = lerp(l.angle, -70, lie);
            l.length = lerp(l.length, 7, lie);
        }
    }
    Leg& nearFront = legs[3];
    Leg& farFront = legs[1];
    const double raise = qMax(pose.pawRaise, qMax(pose.hold, pose.pawChin));
    nearFront.angle = lerp(nearFront.angle, 125 + pose.pawWave + 20 * pose.pawChin, raise);
    nearFront.length = lerp(nearFront.length, 12, raise);
    farFront.angle = lerp(farFront.angle, 115, pose.hold);
    const double legW = 6.4 * qMax(0.7, L.legLength * 0.9) * (L.roundness > 0.5 ? 0.85 : 1.0);

    auto drawLeg = [&](const Leg& l) {
        const QColor c = l.far ? darker(L.legs, 0.15) : L.legs;
        const QPointF foot = footOf(l);
        limb(p, l.hip, foot, legW, c, (l.front ? -1.2 : 1.5));
        // paw, in the belly colour for white socks
        const QColor pawC = l.far ? darker(L.belly, 0.12) : L.belly;
        const bool socks = L.legs == L.fur && L.belly != L.fur;
        body(p, ellipse(foot + QPointF(-0.8, 0.3), legW * 0.62, legW * 0.45), socks ? pawC : c, 1.0);
    };

    // tail first (behind everything)
    const QPointF tailRoot(bodyC.x() + bodyRx * 0.88, bodyC.y() - bodyRy * 0.25);
    const bool wrapTail = curl > 0.5 && (L.tail == TailKind::Brush || L.tail == TailKind::Ringed || L.tail == TailKind::Thin);
    if (!wrapTail) {
        Pose tailPose = pose;
        tailPose.tailWag += tailFollow;
        drawTail(p, tailPose, pitched(tailRoot));
    }

    const bool lying = lie > 0.5;
    drawLeg(legs[0]);
    drawLeg(legs[1]);
    if (lying)
        drawLeg(legs[2]);
    if (lying && raise < 0.3)
        drawLeg(legs[3]);

    // body
    QPainterPath torso;
    p.save();
    p.translate(bodyC);
    p.rotate(-10 * pose.stretch - pitch);
    p.translate(-bodyC);
    torso.addEllipse(bodyC, bodyRx, bodyRy);
    torso = torso.united(ellipse(bodyC + QPointF(-bodyRx * 0.45, -bodyRy * 0.1), bodyRy * 1.02, bodyRy * 1.0));
    body(p, torso, L.fur);
    p.save();
    p.setClipPath(torso);
    patch(p, ellipse(bodyC + QPointF(-bodyRx * 0.45, bodyRy * 0.7), bodyRx * 0.75, bodyRy * 0.6), L.belly);
    if (L.stripes.isValid()) {
        p.setPen(QPen(L.stripes, 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            const double x = bodyC.x() - bodyRx * 0.15 + i * bodyRx * 0.35;
            QPainterPath s(QPointF(x, bodyC.y() - bodyRy * 1.05));
            s.quadTo(QPointF(x + 2.5, bodyC.y() - bodyRy * 0.5), QPointF(x + 1, bodyC.y() - bodyRy * 0.05));
            p.drawPath(s);
        }
    }
    // soft shade where the body meets the legs
    QLinearGradient shade(QPointF(0, bodyC.y()), QPointF(0, bodyC.y() + bodyRy));
    shade.setColorAt(0, QColor(60, 30, 60, 0));
    shade.setColorAt(1, QColor(60, 30, 60, 45));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRect(torso.boundingRect());
    p.restore();
    p.restore();

    if (!lying) {
        drawLeg(legs[2]);
        if (raise < 0.3)
            drawLeg(legs[3]);
    }
    if (pose.prop == Prop::Bindle)
        bindle(p, QPointF(bodyC.x() + 2, bodyC.y() - bodyRy * 0.9), 12);

    // collar sits at the neck, under the chin
    const QPointF neck = headC + QPointF(hr * 0.3, hr * 0.82);
    if (L.accent.isValid() && !L.bow) {
        p.save();
        p.translate(neck);
        p.rotate(-20);
        QPainterPath band;
        band.addRoundedRect(QRectF(-hr * 0.62, -2.2, hr * 1.24, 4.4), 2.2, 2.2);
        body(p, band, L.accent, 1.0);
        if (L.collarBell)
            body(p, ellipse(QPointF(-hr * 0.1, 3.8), 2.8, 2.8), QColor(250, 206, 80), 1.0);
        else if (!L.scarf)
            body(p, ellipse(QPointF(-hr * 0.1, 3.6), 2.2, 2.6), QColor(250, 206, 80), 0.9);
        if (L.scarf) {
            QPainterPath tail;
            tail.moveTo(hr * 0.2, 1);
            tail.quadTo(hr * 0.6 + 2 * qSin(pose.time * Tau * 3), 8, hr * 0.45, 11);
            tail.lineTo(hr * 0.1, 10);
            tail.quadTo(hr * 0.2, 6, -hr * 0.05, 1.5);
            tail.closeSubpath();
            body(p, tail, L.accent, 1.0);
        }
        p.restore();
    }

    if (wrapTail) {
        // asleep, a long tail curls round the front of the body like a blanket
        const QPointF from = tailRoot + QPointF(1, 2);
        const QPointF to(bodyC.x() - bodyRx * 0.7, Ground - 3.5);
        const double w = (L.tail == TailKind::Thin ? 4.4 : (L.tail == TailKind::Ringed ? 8.0 : 11.0)) * L.tailSize;
        QPainterPath path(from);
        path.cubicTo(from + QPointF(7, 12), to + QPointF(18, 6), to);
        if (L.tail == TailKind::Brush) {
            QPainterPathStroker stroker;
            stroker.setWidth(w);
            stroker.setCapStyle(Qt::RoundCap);
            const QPainterPath shape = stroker.createStroke(path);
            body(p, shape, L.fur);
            p.save();
            p.setClipPath(shape);
            patch(p, ellipse(to, w * 0.9, w * 0.8), L.belly);
            p.restore();
            p.setPen(QPen(outlineOf(L.fur), Outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(shape);
        } else {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(outlineOf(L.fur), w + 2 * Outline, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(path);
            p.setPen(QPen(L.fur, w, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(path);
            QPen rings(L.tailRings.isValid() ? L.tailRings : (L.stripes.isValid() ? L.stripes : darker(L.fur, 0.3)), w,
                       Qt::CustomDashLine, Qt::FlatCap);
            rings.setDashPattern({0.35, 0.45});
            p.setPen(rings);
            p.drawPath(path);
        }
    }

    Pose headPose = pose;
    headPose.earPerk += earFlap;
    headPose.headTilt += pitch * 0.5;
    drawHead(p, headPose, headC);

    // paws in front of the face (waving, holding, thinking) and resting paws of a lying pet
    const QPointF mouthPt = headC + QPointF(-hr * 0.45, hr * 0.55);
    if (pose.prop == Prop::Snack && pose.hold > 0.05)
        drawSnack(p, L.snack, mouthPt + QPointF(-1, 2.5), 11, pose.propT);
    if (pose.prop == Prop::BoxClosed || pose.prop == Prop::BoxOpen) {
        const QPointF groundPos(headC.x() - hr * 1.0 + pose.propX * 0.2, Ground - 1);
        const QPointF heldPos(headC.x() - hr * 0.45, headC.y() + hr * 1.35);
        giftBox(p, groundPos * (1 - pose.hold) + heldPos * pose.hold, 13,
                pose.prop == Prop::BoxOpen ? pose.propT : 0.0);
    }
    if (raise >= 0.3)
        drawLeg(legs[3]);
    if (pose.hold > 0.3) {
        Leg f = farFront;
        f.far = false;
        f.hip += QPointF(-4, 0);
        drawLeg(f);
    }
    if (curl > 0.5) {
        const QPointF pawA(headC.x() - hr * 0.5, Ground - 2.4);
        body(p, ellipse(pawA, legW * 0.7, legW * 0.45), L.belly, 1.0);
        body(p, ellipse(pawA + QPointF(6, 0.4), legW * 0.7, legW * 0.45), L.belly, 1.0);
    }
    if (pose.prop == Prop::Ball)
        ball(p, QPointF(headC.x() - hr * 1.15 + pose.propX, Ground - 5 + pose.propY), 5, pose.propT * 3);

    marks(p, pose, headC, hr);
}
