#include "Ink.h"
#include "Rig.h"
#include "Stride.h"

#include <QtMath>

using namespace Ink;

namespace {

constexpr double Tau = 6.283185307179586;
constexpr double Ground = 122;
constexpr double HeadR = 20;

double lerp(double a, double b, double t) { return a + (b - a) * t; }

QPointF polar(const QPointF& from, double degFromDown, double len)
{
    const double a = qDegreesToRadians(degFromDown);
    return from + QPointF(-qSin(a) * len, qCos(a) * len);
}

// A band of shine across the hair, kept inside it.
void hairShine(QPainter& p, const QPainterPath& hair, const QRectF& arc, int spanDeg)
{
    p.save();
    p.setClipPath(hair);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(arc, 40 * 16, spanDeg * 16);
    p.restore();
}

} // namespace

// A trim band at the wrist marks the sleeve's end, so an arm reads as its own limb against the body and hair.
void PersonRig::cuff(QPainter& p, const QPointF& from, const QPointF& hand, bool far) const
{
    const QPointF d = hand - from;
    const double len = std::hypot(d.x(), d.y());
    if (len < 4)
        return;
    const QPointF u = d / len;
    const QColor trim = far ? darker(m_look.outfitTrim, 0.15) : m_look.outfitTrim;
    limb(p, hand - u * 3.6, hand - u * 2.2, 5.6, trim, 0);
}

void PersonRig::drawHairBack(QPainter& p, const Pose& pose, const QPointF& c, bool tails) const
{
    const PersonLook& L = m_look;
    const double sway = pose.tailWag * 0.4 + 4 * qSin(pose.time * Tau * 2) * (pose.gait == Gait::Stand ? 0.3 : 1.0);
    switch (L.hair_) {
    case HairKind::TwinTails: {
        for (int side = -1; tails && side <= 1; side += 2) {
            p.save();
            const QPointF root = c + QPointF(side * HeadR * 0.82, -HeadR * 0.35);
            p.translate(root);
            p.rotate(sway * (side < 0 ? 1.0 : 0.8) + side * 6);
            QPainterPath tail;
            tail.moveTo(-4, 0);
            tail.cubicTo(side * 10 - 6, 12, side * 8 - 2, 30, side * 4, 44);
            tail.cubicTo(side * 2 + 4, 36, side * 10 + 6, 16, 5, 0);
            tail.closeSubpath();
            body(p, tail, side < 0 ? L.hairShade : L.hair);
            p.restore();
            // ribbon at the root
            body(p, ellipse(root + QPointF(side * 1.5, -1), 3.6, 2.6), L.accent, 1.0);
        }
        if (tails)
            break;
        // long hair behind the head
        QPainterPath back;
        back.addRoundedRect(QRectF(c.x() - HeadR * 0.95, c.y() - HeadR * 0.2, HeadR * 1.9, HeadR * 1.35), 9, 9);
        body(p, back, L.hairShade);
        break;
    }
    case HairKind::TopKnot: {
        if (!tails) {
            body(p, ellipse(c + QPointF(HeadR * 0.15, HeadR * 0.05), HeadR * 1.02, HeadR * 1.0), L.hairShade);
            break;
        }
        p.save();
        const QPointF root = c + QPointF(HeadR * 0.55, -HeadR * 0.75);
        p.translate(root);
        p.rotate(sway * 1.4 - 8);
        QPainterPath tail;
        tail.moveTo(-3, 0);
        tail.cubicTo(10, 8, 14, 26, 9, 46);
        tail.cubicTo(6, 40, 4, 22, 4, 0);
        tail.closeSubpath();
        body(p, tail, L.hairShade);
        p.restore();
        break;
    }
    case HairKind::SantaHat: {
        if (tails)
            break;
        QPainterPath back;
        back.addEllipse(c + QPointF(HeadR * 0.15, HeadR * 0.05), HeadR * 1.0, HeadR * 0.98);
        body(p, back, L.hairShade);
        break;
    }
    }
}

void PersonRig::drawHairFront(QPainter& p, const Pose& pose, const QPointF& c) const
{
    const PersonLook& L = m_look;
    const double shift = pose.headTurn > 0 ? pose.headTurn * 3.0 : pose.headTurn * 2.5;
    if (L.hair_ == HairKind::SantaHat) {
        // the hat: a soft red cone flopping back with a white pompom and brim
        QPainterPath cone;
        const double flop = 3 * qSin(pose.time * Tau * 2) + pose.tailWag * 0.2;
        cone.moveTo(c.x() - HeadR * 1.05, c.y() - HeadR * 0.45);
        cone.cubicTo(c.x() - HeadR * 0.7, c.y() - HeadR * 1.6, c.x() + HeadR * 0.6, c.y() - HeadR * 1.9,
                     c.x() + HeadR * 1.35 + flop, c.y() - HeadR * 0.95);
        cone.cubicTo(c.x() + HeadR * 0.8, c.y() - HeadR * 1.1, c.x() + HeadR * 0.9, c.y() - HeadR * 0.6,
                     c.x() + HeadR * 1.05, c.y() - HeadR * 0.4);
        cone.closeSubpath();
        body(p, cone, L.outfit);
        body(p, ellipse(QPointF(c.x() + HeadR * 1.38 + flop, c.y() - HeadR * 0.9), 4.6, 4.6), L.outfitTrim);
        QPainterPath brim;
        brim.addRoundedRect(QRectF(c.x() - HeadR * 1.12, c.y() - HeadR * 0.62, HeadR * 2.24, HeadR * 0.36), 4, 4);
        body(p, brim, L.outfitTrim);
        return;
    }
    QPainterPath bangs;
    const double top = c.y() - HeadR * 1.02;
    bangs.moveTo(c.x() - HeadR * 1.02, c.y() + HeadR * 0.1);
    bangs.cubicTo(c.x() - HeadR * 1.1, top - 2, c.x() + HeadR * 1.1, top - 4, c.x() + HeadR * 1.02, c.y() + HeadR * 0.15);
    // fringe tips across the forehead
    const int tips = 5;
    for (int i = tips; i >= 0; --i) {
        const double x = c.x() - HeadR * 0.98 + (HeadR * 1.96) * i / tips + shift;
        const double y = c.y() - HeadR * ((i % 2) ? 0.28 : 0.05) + (i == 0 || i == tips ? HeadR * 0.25 : 0);
        const double px = c.x() - HeadR * 0.98 + (HeadR * 1.96) * (i + 0.5) / tips + shift;
        bangs.quadTo(QPointF(px, c.y() - HeadR * 0.55), QPointF(x, y));
    }
    bangs.closeSubpath();
    body(p, bangs, L.hair);
    hairShine(p, bangs, QRectF(c.x() - HeadR * 0.8, c.y() - HeadR * 0.95, HeadR * 1.6, HeadR * 0.9), 100);
    if (L.hair_ == HairKind::TopKnot) {
        body(p, ellipse(c + QPointF(HeadR * 0.25, -HeadR * 1.05), 6.5, 5.2), L.hair);
        QPainterPath band;
        band.addRoundedRect(QRectF(c.x() - HeadR * 1.0, c.y() - HeadR * 0.62, HeadR * 2.0, 3.2), 1.6, 1.6);
        body(p, band, L.accent, 0.9);
        // the headband's tails fluttering behind
        QPainterPath tail;
        const QPointF k = c + QPointF(HeadR * 1.0, -HeadR * 0.5);
        const double f = 3 * qSin(pose.time * Tau * 3);
        tail.moveTo(k);
        tail.quadTo(k + QPointF(6, 2 + f), k + QPointF(11, 5 + f));
        tail.lineTo(k + QPointF(10, 8 + f));
        tail.quadTo(k + QPointF(5, 5), k + QPointF(0, 2.5));
        tail.closeSubpath();
        body(p, tail, L.accent, 0.9);
    }
}

void PersonRig::drawHead(QPainter& p, const Pose& pose, const QPointF& c) const
{
    const PersonLook& L = m_look;
    p.save();
    p.translate(c + QPointF(0, HeadR * 0.8));
    p.rotate(pose.headTilt);
    p.translate(-(c + QPointF(0, HeadR * 0.8)));
    drawHairBack(p, pose, c, false);
    const double shift = pose.headTurn > 0 ? pose.headTurn * 3.2 : pose.headTurn * 2.6;
    // face with a soft chin towards the left
    QPainterPath face;
    face.moveTo(c.x() - HeadR * 0.95, c.y() - HeadR * 0.2);
    face.cubicTo(c.x() - HeadR * 1.0, c.y() + HeadR * 0.55, c.x() - HeadR * 0.45 + shift, c.y() + HeadR * 0.98,
                 c.x() - HeadR * 0.1 + shift, c.y() + HeadR * 0.98);
    face.cubicTo(c.x() + HeadR * 0.5, c.y() + HeadR * 0.98, c.x() + HeadR * 0.98, c.y() + HeadR * 0.55,
                 c.x() + HeadR * 0.96, c.y() - HeadR * 0.2);
    face.cubicTo(c.x() + HeadR * 0.9, c.y() - HeadR * 1.05, c.x() - HeadR * 0.9, c.y() - HeadR * 1.05,
                 c.x() - HeadR * 0.95, c.y() - HeadR * 0.2);
    body(p, face, L.skin);
    // the ear on the near side
    body(p, ellipse(c + QPointF(HeadR * 0.92, HeadR * 0.15), 3.2, 4.4), L.skin, 1.0);

    const QPointF f = c + QPointF(-HeadR * 0.12 + shift, HeadR * 0.18);
    EyeStyle es;
    es.iris = L.iris;
    es.rx = 4.0;
    es.ry = 5.4;
    es.lashes = !L.beard;
    const QPointF farEye = f + QPointF(-HeadR * 0.42, 0);
    const QPointF nearEye = f + QPointF(HeadR * 0.34, 0);
    eye(p, farEye, 0.82, pose, pose.eyeOpenFar, es);
    eye(p, nearEye, 1.0, pose, pose.eyeOpenNear, es);
    const double browLift = pose.eyes == Eyes::Sad ? 1.2 : (pose.eyes == Eyes::Wide ? -1.5 : 0);
    const double slope = pose.eyes == Eyes::Sad ? -1.0 : (L.beard ? 0.2 : 0.5);
    const QColor browC = L.beard ? QColor(236, 236, 240) : darker(L.hair, 0.3);
    if (L.hair_ != HairKind::TwinTails || pose.eyes == Eyes::Sad) {
        brow(p, farEye + QPointF(0, -7.5 + browLift), 5.5, slope, browC);
        brow(p, nearEye + QPointF(0, -7.8 + browLift), 6.5, -slope, browC);
    }
    blush(p, farEye + QPointF(-1, 6), 4.0, pose.blush);
    blush(p, nearEye + QPointF(2, 6), 4.6, pose.blush);
    if (L.beard) {
        QPainterPath beard;
        const double chew = pose.mouth == Mouth::Chew ? pose.mouthOpen : 0.0;
        beard.moveTo(c.x() - HeadR * 0.92, c.y() + HeadR * 0.25);
        beard.cubicTo(c.x() - HeadR * 0.9, c.y() + HeadR * (1.6 + 0.1 * chew), c.x() + HeadR * 0.7,
                      c.y() + HeadR * (1.65 + 0.1 * chew), c.x() + HeadR * 0.92, c.y() + HeadR * 0.3);
        beard.cubicTo(c.x() + HeadR * 0.5, c.y() + HeadR * 0.75, c.x() - HeadR * 0.4, c.y() + HeadR * 0.75,
                      c.x() - HeadR * 0.92, c.y() + HeadR * 0.25);
        body(p, beard, QColor(244, 242, 240));
        // moustache
        body(p, ellipse(f + QPointF(-4, HeadR * 0.45), 5.2, 2.6), QColor(246, 244, 242), 1.0);
        body(p, ellipse(f + QPointF(4, HeadR * 0.45), 5.2, 2.6), QColor(246, 244, 242), 1.0);
        body(p, ellipse(f + QPointF(0, HeadR * 0.3), 2.6, 2.2), QColor(250, 160, 150), 0.9);
        mouth(p, f + QPointF(0, HeadR * 0.62), 2.4, pose, QColor(140, 70, 70), false);
    } else {
        // a small nose and the mouth
        p.setPen(QPen(darker(L.skin, 0.4), 0.9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(f + QPointF(-0.4, HeadR * 0.3), f + QPointF(0.3, HeadR * 0.38));
        mouth(p, f + QPointF(0, HeadR * 0.55), 2.6, pose, QColor(150, 70, 70), false);
    }
    tear(p, nearEye + QPointF(-1, 3), pose.tear);
    drawHairFront(p, pose, c);
    p.restore();
}

void PersonRig::draw(QPainter& p, const Pose& pose) const
{
    if (pose.gait != Gait::Stand && pose.lie < 0.5) {
        drawStride(p, pose);
        return;
    }
    const PersonLook& L = m_look;
    const double lie = pose.lie, curl = pose.curl, crouch = pose.crouch;
    const double legLen = 19 * (1 - 0.3 * crouch);
    const double sitDrop = 15 * lie;
    const double hipY = snap(Ground - 3 - legLen + sitDrop + pose.bob);
    const QPointF hip(50, hipY);
    const double torsoH = 28;
    const QPointF neck(hip.x() - 1 - 2 * curl, snap(hipY - torsoH - 1.6 * pose.breathe + 4 * curl));
    QPointF headC(neck.x() - 1, neck.y() - HeadR * 0.9);
    headC += QPointF(-5 * curl, 7 * curl + 3 * pose.stretch);

    // legs: walking swings, sitting stretches them out in front
    const double amp = pose.gait == Gait::Run ? 40 : (pose.gait == Gait::Walk ? 24 : 0);
    double nearA = amp * qSin(pose.legPhase), farA = -amp * qSin(pose.legPhase);
    nearA = lerp(nearA, 82 - 30 * curl, lie);
    farA = lerp(farA, 86 - 30 * curl, lie);
    const double legW = 7.0;
    auto leg = [&](const QPointF& from, double angle, bool far) {
        const QColor c = far ? darker(L.outfitShade, 0.15) : L.outfitShade;
        QPointF foot = polar(from, angle, legLen);
        if (foot.y() > Ground - 2.5)
            foot.setY(Ground - 2.5);
        limb(p, from, foot, legW, c, 0);
        const QColor shoe = far ? darker(L.shoes, 0.15) : L.shoes;
        p.save();
        p.translate(foot);
        p.rotate(-angle * 0.5);
        body(p, ellipse(QPointF(-1.8, 0.6), 5.0, 3.0), shoe, 1.0);
        p.restore();
    };

    // arms: swing against the legs, or wave, hold, think, stretch
    const double armSwing = pose.gait == Gait::Stand ? 0 : 0.8;
    const double raise = qMax(pose.pawRaise, pose.stretch);
    double nearArm = lerp(-amp * armSwing * qSin(pose.legPhase) - 12, 160 + pose.pawWave, raise);
    nearArm = lerp(nearArm, 120, pose.pawChin);
    nearArm = lerp(nearArm, 70, pose.hold);
    double farArm = lerp(amp * armSwing * qSin(pose.legPhase) + 10, 170, pose.stretch);
    farArm = lerp(farArm, 65, pose.hold);
    if (lie > 0.5 && raise < 0.3 && pose.hold < 0.3) {
        nearArm = lerp(nearArm, 50 + 30 * curl, lie);
        farArm = lerp(farArm, 55 + 30 * curl, lie);
    }
    const QPointF nearShoulder = neck + QPointF(9.0, 4.5);
    const QPointF farShoulder = neck + QPointF(-8.5, 4.5);
    const double armLen = 15;
    const double bendNear = pose.pawChin > 0.3 ? 5 : 0;
    auto arm = [&](const QPointF& s, double angle, bool far, double bend, double lenScale) {
        const QColor sleeve = far ? darker(L.outfit, 0.15) : L.outfit;
        const QPointF hand = polar(s, angle, armLen * lenScale);
        limb(p, s, hand, 6.2, sleeve, bend);
        cuff(p, s, hand, far);
        body(p, ellipse(hand, 3.3, 3.3), far ? darker(L.skin, 0.1) : L.skin, 1.0);
        return hand;
    };

    drawHairBack(p, pose, headC, true);
    arm(farShoulder, farArm, true, 0, 1.0);
    leg(hip + QPointF(-4, 0), farA, true);
    if (lie < 0.5)
        leg(hip + QPointF(4, 0), nearA, false);

    // torso and skirt or robe
    QPainterPath torso;
    const double shoulderW = 10.5, waistW = 9.5;
    const double hem = L.skirt ? 15 : (L.sword ? 22 : 12);
    const double flare = L.skirt ? 7.5 : (L.sword ? 4.5 : 5.5);
    torso.moveTo(neck + QPointF(-shoulderW, 2));
    torso.quadTo(neck + QPointF(-shoulderW - 1, torsoH * 0.5), hip + QPointF(-waistW, 0));
    torso.lineTo(hip + QPointF(-waistW - flare, hem * (1 - 0.4 * lie)));
    torso.quadTo(hip + QPointF(0, hem * (1 - 0.4 * lie) + 2), hip + QPointF(waistW + flare, hem * (1 - 0.4 * lie)));
    torso.lineTo(hip + QPointF(waistW, 0));
    torso.quadTo(neck + QPointF(shoulderW + 1, torsoH * 0.5), neck + QPointF(shoulderW, 2));
    torso.quadTo(neck + QPointF(0, -2), neck + QPointF(-shoulderW, 2));
    torso.closeSubpath();
    if (L.beard) // a round belly under the coat
        torso = torso.united(ellipse(hip + QPointF(-1, -torsoH * 0.3), 13, 11.5));
    body(p, torso, L.outfit);
    p.save();
    p.setClipPath(torso);
    // trims: hem, collar, front line
    p.setPen(Qt::NoPen);
    patch(p, ellipse(hip + QPointF(0, hem * (1 - 0.4 * lie) + 1), 30, 3.5), L.outfitTrim);
    if (L.skirt) {
        // sailor collar and pleats
        QPainterPath collar;
        collar.moveTo(neck + QPointF(-shoulderW, 1));
        collar.lineTo(neck + QPointF(0, 12));
        collar.lineTo(neck + QPointF(shoulderW, 1));
        collar.lineTo(neck + QPointF(shoulderW + 2, 8));
        collar.lineTo(neck + QPointF(0, 16));
        collar.lineTo(neck + QPointF(-shoulderW - 2, 8));
        collar.closeSubpath();
        patch(p, collar, L.outfitTrim);
        patch(p, ellipse(hip + QPointF(0, 5 + hem * 0.2), 30, hem * 0.55), L.outfitShade);
        p.setPen(QPen(outlineOf(L.outfitShade), 0.8));
        for (int i = -2; i <= 2; ++i)
            p.drawLine(hip + QPointF(i * 4.5, 1), hip + QPointF(i * 6.0, hem));
    } else if (L.sword) {
        QPainterPath lapel;
        lapel.moveTo(neck + QPointF(-6, 0));
        lapel.lineTo(neck + QPointF(4, torsoH * 0.75));
        lapel.lineTo(neck + QPointF(7, torsoH * 0.75));
        lapel.lineTo(neck + QPointF(-2, 0));
        lapel.closeSubpath();
        patch(p, lapel, L.outfitTrim);
        patch(p, ellipse(neck + QPointF(0, 0), shoulderW + 1, 4), L.outfitTrim);
    } else {
        QPainterPath front;
        front.addRect(QRectF(neck.x() - 3, neck.y(), 6, torsoH + hem));
        patch(p, front, L.outfitTrim);
        patch(p, ellipse(neck, shoulderW + 1, 4.5), L.outfitTrim);
    }
    p.restore();
    // belt or sash
    QPainterPath belt;
    belt.addRoundedRect(QRectF(hip.x() - waistW - (L.beard ? 3 : 0), hip.y() - 3.5, (waistW + (L.beard ? 3 : 0)) * 2, 4.5),
                        1.5, 1.5);
    body(p, belt, L.sword ? L.accent : (L.beard ? QColor(50, 40, 40) : L.accent), 0.9);
    if (L.beard) {
        QPainterPath buckle;
        buckle.addRoundedRect(QRectF(hip.x() - 3, hip.y() - 4.2, 6, 6), 1, 1);
        p.setPen(QPen(QColor(240, 200, 80), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(buckle);
    } else if (L.skirt) {
        // the bow at the collar
        body(p, ellipse(neck + QPointF(-3, 13), 3.4, 2.2), L.accent, 0.9);
        body(p, ellipse(neck + QPointF(3, 13), 3.4, 2.2), L.accent, 0.9);
        body(p, ellipse(neck + QPointF(0, 13), 1.5, 1.5), lighter(L.accent, 0.2), 0.8);
    }

    if (L.sword)
        drawSword(p, hip + QPointF(-6, 1.5), 18 + 4 * qSin(pose.legPhase) * (pose.gait == Gait::Stand ? 0 : 1) - 25 * lie);
    if (lie >= 0.5)
        leg(hip + QPointF(4, -1), nearA, false);
    if (pose.prop == Prop::Bindle)
        bindle(p, neck + QPointF(6, 6), 12);

    drawHead(p, pose, headC);

    const QPointF mouthPt = headC + QPointF(-HeadR * 0.2, HeadR * 0.85);
    if (pose.prop == Prop::Snack && pose.hold > 0.05)
        drawSnack(p, L.snack, mouthPt + QPointF(-2, 6), 12, pose.propT);
    if (pose.prop == Prop::BoxClosed || pose.prop == Prop::BoxOpen) {
        const QPointF groundPos(hip.x() - 24 + pose.propX * 0.2, Ground - 1);
        const QPointF heldPos(neck.x() - 6, neck.y() + 20);
        giftBox(p, groundPos * (1 - pose.hold) + heldPos * pose.hold, 14, pose.prop == Prop::BoxOpen ? pose.propT : 0.0);
    }
    if (pose.hold > 0.3)
        arm(farShoulder + QPointF(2, 0), farArm, false, 0, 0.95);
    arm(nearShoulder, nearArm, false, bendNear, pose.pawChin > 0.3 ? 0.95 : 1.0);
    if (pose.prop == Prop::Ball)
        ball(p, QPointF(hip.x() - 22 + pose.propX, Ground - 6 + pose.propY), 5.5, pose.propT * 3);

    marks(p, pose, headC, HeadR);
}

void PersonRig::drawProfileHead(QPainter& p, const Pose& pose, const QPointF& c, double trail) const
{
    const PersonLook& L = m_look;
    const double R = HeadR;
    p.save();
    p.translate(c + QPointF(0, R * 0.8));
    p.rotate(pose.headTilt + 8 * pose.lookY);
    p.translate(-(c + QPointF(0, R * 0.8)));
    const double sway = 3 * qSin(pose.legPhase * 2);
    // whatever hangs from the head trails behind, further the faster it goes
    auto trailing = [&](const QPointF& root, double len, double width, const QColor& colour, double extra) {
        p.save();
        p.translate(root);
        p.rotate(-(trail + extra + sway));
        QPainterPath lock;
        lock.moveTo(-width * 0.5, 0);
        lock.cubicTo(-width * 0.7, len * 0.35, width * 0.6, len * 0.7, width * 0.3, len);
        lock.cubicTo(width * 1.1, len * 0.65, width * 1.0, len * 0.3, width * 0.5, 0);
        lock.closeSubpath();
        body(p, lock, colour);
        p.restore();
    };
    switch (L.hair_) {
    case HairKind::TwinTails:
        // the far tail peeks out behind the near one
        trailing(c + QPointF(R * 0.35, -R * 0.42), 40, 8, darker(L.hairShade, 0.15), 16);
        trailing(c + QPointF(R * 0.62, -R * 0.3), 44, 9, L.hairShade, 4);
        break;
    case HairKind::TopKnot:
        trailing(c + QPointF(R * 0.55, -R * 0.8), 42, 9, L.hairShade, 4);
        break;
    case HairKind::SantaHat:
        break;
    }

    // skull with a round cheek and a small nose towards the left
    QPainterPath head = ellipse(c, R * 0.98, R * 0.96);
    head = head.united(ellipse(c + QPointF(-R * 0.5, R * 0.48), R * 0.5, R * 0.46));
    head = head.united(ellipse(c + QPointF(-R * 0.97, R * 0.24), 2.0, 2.2));
    body(p, head, L.skin);

    // the hair cap leaves a window for the face: fringe tips over the brow, a sideburn before the ear
    QPainterPath window;
    window.moveTo(c.x() - R * 1.4, c.y() + R * 1.5);
    window.lineTo(c.x() - R * 1.4, c.y() - R * 0.12);
    const int tips = 4;
    for (int i = 0; i <= tips; ++i) {
        const double x = c.x() - R * 1.05 + R * 1.15 * i / tips;
        window.lineTo(x, c.y() - R * (i % 2 ? 0.42 : 0.12));
    }
    window.lineTo(c.x() + R * 0.22, c.y() + R * 0.15);
    window.lineTo(c.x() + R * 0.28, c.y() + R * 1.5);
    window.closeSubpath();
    if (L.hair_ == HairKind::SantaHat) {
        const QPainterPath back = ellipse(c + QPointF(R * 0.1, -R * 0.02), R * 1.02, R * 0.99)
                                      .subtracted(window.translated(0, R * 0.1))
                                      .subtracted(ellipse(c + QPointF(-R * 0.2, -R * 0.9), R * 1.2, R * 0.7));
        body(p, back, L.hair);
    } else {
        const QPainterPath cap = ellipse(c + QPointF(R * 0.06, -R * 0.07), R * 1.04, R * 1.01).subtracted(window);
        body(p, cap, L.hair);
        hairShine(p, cap, QRectF(c.x() - R * 0.7, c.y() - R * 0.9, R * 1.5, R * 0.9), 90);
    }
    body(p, ellipse(c + QPointF(R * 0.38, R * 0.22), 3.2, 4.2), L.skin, 1.0);

    // one eye, narrowed by the turn, the brow, a blush and the mouth near the front
    EyeStyle es;
    es.iris = L.iris;
    es.rx = 4.0;
    es.ry = 5.4;
    es.lashes = !L.beard;
    const QPointF eyeC = c + QPointF(-R * 0.55, R * 0.16);
    eye(p, eyeC, 0.7, pose, pose.eyeOpenNear, es);
    const QColor browC = L.beard ? QColor(236, 236, 240) : darker(L.hair, 0.3);
    if (L.hair_ != HairKind::TwinTails)
        brow(p, eyeC + QPointF(0.5, -7.6), 5.0, -(L.beard ? 0.2 : 0.5), browC);
    blush(p, eyeC + QPointF(2.5, 6.5), 4.2, pose.blush);
    if (L.beard) {
        QPainterPath beard = ellipse(c + QPointF(-R * 0.42, R * 0.78), R * 0.62, R * 0.55);
        beard = beard.united(ellipse(c + QPointF(-R * 0.1, R * 0.55), R * 0.42, R * 0.42));
        beard.moveTo(c.x() - R * 0.9, c.y() + R * 0.95);
        body(p, beard, QColor(244, 242, 240));
        body(p, ellipse(c + QPointF(-R * 0.8, R * 0.5), 5.4, 2.6), QColor(246, 244, 242), 1.0);
        body(p, ellipse(c + QPointF(-R * 1.0, R * 0.3), 2.4, 2.1), QColor(250, 160, 150), 0.9);
    } else {
        mouth(p, c + QPointF(-R * 0.78, R * 0.62), 2.2, pose, QColor(150, 70, 70), false);
    }
    tear(p, eyeC + QPointF(-1, 3), pose.tear);

    // what sits on the head
    if (L.hair_ == HairKind::SantaHat) {
        QPainterPath cone;
        const double flop = 4 * qSin(pose.legPhase * 2 + 0.8);
        const QPointF tip = c + QPointF(R * 1.5 + trail * 0.25, -R * 1.1 + trail * 0.18 + flop);
        cone.moveTo(c.x() - R * 1.0, c.y() - R * 0.4);
        cone.cubicTo(c.x() - R * 0.8, c.y() - R * 1.7, c.x() + R * 0.5, c.y() - R * 1.9, tip.x(), tip.y());
        cone.cubicTo(c.x() + R * 0.9, c.y() - R * 1.1, c.x() + R * 1.0, c.y() - R * 0.7, c.x() + R * 1.0,
                     c.y() - R * 0.2);
        cone.closeSubpath();
        body(p, cone, L.outfit);
        body(p, ellipse(tip, 4.6, 4.6), L.outfitTrim);
        p.save();
        p.translate(c);
        p.rotate(14);
        QPainterPath brim;
        brim.addRoundedRect(QRectF(-R * 1.1, -R * 0.62, R * 2.2, R * 0.38), 4, 4);
        body(p, brim, L.outfitTrim);
        p.restore();
    } else if (L.hair_ == HairKind::TopKnot) {
        body(p, ellipse(c + QPointF(R * 0.35, -R * 1.02), 6.5, 5.2), L.hair);
        p.save();
        p.setClipPath(ellipse(c + QPointF(R * 0.06, -R * 0.07), R * 1.06, R * 1.03));
        p.translate(c);
        p.rotate(10);
        QPainterPath band;
        band.addRect(QRectF(-R * 1.2, -R * 0.62, R * 2.4, 3.4));
        body(p, band, L.accent, 0.9);
        p.restore();
        // the headband's tails stream out behind the knot
        const QPointF k = c + QPointF(R * 0.98, -R * 0.45);
        const double f = 2.5 * qSin(pose.legPhase * 2 + 1.3);
        const double out = 1 + trail / 40;
        QPainterPath tail;
        tail.moveTo(k);
        tail.quadTo(k + QPointF(6 * out, 2 + f - trail * 0.05), k + QPointF(12 * out, 4 + f - trail * 0.1));
        tail.lineTo(k + QPointF(11 * out, 7.5 + f - trail * 0.1));
        tail.quadTo(k + QPointF(5 * out, 5), k + QPointF(0, 2.8));
        tail.closeSubpath();
        body(p, tail, L.accent, 0.9);
    } else {
        body(p, ellipse(c + QPointF(R * 0.62, -R * 0.34), 3.6, 2.8), L.accent, 1.0);
    }
    p.restore();
}

void PersonRig::drawStride(QPainter& p, const Pose& pose) const
{
    const PersonLook& L = m_look;
    const bool run = pose.gait == Gait::Run;
    const double cycle = pose.legPhase / Tau;
    const double thigh = 11.5, shin = 11.5, reach = (thigh + shin) * 0.96;
    const double length = run ? 28 : 17, height = run ? 10 : 4.5, stance = run ? 0.36 : 0.62;
    const double footY = Ground - 2.5;
    const Stride::Foot feet[2] = {Stride::foot(cycle, length, height, stance),
                                  Stride::foot(cycle + 0.5, length, height, stance)};
    const double rise = Stride::hipHeight(feet, 2, reach, length, stance, cycle, run ? 2.2 : 0, run ? 3.5 : 0);
    const QPointF hip(50, snap(footY - rise));
    const double lean = (run ? 13 : 4) - pose.rot * 0.25;
    const double leanRad = qDegreesToRadians(lean);
    const double torsoH = 25;
    const QPointF up(-qSin(leanRad), -qCos(leanRad));
    const QPointF neck = hip + up * torsoH;
    const QPointF headC = neck + up * (HeadR * 0.8) + QPointF(-1.5, 0);
    const double trail = run ? 48 : 22;

    auto leg = [&](const Stride::Foot& f, bool far) {
        const QPointF root = hip + QPointF(far ? 1.5 : -1.5, 0);
        const QPointF target(hip.x() - f.ahead, footY - f.lift);
        const Stride::Bones b = Stride::bend(root, target, thigh, shin, true);
        const QColor c = far ? darker(L.outfitShade, 0.18) : L.outfitShade;
        limb(p, root, b.joint, 7.0, c, 0);
        limb(p, b.joint, b.end, 6.4, c, 0);
        // the sole stays flat while planted, the toe drops as the foot leaves the ground
        const double pitch = f.planted >= 0 ? 0 : -18 * qSin(M_PI * qBound(0.0, f.lift / height, 1.0));
        p.save();
        p.translate(b.end);
        p.rotate(pitch);
        body(p, ellipse(QPointF(-2.4, 0.4), 5.2, 2.9), far ? darker(L.shoes, 0.18) : L.shoes, 1.0);
        p.restore();
    };
    // each arm swings against the leg on its own side; a running arm pumps bent at the elbow
    const double armAmp = run ? 55 : 28;
    const double bendAngle = run ? 85 : 22;
    auto arm = [&](const Stride::Foot& sameSide, bool far) {
        const QPointF shoulder = neck + up * -4.5 + QPointF(far ? 2.0 : 0.5, 0);
        const double swing = -armAmp * sameSide.ahead / (length / 2) + (run ? 8 : 0);
        const QPointF elbow = polar(shoulder, swing, 8.5);
        const QPointF hand = polar(elbow, swing + bendAngle, 7.5);
        const QColor sleeve = far ? darker(L.outfit, 0.18) : L.outfit;
        limb(p, shoulder, elbow, 6.4, sleeve, 0);
        limb(p, elbow, hand, 5.8, sleeve, 0);
        cuff(p, elbow, hand, far);
        body(p, ellipse(hand, 3.2, 3.2), far ? darker(L.skin, 0.12) : L.skin, 1.0);
        return hand;
    };

    arm(feet[1], true);
    leg(feet[1], true);
    leg(feet[0], false);

    // torso in its own leaning frame: front to the left, the hem trailing a little
    p.save();
    p.translate(hip);
    p.rotate(-lean);
    const double hem = L.skirt ? 9 : (L.sword ? 7 : 6);
    const double flare = L.skirt ? 7 : 3;
    const double drag = run ? 5 : 2;
    QPainterPath torso;
    torso.moveTo(-6, -torsoH + 1);
    torso.quadTo(-10.5, -torsoH * 0.55, -8, 0);
    torso.lineTo(-8.5 - flare + drag * 0.3, hem);
    torso.quadTo(0, hem + 2, 8.5 + flare + drag, hem - 1);
    torso.lineTo(7.5, 0);
    torso.quadTo(9, -torsoH * 0.5, 6, -torsoH + 1);
    torso.quadTo(0, -torsoH - 2.5, -6, -torsoH + 1);
    torso.closeSubpath();
    if (L.beard)
        torso = torso.united(ellipse(QPointF(-4, -torsoH * 0.35), 11.5, 11));
    body(p, torso, L.outfit);
    p.save();
    p.setClipPath(torso);
    patch(p, ellipse(QPointF(0, hem + 1), 30, 3.5), L.outfitTrim);
    if (L.skirt) {
        patch(p, ellipse(QPointF(0, 4 + hem * 0.5), 30, hem * 0.55), L.outfitShade);
        p.setPen(QPen(outlineOf(L.outfitShade), 0.8));
        for (int i = -2; i <= 2; ++i)
            p.drawLine(QPointF(i * 3.5, 1), QPointF(i * 5.0 + drag * 0.3, hem));
    } else if (L.sword) {
        QPainterPath lapel;
        lapel.moveTo(-4, -torsoH);
        lapel.lineTo(-7.5, -torsoH * 0.25);
        lapel.lineTo(-5.5, -torsoH * 0.2);
        lapel.lineTo(-1, -torsoH);
        lapel.closeSubpath();
        patch(p, lapel, L.outfitTrim);
    } else {
        patch(p, ellipse(QPointF(0, -torsoH + 1), 9, 4.5), L.outfitTrim);
    }
    p.restore();
    if (L.skirt) {
        // the square sailor collar lies on the back; the bow sits at the front of the chest
        QPainterPath collar;
        collar.moveTo(-2, -torsoH);
        collar.lineTo(7.5, -torsoH + 2);
        collar.lineTo(8.5, -torsoH + 11);
        collar.lineTo(2, -torsoH + 10);
        collar.closeSubpath();
        body(p, collar, L.outfitTrim, 0.9);
        body(p, ellipse(QPointF(-7.5, -torsoH + 8), 2.6, 3.2), L.accent, 0.9);
        QPainterPath tie;
        tie.moveTo(-7, -torsoH + 10);
        tie.quadTo(-6 + drag * 0.2, -torsoH + 15, -3 + drag, -torsoH + 17);
        tie.lineTo(-2 + drag, -torsoH + 14.5);
        tie.quadTo(-4.5, -torsoH + 12, -5.5, -torsoH + 9);
        tie.closeSubpath();
        body(p, tie, L.accent, 0.9);
    }
    QPainterPath belt;
    belt.addRoundedRect(QRectF(L.beard ? -12 : -7.5, -3.5, L.beard ? 20 : 14.5, 4.5), 1.5, 1.5);
    body(p, belt, L.beard ? QColor(50, 40, 40) : L.accent, 0.9);
    if (L.beard) {
        p.setPen(QPen(QColor(240, 200, 80), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-12.5, -4.2, 5, 6), 1, 1);
    } else if (L.sword) {
        // the sash's ends flutter out behind the waist
        QPainterPath ends;
        ends.moveTo(6, -2.5);
        ends.quadTo(11 + drag, -1 + drag * 0.3, 14 + drag * 1.5, 3 - drag * 0.4);
        ends.lineTo(11.5 + drag * 1.2, 5);
        ends.quadTo(9, 1.5, 6, 1);
        ends.closeSubpath();
        body(p, ends, L.accent, 0.9);
    }
    p.restore();

    if (L.sword)
        drawSword(p, hip + QPointF(0.5, 0), 26 + 5 * qSin(pose.legPhase) * (run ? 1.6 : 1.0) - lean * 0.5);
    leg(feet[0], false);
    if (pose.prop == Prop::Bindle)
        bindle(p, neck + QPointF(4, 4), 12);
    drawProfileHead(p, pose, headC, trail);
    if (pose.prop == Prop::BoxClosed || pose.prop == Prop::BoxOpen) {
        // carried in front in both hands
        giftBox(p, neck + up * -19 + QPointF(-11, 0), 13, 0);
        body(p, ellipse(neck + up * -14 + QPointF(-10, 0), 3.2, 3.2), L.skin, 1.0);
    } else {
        arm(feet[0], false);
    }
    marks(p, pose, headC, HeadR);
}

void PersonRig::drawSword(QPainter& p, const QPointF& at, double angle) const
{
    // a sheathed jian slung from the belt: hilt forward and up, the scabbard running down and back
    const QColor scabbard(62, 52, 78), brass(232, 192, 84), wrap(150, 50, 50);
    p.save();
    p.translate(at);
    // the hanger from the belt
    p.setPen(QPen(outlineOf(m_look.accent), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-1.5, -2), QPointF(0, 3));
    p.rotate(angle);
    QPainterPath sheath;
    sheath.moveTo(0, -2.4);
    sheath.lineTo(30, -1.8);
    sheath.quadTo(34, 0, 30, 1.8);
    sheath.lineTo(0, 2.4);
    sheath.closeSubpath();
    body(p, sheath, scabbard, 1.0);
    // brass fittings: the throat band, the middle band and the chape
    QPainterPath fittings;
    fittings.addRect(QRectF(0, -2.5, 2.4, 5));
    fittings.addRect(QRectF(13, -2.2, 1.8, 4.4));
    body(p, fittings, brass, 0.8);
    QPainterPath chape;
    chape.moveTo(27, -1.9);
    chape.quadTo(34, 0, 27, 1.9);
    chape.closeSubpath();
    body(p, chape, brass, 0.8);
    QPainterPath guard;
    guard.moveTo(-1, -5);
    guard.quadTo(-3.2, 0, -1, 5);
    guard.lineTo(-2.6, 5);
    guard.quadTo(-4.8, 0, -2.6, -5);
    guard.closeSubpath();
    body(p, guard, brass, 0.9);
    QPainterPath grip;
    grip.addRoundedRect(QRectF(-12, -1.7, 9.2, 3.4), 1.4, 1.4);
    body(p, grip, wrap, 0.9);
    p.setPen(QPen(darker(wrap, 0.4), 0.7));
    for (double x = -10.5; x < -3; x += 2.2)
        p.drawLine(QPointF(x, -1.6), QPointF(x + 1.4, 1.6));
    body(p, ellipse(QPointF(-13, 0), 2.2, 2.2), brass, 0.8);
    // the tassel swings from the pommel
    p.setPen(QPen(QColor(220, 70, 70), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-14.5, 0.5), QPointF(-16.5, 5.5));
    p.drawLine(QPointF(-14.5, 0.5), QPointF(-15, 6));
    p.restore();
}
