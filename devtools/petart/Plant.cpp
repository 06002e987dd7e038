#include "Plant.h"

#include "Ink.h"

#include <QtMath>

using namespace Ink;

namespace {

constexpr double Tau = 6.283185307179586;
constexpr double SoilY = 84;
const QPointF Soil(50, SoilY);

double ramp(double t, double a, double b)
{
    const double v = qBound(0.0, (t - a) / (b - a), 1.0);
    return v * v * (3 - 2 * v);
}

// A pointed leaf from its base along `angle` (degrees, 0 = straight up, positive = to the right).
void leaf(QPainter& p, const QPointF& base, double angle, double length, double width, const QColor& c,
          bool rib = true)
{
    if (length < 0.5)
        return;
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath l;
    l.moveTo(0, 0);
    l.cubicTo(width, -length * 0.25, width * 0.8, -length * 0.8, 0, -length);
    l.cubicTo(-width * 0.8, -length * 0.8, -width, -length * 0.25, 0, 0);
    body(p, l, c, 1.0);
    if (rib) {
        p.setPen(QPen(lighter(c, 0.35), 0.7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -length * 0.08), QPointF(0, -length * 0.8));
    }
    p.restore();
}

void heartLeaf(QPainter& p, const QPointF& tipBase, double angle, double size, const QColor& c)
{
    p.save();
    p.translate(tipBase);
    p.rotate(angle);
    QPainterPath h;
    h.moveTo(0, 0);
    h.cubicTo(size * 0.9, -size * 0.1, size * 0.8, -size * 1.0, 0.0, -size * 0.78);
    h.cubicTo(-size * 0.8, -size * 1.0, -size * 0.9, -size * 0.1, 0, 0);
    // drawn tip down: the stalk meets the leaf at the notch
    QTransform flip;
    flip.scale(1, -1);
    flip.translate(0, size * 0.78);
    body(p, flip.map(h), c, 1.0);
    p.setPen(QPen(lighter(c, 0.4), 0.7));
    p.drawLine(QPointF(0, 0), QPointF(0, size * 0.7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QPointF(-size * 0.3, size * 0.25), size * 0.14, size * 0.08);
    p.restore();
}

void flower(QPainter& p, const QPointF& c, double r, int petals, const QColor& petal, const QColor& centre,
            double open, double spin = 0)
{
    if (r < 0.3)
        return;
    if (open < 0.25) {
        // a bud
        body(p, ellipse(c, r * 0.35, r * 0.5), darker(petal, 0.1), 0.9);
        return;
    }
    for (int i = 0; i < petals; ++i) {
        const double a = spin + i * 360.0 / petals;
        p.save();
        p.translate(c);
        p.rotate(a);
        body(p, ellipse(QPointF(0, -r * 0.55 * open), r * 0.42, r * 0.6 * open), petal, 0.9);
        p.restore();
    }
    body(p, ellipse(c, r * 0.3, r * 0.3), centre, 0.8);
}

} // namespace

void PlantRig::drawPot(QPainter& p, const Pose& pose) const
{
    const PlantLook& L = m_look;
    QPainterPath pot;
    pot.moveTo(29, 88);
    pot.lineTo(71, 88);
    pot.quadTo(69, 104, 66, 112);
    pot.quadTo(50, 115, 34, 112);
    pot.quadTo(31, 104, 29, 88);
    pot.closeSubpath();
    body(p, pot, L.pot);
    QPainterPath rim;
    rim.addRoundedRect(QRectF(26, 81, 48, 9), 3.5, 3.5);
    body(p, rim, L.potRim);
    body(p, ellipse(QPointF(50, 83.5), 20, 3.0), QColor(110, 76, 56), 0.9);

    // the pot's face
    const double shift = pose.headTurn * 3.0;
    const QPointF c(50 + shift, 100);
    EyeStyle es;
    es.iris = QColor(60, 44, 40);
    es.rx = 3.0;
    es.ry = 3.6;
    eye(p, c + QPointF(-7.5, 0), 0.95, pose, pose.eyeOpenFar, es);
    eye(p, c + QPointF(7.5, 0), 0.95, pose, pose.eyeOpenNear, es);
    blush(p, c + QPointF(-12, 4.5), 3.6, pose.blush + 0.2);
    blush(p, c + QPointF(12, 4.5), 3.6, pose.blush + 0.2);
    mouth(p, c + QPointF(0, 4.5), 2.6, pose, outlineOf(L.pot), true);
    tear(p, c + QPointF(8.5, 2), pose.tear);
}

void PlantRig::drawCactus(QPainter& p, const Pose&, double g, double bloom) const
{
    const PlantLook& L = m_look;
    const double r = 8 + 14 * g;
    const QPointF c(50, SoilY - r * 0.82);
    if (g > 0.45) {
        // a baby ball at the side
        const double br = 4 + 5 * ramp(g, 0.45, 1.0);
        body(p, ellipse(QPointF(50 + r * 0.9, SoilY - br * 0.7), br, br * 0.92), lighter(L.leaf, 0.1));
    }
    QPainterPath ball;
    ball.addEllipse(c, r * 1.02, r);
    body(p, ball, L.leaf);
    p.save();
    p.setClipPath(ball);
    p.setPen(QPen(darker(L.leaf, 0.25), 1.0));
    p.setBrush(Qt::NoBrush);
    for (int i = -2; i <= 2; ++i) {
        const double w = r * (0.25 + 0.38 * qAbs(i));
        p.drawArc(QRectF(c.x() - w, c.y() - r, 2 * w, 2 * r), i < 0 ? 90 * 16 : -90 * 16, i < 0 ? 180 * 16 : 180 * 16);
    }
    p.restore();
    // spines: little pale clusters along the ribs
    p.setPen(QPen(QColor(250, 246, 220), 0.7, Qt::SolidLine, Qt::RoundCap));
    for (int i = -2; i <= 2; ++i)
        for (int k = 0; k < 3; ++k) {
            const double y = c.y() - r * 0.6 + k * r * 0.55;
            const double x = c.x() + i * r * 0.38 * qSqrt(qMax(0.0, 1 - qPow((y - c.y()) / r, 2)));
            p.drawLine(QPointF(x, y), QPointF(x - 1.6, y - 1.4));
            p.drawLine(QPointF(x, y), QPointF(x + 1.6, y - 1.4));
            p.drawLine(QPointF(x, y), QPointF(x, y - 2.0));
        }
    if (g > 0.33) {
        const double open = bloom;
        const QPointF top(c.x() - 1, c.y() - r * 0.95);
        if (open > 0.25) {
            flower(p, top + QPointF(0, -3), 7.5 * open + 2, 9, L.flower, L.flowerCentre, open, 10);
        } else {
            body(p, ellipse(top + QPointF(0, -1.5), 2.6, 3.4), L.flower, 0.9);
        }
    }
}

void PlantRig::drawKalanchoe(QPainter& p, const Pose& pose, double g, double bloom) const
{
    const PlantLook& L = m_look;
    const double h = 10 + 28 * g;
    const int pairs = 2 + int(g * 3);
    for (int i = 0; i < pairs; ++i) {
        const double y = SoilY - 2 - i * (h / (pairs + 0.5));
        const double len = (11 + 5 * g) * (1 - 0.12 * i);
        const double droop = pose.earDroop * 25;
        leaf(p, QPointF(50, y), -62 - (i % 2) * 10 - droop, len, len * 0.55, darker(L.leaf, 0.06 * i), true);
        leaf(p, QPointF(50, y), 62 + (i % 2) * 10 + droop, len, len * 0.55, L.leaf, true);
    }
    p.setPen(QPen(darker(L.leaf, 0.2), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, SoilY), QPointF(50, SoilY - h));
    leaf(p, QPointF(50, SoilY - h + 2), -20, 8 + 3 * g, 5, lighter(L.leaf, 0.1));
    leaf(p, QPointF(50, SoilY - h + 2), 20, 8 + 3 * g, 5, lighter(L.leaf, 0.05));
    if (g > 0.33) {
        // a dome of small four-petalled flowers
        const QPointF top(50, SoilY - h - 5);
        const int n = 7;
        for (int i = 0; i < n; ++i) {
            const double a = -Tau / 4 + (i - (n - 1) / 2.0) * 0.42;
            const QPointF f = top + QPointF(qCos(a) * 9 * (0.7 + 0.3 * g), qSin(a) * 6 + 6);
            flower(p, f, 3.4 + 1.5 * bloom, 4, L.flower, L.flowerCentre, bloom, i * 17);
        }
        flower(p, top + QPointF(0, 1), 3.8 + 1.5 * bloom, 4, L.flower, L.flowerCentre, bloom, 45);
    }
}

void PlantRig::drawOrchid(QPainter& p, const Pose& pose, double g, double bloom) const
{
    const PlantLook& L = m_look;
    const double droop = pose.earDroop * 15;
    const double len = 16 + 10 * g;
    leaf(p, QPointF(50, SoilY), -70 - droop, len, 7.5, darker(L.leaf, 0.1));
    leaf(p, QPointF(50, SoilY), 68 + droop, len * 1.05, 7.5, L.leaf);
    leaf(p, QPointF(50, SoilY - 1), -38 - droop, len * 0.8, 6.5, L.leaf);
    if (g > 0.2)
        leaf(p, QPointF(50, SoilY - 1), 35 + droop, len * 0.75, 6, lighter(L.leaf, 0.08));
    if (g < 0.33)
        return;
    // the arching flower stem, flowers along its end
    const double sh = 24 + 30 * ramp(g, 0.33, 1.0);
    QPainterPath stem(QPointF(52, SoilY - 3));
    const QPointF c1(54, SoilY - sh * 0.8), c2(46, SoilY - sh * 1.15), end(30, SoilY - sh * 0.85);
    stem.cubicTo(c1, c2, end);
    p.setPen(QPen(QColor(96, 130, 70), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    const int n = g > 0.66 ? 4 : 3;
    for (int i = 0; i < n; ++i) {
        const double t = 0.45 + 0.55 * i / (n - 1);
        const QPointF at = stem.pointAtPercent(t);
        const double open = g > 0.66 ? bloom * (1 - 0.15 * i) : 0.1;
        const double r = 9.5 - i * 0.8;
        if (open < 0.25) {
            body(p, ellipse(at, 2.0, 2.6), lighter(L.flower, 0.1), 0.8);
            continue;
        }
        // a moth orchid: two wide side petals, three narrow ones and a lip
        p.save();
        p.translate(at);
        p.scale(open, open);
        for (int k = 0; k < 3; ++k) {
            p.save();
            p.rotate(-90 + k * 90 + (k == 1 ? 90 : 0));
            body(p, ellipse(QPointF(0, -r * 0.55), r * 0.32, r * 0.55), lighter(L.flower, 0.25), 0.8);
            p.restore();
        }
        body(p, ellipse(QPointF(-r * 0.55, r * 0.1), r * 0.55, r * 0.48), L.flower, 0.8);
        body(p, ellipse(QPointF(r * 0.55, r * 0.1), r * 0.55, r * 0.48), L.flower, 0.8);
        body(p, ellipse(QPointF(0, r * 0.35), r * 0.28, r * 0.32), L.flowerCentre, 0.8);
        p.restore();
    }
}

void PlantRig::drawAnthurium(QPainter& p, const Pose& pose, double g, double bloom) const
{
    const PlantLook& L = m_look;
    const double droop = pose.earDroop * 20;
    const int leaves = 2 + int(g * 3);
    const double angles[] = {-40, 38, -12, 18, -58};
    for (int i = 0; i < leaves; ++i) {
        const double a = angles[i] + (angles[i] < 0 ? -droop : droop);
        const double len = (14 + 14 * g) * (1 - 0.08 * i);
        const QPointF tip = Soil + QPointF(qSin(qDegreesToRadians(a)) * len, -qCos(qDegreesToRadians(a)) * len);
        p.setPen(QPen(darker(L.leaf, 0.15), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(Soil + QPointF(0, -1), tip);
        heartLeaf(p, tip, a * 0.6 + 180 + (a < 0 ? -20 : 20), 9 + 5 * g, i % 2 ? L.leaf : darker(L.leaf, 0.08));
    }
    if (g < 0.33)
        return;
    const int spathes = g > 0.66 ? 2 : 1;
    for (int i = 0; i < spathes; ++i) {
        const double a = i == 0 ? 8 : -26;
        const double len = 26 + 12 * g - i * 5;
        const QPointF top = Soil + QPointF(qSin(qDegreesToRadians(a)) * len, -qCos(qDegreesToRadians(a)) * len);
        p.setPen(QPen(QColor(110, 140, 70), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(Soil + QPointF(0, -1), top);
        const double size = (g > 0.66 ? 8 + 3 * bloom : 5) - i;
        // the glossy red spathe opens upwards from the stalk, the yellow spadix rising out of it
        heartLeaf(p, top + QPointF(0, size * 0.1), a, size, L.flower);
        p.save();
        p.translate(top + QPointF(0, -size * 0.2));
        p.rotate(20 + a);
        body(p, ellipse(QPointF(0, -size * 0.3), size * 0.12, size * 0.38), L.flowerCentre, 0.7);
        p.restore();
    }
}

void PlantRig::drawEcheveria(QPainter& p, const Pose& pose, double g, double bloom) const
{
    const PlantLook& L = m_look;
    const double size = 0.65 + 0.55 * g;
    if (g > 0.4) {
        // the coral flower stalk arching up and over, little bells hanging from it
        const double sh = 16 + 14 * ramp(g, 0.4, 1.0);
        QPainterPath stalk(QPointF(53, SoilY - 8));
        stalk.cubicTo(QPointF(57, SoilY - sh * 1.1), QPointF(66, SoilY - sh * 1.2), QPointF(70, SoilY - sh * 0.8));
        p.setPen(QPen(QColor(214, 130, 116), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stalk);
        const double open = g > 0.66 ? bloom : 0.1;
        for (int i = 0; i < 3; ++i) {
            const QPointF stem = stalk.pointAtPercent(0.45 + 0.25 * i);
            const QPointF at = stem + QPointF(0.5, 3.2);
            p.setPen(QPen(QColor(214, 130, 116), 0.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(stem, at);
            const double r = 1.6 + 1.0 * open;
            body(p, ellipse(at, r, r * 1.15), i % 2 ? L.flower : lighter(L.flower, 0.15), 0.7);
            if (open > 0.4)
                body(p, ellipse(at + QPointF(0, r * 0.9), r * 0.55, r * 0.3), L.flowerCentre, 0.5);
        }
    }
    // a rosette of plump pointed leaves, back row first
    const double droop = pose.earDroop * 10;
    const int back = 7;
    for (int i = 0; i < back; ++i) {
        const double a = -78 + i * 26.0;
        leaf(p, Soil + QPointF(0, -3), a + (a < 0 ? -droop : droop), 15 * size, 7 * size,
             darker(L.leaf, 0.12), false);
    }
    const int front = 6;
    for (int i = 0; i < front; ++i) {
        const double a = -62 + i * 24.8;
        leaf(p, Soil + QPointF(0, -1), a + (a < 0 ? -droop : droop), 12 * size, 6.5 * size, L.leaf, false);
    }
    for (int i = 0; i < 3; ++i)
        leaf(p, Soil + QPointF(0, -1), -24 + i * 24, 8 * size, 5 * size, lighter(L.leaf, 0.15), false);
    // pink tips on the outer leaves
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 150, 170, 160));
    for (int i = 0; i < back; ++i) {
        const double a = qDegreesToRadians(-78 + i * 26.0);
        p.drawEllipse(Soil + QPointF(0, -3) + QPointF(qSin(a), -qCos(a)) * 14.2 * size, 1.1, 1.1);
    }
}

void PlantRig::draw(QPainter& p, const Pose& pose) const
{
    const double g = qBound(0.0, m_growth, 1.0);
    const double bloom = qBound(0.0, ramp(g, 0.66, 0.82) * (0.75 + 0.25 * pose.propT) + 0.3 * pose.propT * (g > 0.5), 1.0);
    // the plant stands taller than its pot, each kind in its own proportion
    static const double Scale[] = {1.12, 1.4, 1.45, 1.4, 1.35};
    const double k = Scale[int(m_look.kind)];
    p.save();
    p.translate(Soil);
    p.rotate(pose.headTilt * 0.8);
    p.scale(k, k);
    p.translate(-Soil);
    switch (m_look.kind) {
    case PlantKind::Cactus:
        drawCactus(p, pose, g, bloom);
        break;
    case PlantKind::Kalanchoe:
        drawKalanchoe(p, pose, g, bloom);
        break;
    case PlantKind::Orchid:
        drawOrchid(p, pose, g, bloom);
        break;
    case PlantKind::Anthurium:
        drawAnthurium(p, pose, g, bloom);
        break;
    case PlantKind::Echeveria:
        drawEcheveria(p, pose, g, bloom);
        break;
    }
    p.restore();
    drawPot(p, pose);
    marks(p, pose, QPointF(50, 60), 26);
}
