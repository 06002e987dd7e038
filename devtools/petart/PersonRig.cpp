#include "Ink.h"
#include "Rig.h"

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

} // namespace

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
    // a shine band on the hair
    p.save();
    p.setClipPath(bangs);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - HeadR * 0.8, c.y() - HeadR * 0.95, HeadR * 1.6, HeadR * 0.9), 40 * 16, 100 * 16);
    p.restore();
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
    const PersonLook& L = m_look;
    const double lie = pose.lie, curl = pose.curl, crouch = pose.crouch;
    const double legLen = 19 * (1 - 0.3 * crouch);
    const double sitDrop = 15 * lie;
    const double hipY = Ground - 3 - legLen + sitDrop + pose.bob;
    const QPointF hip(50, hipY);
    const double torsoH = 28;
    const QPointF neck(hip.x() - 1 - 2 * curl, hipY - torsoH + pose.bob * 0.3 + 4 * curl);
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

    if (L.sword) {
        // the sheathed sword at the hip, hilt forward, swinging a little with the stride
        p.save();
        p.translate(hip + QPointF(-3, 2.5));
        p.rotate(14 + 4 * qSin(pose.legPhase) * (pose.gait == Gait::Stand ? 0 : 1) - 25 * lie);
        QPainterPath sheath;
        sheath.addRoundedRect(QRectF(-1, -2.3, 33, 4.6), 2.2, 2.2);
        body(p, sheath, QColor(60, 52, 76), 1.0);
        body(p, ellipse(QPointF(31.5, 0), 2.6, 2.6), QColor(230, 190, 80), 0.8);
        QPainterPath guard;
        guard.addRoundedRect(QRectF(-3.2, -4.6, 2.8, 9.2), 1.2, 1.2);
        body(p, guard, QColor(230, 190, 80), 0.9);
        QPainterPath grip;
        grip.addRoundedRect(QRectF(-12.5, -1.8, 9.6, 3.6), 1.5, 1.5);
        body(p, grip, QColor(150, 50, 50), 0.9);
        p.setPen(QPen(QColor(220, 70, 70), 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-12.5, 0), QPointF(-15, 5 + 1.5 * qSin(pose.time * Tau * 3)));
        p.restore();
    }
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
