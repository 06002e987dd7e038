// Draws one 64 x 64 icon for every built-in food and toy ("food_<id>.png", "toy_<id>.png") in the
// characters' ink style: volume-lit shapes with a dark outline of their own hue, on transparency.
// With a product folder it also draws the foods' 160 x 160 pictures for the shop's detail pane and
// the meals ("food_<id>_preview.png"), and the single bitten cracker the cracker pack is eaten as.
// Usage: mossbell-iconart OUTPUT_FOLDER [CONTACT_SHEET.png [PRODUCT_FOLDER]]
#include "Ink.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <vector>

using namespace Ink;

namespace {

constexpr int Side = 64;
constexpr int PreviewSide = 160;
constexpr double Units = 32;   // drawn on a 32-unit square: the outline is two pixels wide

QPainterPath roundRect(double x, double y, double w, double h, double r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPainterPath star(const QPointF& c, double r, double inner = 0.45, int points = 5)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double a = i * M_PI / points - M_PI / 2;
        const double rr = i % 2 == 0 ? r : r * inner;
        const QPointF pt(c.x() + rr * qCos(a), c.y() + rr * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QPainterPath heart(const QPointF& c, double s)
{
    QPainterPath h;
    h.moveTo(c.x(), c.y() + s * 0.9);
    h.cubicTo(c.x() - s * 1.3, c.y() + s * 0.1, c.x() - s * 0.9, c.y() - s * 0.9, c.x(), c.y() - s * 0.3);
    h.cubicTo(c.x() + s * 0.9, c.y() - s * 0.9, c.x() + s * 1.3, c.y() + s * 0.1, c.x(), c.y() + s * 0.9);
    return h;
}

void dots(QPainter& p, const QColor& color, std::initializer_list<QPointF> at, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const QPointF& c : at)
        p.drawEllipse(c, r, r);
}

void line(QPainter& p, const QColor& color, double width, const QPainterPath& path)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void gloss(QPainter& p, const QPointF& c, double rx, double ry)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 130));
    p.drawEllipse(c, rx, ry);
}

void plate(QPainter& p, double y = 24)
{
    body(p, ellipse(QPointF(16, y), 13, 4.5), QColor(244, 244, 250));
    patch(p, ellipse(QPointF(16, y - 0.5), 9.5, 2.8), QColor(228, 230, 240));
}

// ---- Foods

void starlightCookie(QPainter& p)
{
    body(p, ellipse(QPointF(16, 17), 12, 11), QColor(222, 170, 104));
    dots(p, QColor(120, 72, 40), {{9, 13}, {22, 12}, {11, 23}, {23, 21}, {17, 25}}, 1.2);
    body(p, star(QPointF(16, 16.5), 6.5), QColor(255, 214, 70));
    gloss(p, QPointF(10, 11), 2.5, 1.3);
}

void moonCan(QPainter& p)
{
    body(p, roundRect(7, 8, 18, 19, 3), QColor(74, 110, 182));
    body(p, ellipse(QPointF(16, 8.5), 9, 2.6), QColor(208, 212, 224));
    QPainterPath moon = ellipse(QPointF(16, 17.5), 5.5, 5.5).subtracted(ellipse(QPointF(18.5, 16), 4.6, 4.6));
    body(p, moon, QColor(255, 220, 90), 0.7);
    dots(p, QColor(255, 246, 200), {{21, 13}, {22, 21}}, 0.8);
}

void rainbowTower(QPainter& p)
{
    body(p, roundRect(5, 21, 22, 7, 2), QColor(122, 170, 236));
    body(p, roundRect(8, 15, 16, 6.5, 2), QColor(126, 206, 132));
    body(p, roundRect(11, 9.5, 10, 6, 2), QColor(255, 206, 86));
    QPainterPath cream;
    cream.moveTo(6, 22);
    for (int i = 0; i < 5; ++i)
        cream.quadTo(7.5 + i * 4.2, 24.5, 9.5 + i * 4.2, 22);
    line(p, QColor(255, 250, 240), 1.3, cream);
    body(p, ellipse(QPointF(16, 7.5), 2.6, 2.6), QColor(226, 56, 72));
    line(p, QColor(90, 140, 60), 0.8, [] { QPainterPath s(QPointF(16, 5)); s.quadTo(17, 3, 19, 2.5); return s; }());
}

void senbeiPack(QPainter& p)
{
    body(p, polygon({{7, 6}, {25, 6}, {27, 28}, {5, 28}}), QColor(214, 64, 60));
    line(p, QColor(255, 220, 120), 1.0, [] { QPainterPath s(QPointF(7.5, 9)); s.lineTo(24.5, 9); return s; }());
    body(p, ellipse(QPointF(12.5, 20), 6, 6), QColor(232, 196, 132));
    body(p, ellipse(QPointF(20, 22), 5.5, 5.5), QColor(222, 182, 118));
    dots(p, QColor(150, 100, 60), {{11, 18}, {14, 21}, {19, 21}, {21.5, 23.5}}, 0.7);
    patch(p, roundRect(17, 12, 6, 3, 1), QColor(40, 60, 40));
}

void senbeiBite(QPainter& p)
{
    QPainterPath cracker = ellipse(QPointF(16, 16), 11, 11);
    for (const QPointF& tooth : {QPointF(25, 8), QPointF(28.5, 12.5), QPointF(21, 5)})
        cracker = cracker.subtracted(ellipse(tooth, 3.6, 3.6));
    body(p, cracker, QColor(232, 196, 132));
    patch(p, roundRect(8, 17, 9, 4, 1.2), QColor(40, 60, 40));
    dots(p, QColor(150, 100, 60), {{12, 11}, {19, 13}, {11, 24}, {20, 23}, {16, 16}}, 0.7);
    dots(p, QColor(240, 214, 160), {{27, 18}, {29, 21}}, 0.8);
}

void goldenDragon(QPainter& p)
{
    QPainterPath bun;
    bun.moveTo(4, 24);
    bun.cubicTo(4, 12, 10, 7, 16, 7);
    bun.cubicTo(22, 7, 28, 12, 28, 24);
    bun.closeSubpath();
    body(p, bun, QColor(246, 196, 74));
    for (int i = -2; i <= 2; ++i) {
        QPainterPath pleat(QPointF(16, 8));
        pleat.quadTo(16 + i * 3.5, 14, 16 + i * 5, 22);
        line(p, QColor(200, 140, 40), 0.7, pleat);
    }
    QPainterPath swirl(QPointF(12, 19));
    swirl.cubicTo(12, 15, 20, 15, 20, 19);
    swirl.cubicTo(20, 21.5, 16, 21.5, 16, 19.5);
    line(p, QColor(214, 60, 46), 1.2, swirl);
    body(p, ellipse(QPointF(16, 25.5), 12.5, 2.2), QColor(190, 130, 60));
    gloss(p, QPointF(11, 12), 2.2, 1.2);
}

void monthlyCake(QPainter& p)
{
    body(p, polygon({{8, 17}, {24, 17}, {22, 28}, {10, 28}}), QColor(238, 150, 170));
    for (int i = 0; i < 4; ++i)
        line(p, QColor(210, 110, 136), 0.7,
             [i] { QPainterPath s(QPointF(10.5 + i * 3.5, 18)); s.lineTo(11.5 + i * 3, 27.5); return s; }());
    QPainterPath cream;
    cream.moveTo(7, 18);
    cream.cubicTo(6, 11, 12, 9, 16, 9);
    cream.cubicTo(20, 9, 26, 11, 25, 18);
    cream.closeSubpath();
    body(p, cream, QColor(255, 246, 236));
    body(p, heart(QPointF(16, 8), 4.2), QColor(232, 62, 92));
}

void corgiBone(QPainter& p)
{
    QPainterPath bone = roundRect(8, 13.5, 16, 5, 2);
    for (int i = -1; i <= 1; i += 2) {
        bone = bone.united(ellipse(QPointF(16 + i * 8.5, 13.5), 3.2, 3.2));
        bone = bone.united(ellipse(QPointF(16 + i * 8.5, 18.5), 3.2, 3.2));
    }
    QTransform t;
    t.translate(16, 16);
    t.rotate(-28);
    t.translate(-16, -16);
    body(p, t.map(bone), QColor(244, 222, 184));
    dots(p, QColor(196, 150, 96), {{12, 25}, {21, 8}, {24, 24}}, 1.5);
}

void rabbitCarrot(QPainter& p)
{
    for (int i = -1; i <= 1; ++i) {
        QPainterPath leaf;
        leaf.addEllipse(QPointF(0, -4), 1.8, 4.5);
        QTransform t;
        t.translate(21, 9);
        t.rotate(40 + i * 28);
        body(p, t.map(leaf), QColor(96, 180, 80), 0.8);
    }
    QPainterPath carrot;
    carrot.moveTo(23, 8);
    carrot.cubicTo(26, 11, 24, 14, 20, 17);
    carrot.lineTo(6, 27);
    carrot.lineTo(16, 11);
    carrot.cubicTo(18, 8, 21, 6.5, 23, 8);
    body(p, carrot, QColor(246, 136, 44));
    for (int i = 0; i < 3; ++i)
        line(p, QColor(200, 96, 30), 0.7,
             [i] { QPainterPath s(QPointF(12 + i * 3, 21 - i * 3.5)); s.lineTo(14.5 + i * 3, 22 - i * 3.5); return s; }());
}

void hamsterSeed(QPainter& p)
{
    const QPointF at[] = {{10, 17}, {21, 14}, {17, 24}};
    const double turn[] = {-30, 25, 80};
    for (int i = 0; i < 3; ++i) {
        QPainterPath seed;
        seed.moveTo(0, -7);
        seed.cubicTo(5, -3, 4, 5, 0, 7);
        seed.cubicTo(-4, 5, -5, -3, 0, -7);
        QTransform t;
        t.translate(at[i].x(), at[i].y());
        t.rotate(turn[i]);
        body(p, t.map(seed), QColor(70, 66, 74));
        QPainterPath stripe(QPointF(0, -6));
        stripe.lineTo(0, 6);
        line(p, QColor(236, 232, 222), 1.0, t.map(stripe));
    }
}

void berryBasket(QPainter& p)
{
    QPainterPath handle(QPointF(7, 16));
    handle.cubicTo(7, 4, 25, 4, 25, 16);
    line(p, QColor(120, 76, 40), 3.0, handle);
    line(p, QColor(176, 120, 66), 1.6, handle);
    body(p, ellipse(QPointF(11, 15), 3.5, 3.5), QColor(212, 40, 66));
    body(p, ellipse(QPointF(17, 13.5), 3.5, 3.5), QColor(118, 60, 160));
    body(p, ellipse(QPointF(22, 15.5), 3.2, 3.2), QColor(226, 52, 60));
    body(p, polygon({{4, 16}, {28, 16}, {25, 28}, {7, 28}}), QColor(196, 142, 80));
    for (int i = 0; i < 3; ++i)
        line(p, QColor(150, 100, 50), 0.8,
             [i] { QPainterPath s(QPointF(5.5 + i * 0.8, 19.5 + i * 3)); s.lineTo(26.5 - i * 0.8, 19.5 + i * 3); return s; }());
}

void bambooLeaves(QPainter& p)
{
    body(p, roundRect(13.5, 3, 5, 27, 2), QColor(120, 190, 90));
    for (double y : {11.0, 20.0})
        line(p, QColor(70, 130, 50), 1.0, [y] { QPainterPath s(QPointF(13.5, y)); s.lineTo(18.5, y); return s; }());
    const struct { double x, y, angle; } leaves[] = {{18, 10, 50}, {14, 16, -55}, {18, 22, 65}, {14, 7, -40}};
    for (const auto& l : leaves) {
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.cubicTo(3, -2, 9, -1.5, 11, 0);
        leaf.cubicTo(9, 1.5, 3, 2, 0, 0);
        QTransform t;
        t.translate(l.x, l.y);
        t.rotate(l.angle < 0 ? 180 + l.angle : -l.angle);
        body(p, t.map(leaf), QColor(86, 170, 72), 0.8);
    }
}

QPainterPath fishShape(double length, double height)
{
    QPainterPath fish;
    fish.addEllipse(QPointF(0, 0), length / 2, height / 2);
    fish = fish.united(polygon({{length / 2 - 2, 0}, {length / 2 + 5, -height / 2}, {length / 2 + 5, height / 2}}));
    return fish;
}

void driedFish(QPainter& p)
{
    QTransform t;
    t.translate(14, 16);
    t.rotate(-25);
    body(p, t.map(fishShape(18, 8)), QColor(196, 166, 126));
    for (int i = 0; i < 3; ++i) {
        QPainterPath rib(QPointF(-2 + i * 3, -3));
        rib.lineTo(-3 + i * 3, 3);
        line(p, QColor(150, 120, 86), 0.7, t.map(rib));
    }
    dots(p, QColor(40, 30, 30), {t.map(QPointF(-6, -1))}, 1.0);
}

void steakDinner(QPainter& p)
{
    plate(p, 21);
    QPainterPath steak;
    steak.moveTo(7, 18);
    steak.cubicTo(6, 10, 16, 7, 22, 10);
    steak.cubicTo(27, 12, 26, 20, 20, 21);
    steak.cubicTo(14, 22, 8, 23, 7, 18);
    body(p, steak, QColor(150, 68, 48));
    QPainterPath fat(QPointF(10, 16));
    fat.cubicTo(13, 12, 18, 15, 22, 12);
    line(p, QColor(246, 214, 196), 1.2, fat);
    line(p, QColor(110, 44, 30), 0.7, [] { QPainterPath s(QPointF(13, 19)); s.lineTo(20, 16.5); return s; }());
    body(p, ellipse(QPointF(23.5, 9), 2.5, 1.8), QColor(100, 176, 70), 0.7);
}

void nutSundae(QPainter& p)
{
    body(p, polygon({{8, 16}, {24, 16}, {18, 24}, {14, 24}}), QColor(206, 232, 246));
    body(p, roundRect(14.5, 23.5, 3, 4, 0.8), QColor(206, 232, 246));
    body(p, ellipse(QPointF(16, 28.5), 6, 1.6), QColor(206, 232, 246));
    body(p, ellipse(QPointF(12, 14), 4.5, 4), QColor(255, 230, 200));
    body(p, ellipse(QPointF(20, 14), 4.5, 4), QColor(246, 170, 190));
    body(p, ellipse(QPointF(16, 10), 4.5, 4), QColor(150, 98, 70));
    dots(p, QColor(214, 160, 90), {{14, 8}, {17.5, 7.5}, {19, 10}, {10, 12}}, 0.9);
    body(p, ellipse(QPointF(16, 5), 1.8, 1.8), QColor(220, 40, 60), 0.7);
}

void cheeseHouse(QPainter& p)
{
    QPainterPath house = polygon({{5, 15}, {16, 5}, {27, 15}, {27, 27}, {5, 27}});
    body(p, house, QColor(252, 204, 70));
    body(p, roundRect(13, 19, 6, 8, 2.5), QColor(200, 140, 40), 0.8);
    patch(p, ellipse(QPointF(9.5, 18.5), 2, 2), QColor(220, 162, 40));
    patch(p, ellipse(QPointF(22.5, 20), 1.7, 1.7), QColor(220, 162, 40));
    patch(p, ellipse(QPointF(16, 12), 1.6, 1.6), QColor(220, 162, 40));
    patch(p, ellipse(QPointF(23, 25), 1.1, 1.1), QColor(220, 162, 40));
}

void drumstick(QPainter& p)
{
    QPainterPath bone = roundRect(-1.6, 0, 3.2, 10, 1.6);
    bone = bone.united(ellipse(QPointF(-1.6, 10.5), 2, 2)).united(ellipse(QPointF(1.6, 10.5), 2, 2));
    QPainterPath meat;
    meat.moveTo(0, 2);
    meat.cubicTo(-9, 0, -9, -14, 0, -14);
    meat.cubicTo(9, -14, 9, 0, 0, 2);
    QTransform t;
    t.translate(15, 17);
    t.rotate(-35);
    body(p, t.map(bone), QColor(250, 244, 230));
    body(p, t.map(meat), QColor(196, 106, 50));
    gloss(p, t.map(QPointF(-3, -9)), 1.8, 1.0);
}

void bambooCake(QPainter& p)
{
    QPainterPath slice = polygon({{5, 14}, {27, 10}, {27, 24}, {5, 28}});
    body(p, slice, QColor(170, 210, 120));
    line(p, QColor(250, 246, 230), 1.6, [] { QPainterPath s(QPointF(5.5, 21)); s.lineTo(26.5, 17); return s; }());
    body(p, polygon({{5, 14}, {27, 10}, {22, 7}, {3, 11.5}}), QColor(250, 244, 228));
    QPainterPath leaf;
    leaf.moveTo(11, 9);
    leaf.cubicTo(14, 4, 20, 3, 23, 4);
    leaf.cubicTo(20, 7, 15, 9, 11, 9);
    body(p, leaf, QColor(70, 160, 70), 0.8);
}

void tunaFeast(QPainter& p)
{
    plate(p, 23);
    QTransform t;
    t.translate(14, 16);
    t.rotate(-8);
    body(p, t.map(fishShape(20, 10)), QColor(92, 150, 210));
    patch(p, t.map(ellipse(QPointF(1, 2), 7, 2)), QColor(210, 230, 246));
    dots(p, QColor(30, 30, 50), {t.map(QPointF(-6, -1.5))}, 1.1);
    body(p, t.map(ellipse(QPointF(3, -4.2), 3, 1.3)), QColor(246, 140, 150), 0.6);
}

void santaDinner(QPainter& p)
{
    plate(p, 25);
    QPainterPath turkey;
    turkey.moveTo(6, 22);
    turkey.cubicTo(5, 11, 12, 8, 16, 8);
    turkey.cubicTo(21, 8, 27, 11, 26, 22);
    turkey.closeSubpath();
    body(p, turkey, QColor(194, 110, 54));
    for (int i = -1; i <= 1; i += 2) {
        body(p, ellipse(QPointF(16 + i * 8, 22), 3.2, 2.2), QColor(176, 96, 46));
        body(p, ellipse(QPointF(16 + i * 11, 24), 1.4, 1.4), QColor(252, 250, 244), 0.7);
    }
    gloss(p, QPointF(12, 12), 2.6, 1.4);
    body(p, ellipse(QPointF(16, 6.5), 1.6, 1.6), QColor(220, 36, 48), 0.7);
    body(p, ellipse(QPointF(13.5, 6), 2.6, 1.2), QColor(60, 150, 70), 0.6);
    body(p, ellipse(QPointF(18.5, 6), 2.6, 1.2), QColor(60, 150, 70), 0.6);
}

void mooncake(QPainter& p)
{
    QPainterPath rim;
    for (int i = 0; i < 12; ++i)
        rim = rim.united(ellipse(QPointF(16 + 10.5 * qCos(i * M_PI / 6), 16 + 10.5 * qSin(i * M_PI / 6)), 3, 3));
    rim = rim.united(ellipse(QPointF(16, 16), 11, 11));
    body(p, rim, QColor(214, 146, 62));
    body(p, ellipse(QPointF(16, 16), 7.5, 7.5), QColor(226, 164, 80), 0.8);
    for (int i = 0; i < 4; ++i) {
        QPainterPath petal;
        petal.addEllipse(QPointF(0, -3.2), 1.5, 3);
        QTransform t;
        t.translate(16, 16);
        t.rotate(i * 45);
        line(p, QColor(170, 104, 40), 0.6, t.map(petal));
    }
    gloss(p, QPointF(11, 10), 2.4, 1.2);
}

void zongzi(QPainter& p)
{
    QPainterPath wrap;
    wrap.moveTo(16, 4);
    wrap.cubicTo(20, 10, 26, 20, 27, 26);
    wrap.quadTo(16, 29, 5, 26);
    wrap.cubicTo(6, 20, 12, 10, 16, 4);
    body(p, wrap, QColor(98, 168, 80));
    line(p, QColor(66, 126, 54), 0.8, [] { QPainterPath s(QPointF(16, 5)); s.quadTo(14, 16, 16, 27.5); return s; }());
    line(p, QColor(236, 210, 150), 1.6, [] { QPainterPath s(QPointF(8.5, 18)); s.quadTo(16, 20.5, 23.5, 18); return s; }());
    line(p, QColor(236, 210, 150), 1.4, [] { QPainterPath s(QPointF(16, 19.5)); s.quadTo(19, 24, 22, 29); return s; }());
}

QPainterPath dumplingShape()
{
    QPainterPath d;
    d.moveTo(-8, 2);
    d.cubicTo(-8, -7, 8, -7, 8, 2);
    d.quadTo(0, 5, -8, 2);
    return d;
}

void dumplings(QPainter& p)
{
    body(p, ellipse(QPointF(16, 23), 14, 5), QColor(214, 50, 50));
    patch(p, ellipse(QPointF(16, 22.5), 10.5, 3.3), QColor(236, 90, 80));
    for (const QPointF& at : {QPointF(10.5, 18), QPointF(21.5, 18), QPointF(16, 13)}) {
        QTransform t;
        t.translate(at.x(), at.y());
        body(p, t.map(dumplingShape()), QColor(250, 246, 236));
        for (int i = -1; i <= 1; ++i)
            line(p, QColor(200, 190, 170), 0.6,
                 t.map([i] { QPainterPath s(QPointF(i * 3, -4.2)); s.lineTo(i * 3.4, -1.5); return s; }()));
    }
}

void exclusiveCookie(QPainter& p)
{
    body(p, heart(QPointF(16, 15), 11), QColor(214, 160, 100));
    patch(p, heart(QPointF(16, 15.2), 8.5), QColor(168, 110, 210));
    body(p, star(QPointF(16, 15), 3.2, 0.4, 4), QColor(255, 246, 200), 0.6);
    body(p, star(QPointF(25, 5), 2.4, 0.35, 4), QColor(255, 220, 90), 0.6);
    body(p, star(QPointF(6, 6), 1.8, 0.35, 4), QColor(255, 220, 90), 0.6);
}

void fertilizer(QPainter& p)
{
    QPainterPath sack;
    sack.moveTo(8, 9);
    sack.lineTo(24, 9);
    sack.cubicTo(28, 16, 28, 25, 24, 28);
    sack.lineTo(8, 28);
    sack.cubicTo(4, 25, 4, 16, 8, 9);
    body(p, sack, QColor(186, 146, 96));
    body(p, polygon({{8, 9}, {11, 5}, {14, 8}, {17, 4.5}, {20, 8}, {24, 5}, {24, 9}}), QColor(176, 136, 88), 0.8);
    QPainterPath leaf;
    leaf.moveTo(12, 22);
    leaf.cubicTo(12, 15, 18, 13, 21, 13);
    leaf.cubicTo(21, 19, 17, 22, 12, 22);
    body(p, leaf, QColor(86, 170, 72), 0.8);
    dots(p, QColor(110, 74, 44), {{10, 25.5}, {16, 26}, {22, 25}, {19, 24}}, 0.9);
}

void nutrientSolution(QPainter& p)
{
    body(p, roundRect(13, 3, 6, 5, 1.2), QColor(250, 250, 250));
    QPainterPath bottle;
    bottle.moveTo(13, 8);
    bottle.lineTo(19, 8);
    bottle.cubicTo(19, 12, 25, 13, 25, 18);
    bottle.lineTo(25, 26);
    bottle.quadTo(25, 29, 22, 29);
    bottle.lineTo(10, 29);
    bottle.quadTo(7, 29, 7, 26);
    bottle.lineTo(7, 18);
    bottle.cubicTo(7, 13, 13, 12, 13, 8);
    body(p, bottle, QColor(200, 232, 246));
    p.save();
    p.setClipPath(bottle);
    patch(p, roundRect(6, 18, 20, 12, 0), QColor(80, 196, 170));
    p.restore();
    line(p, outlineOf(QColor(200, 232, 246)), 1.0, bottle);
    body(p, roundRect(10, 20, 12, 6, 1.5), QColor(252, 250, 240), 0.7);
    body(p, ellipse(QPointF(16, 23), 2.4, 1.5), QColor(86, 170, 72), 0.5);
    gloss(p, QPointF(10, 16), 1.2, 2.4);
}

// ---- Toys

void catWand(QPainter& p)
{
    line(p, QColor(130, 86, 50), 3.0, [] { QPainterPath s(QPointF(5, 29)); s.lineTo(19, 11); return s; }());
    line(p, QColor(196, 140, 90), 1.6, [] { QPainterPath s(QPointF(5, 29)); s.lineTo(19, 11); return s; }());
    const QColor feathers[] = {QColor(240, 96, 140), QColor(120, 170, 250), QColor(255, 200, 70)};
    for (int i = 0; i < 3; ++i) {
        QPainterPath f;
        f.moveTo(0, 0);
        f.cubicTo(-3, -4, -2, -11, 0, -13);
        f.cubicTo(2, -11, 3, -4, 0, 0);
        QTransform t;
        t.translate(19, 11);
        t.rotate(15 + i * 30);
        body(p, t.map(f), feathers[i], 0.8);
    }
    body(p, ellipse(QPointF(19, 11), 2, 2), QColor(250, 240, 230), 0.7);
}

void yarnBall(QPainter& p)
{
    QPainterPath thread(QPointF(20, 24));
    thread.cubicTo(26, 28, 28, 22, 30, 27);
    line(p, QColor(200, 80, 120), 1.2, thread);
    body(p, ellipse(QPointF(15, 15), 11, 11), QColor(240, 120, 160));
    p.save();
    p.setClipPath(ellipse(QPointF(15, 15), 10.5, 10.5));
    for (int i = -3; i <= 3; ++i) {
        QPainterPath s(QPointF(4, 15 + i * 3.2));
        s.quadTo(15, 9 + i * 3.2, 26, 15 + i * 3.2);
        line(p, QColor(200, 80, 120), 0.7, s);
    }
    for (int i = -1; i <= 1; ++i) {
        QPainterPath s(QPointF(15 + i * 5, 4));
        s.quadTo(9 + i * 5, 15, 15 + i * 5, 26);
        line(p, QColor(255, 190, 210), 0.7, s);
    }
    p.restore();
}

void rubberBall(QPainter& p)
{
    ball(p, QPointF(16, 16), 11, 0.6);
}

void confettiCannon(QPainter& p)
{
    body(p, polygon({{4, 28}, {8, 30}, {21, 14}, {15, 10}}), QColor(120, 150, 240));
    line(p, QColor(255, 220, 90), 1.4, [] { QPainterPath s(QPointF(8, 24)); s.lineTo(13, 26.5); return s; }());
    line(p, QColor(255, 220, 90), 1.4, [] { QPainterPath s(QPointF(12, 19)); s.lineTo(17, 21.5); return s; }());
    body(p, ellipse(QPointF(18, 12), 3.8, 1.8), QColor(250, 226, 120), 0.7);
    const struct { double x, y; QColor c; } bits[] = {
        {21, 5, QColor(240, 80, 110)}, {26, 9, QColor(90, 200, 120)}, {27, 15, QColor(255, 200, 60)},
        {16, 3, QColor(110, 160, 250)}, {24, 2.5, QColor(190, 110, 230)}, {29, 4, QColor(250, 140, 60)}};
    for (const auto& b : bits)
        body(p, roundRect(b.x - 1.2, b.y - 0.7, 2.4, 1.4, 0.4), b.c, 0.5);
    body(p, star(QPointF(22, 10), 1.8, 0.4, 4), QColor(255, 240, 160), 0.5);
}

void burst(QPainter& p, const QPointF& c, int rays, double length, double droop, const QColor& color)
{
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * M_PI / rays;
        const QPointF end(c.x() + length * qCos(a), c.y() + length * qSin(a) + droop);
        QPainterPath ray(c);
        ray.quadTo(QPointF(c.x() + length * 0.6 * qCos(a), c.y() + length * 0.6 * qSin(a)), end);
        line(p, outlineOf(color), 1.6, ray);
        line(p, color, 0.9, ray);
        dots(p, lighter(color, 0.5), {end}, 0.9);
    }
}

void goldenWillow(QPainter& p)
{
    burst(p, QPointF(16, 12), 12, 10, 6, QColor(246, 196, 70));
    body(p, star(QPointF(16, 12), 3, 0.4, 4), QColor(255, 244, 190), 0.6);
    line(p, QColor(200, 200, 210), 1.2, [] { QPainterPath s(QPointF(16, 30)); s.lineTo(16, 24); return s; }());
}

void chrysanthemum(QPainter& p)
{
    burst(p, QPointF(16, 15), 16, 12, 0, QColor(240, 80, 120));
    burst(p, QPointF(16, 15), 8, 6.5, 0, QColor(255, 200, 70));
    body(p, ellipse(QPointF(16, 15), 2.2, 2.2), QColor(255, 250, 220), 0.6);
}

struct Icon
{
    const char* file;
    std::function<void(QPainter&)> draw;
};

const std::vector<Icon>& icons()
{
    static const std::vector<Icon> all = {
        {"food_starlight_cookie", starlightCookie}, {"food_moon_can", moonCan},
        {"food_rainbow_tower", rainbowTower},       {"food_senbei_pack", senbeiPack},
        {"food_golden_dragon", goldenDragon},       {"food_monthly_cake", monthlyCake},
        {"food_corgi_bone", corgiBone},             {"food_rabbit_carrot", rabbitCarrot},
        {"food_hamster_seed", hamsterSeed},         {"food_fox_berry", berryBasket},
        {"food_panda_bamboo", bambooLeaves},        {"food_cat_fish", driedFish},
        {"food_corgi_steak", steakDinner},          {"food_rabbit_berry", nutSundae},
        {"food_hamster_cheese", cheeseHouse},       {"food_fox_chicken", drumstick},
        {"food_panda_cake", bambooCake},            {"food_cat_tuna", tunaFeast},
        {"food_fest_santa", santaDinner},           {"food_fest_moon", mooncake},
        {"food_fest_dragon", zongzi},               {"food_fest_newyear", dumplings},
        {"food_exclusive_cookie", exclusiveCookie}, {"food_fertilizer", fertilizer},
        {"food_nutrient_solution", nutrientSolution},
        {"toy_cat_wand", catWand},                  {"toy_yarn_ball", yarnBall},
        {"toy_rubber_ball", rubberBall},            {"toy_confetti_cannon", confettiCannon},
        {"toy_golden_willow", goldenWillow},        {"toy_chrysanthemum", chrysanthemum},
    };
    return all;
}

QImage drawIcon(const std::function<void(QPainter&)>& draw, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / Units, side / Units);
    setPixelScale(side / Units);
    draw(p);
    p.end();
    return image;
}

bool save(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// The foods' larger pictures, drawn from the same shapes as their icons.
int drawPreviews(const QDir& products)
{
    if (!QDir().mkpath(products.path()))
        return -1;
    int written = 0;
    for (const Icon& icon : icons()) {
        const QString name = QString::fromLatin1(icon.file);
        if (!name.startsWith(QLatin1String("food_")))
            continue;
        if (!save(drawIcon(icon.draw, PreviewSide), products.filePath(name + QStringLiteral("_preview.png"))))
            return -1;
        ++written;
    }
    const QString bite = products.filePath(QStringLiteral("food_senbei_pack_bite_preview.png"));
    if (!save(drawIcon(senbeiBite, PreviewSide), bite))
        return -1;
    return written + 1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [CONTACT_SHEET.png [PRODUCT_FOLDER]]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    const int columns = 8;
    const int count = int(icons().size());
    QImage sheet(columns * (Side + 8) + 8, ((count + columns - 1) / columns) * (Side + 8) + 8, QImage::Format_ARGB32);
    sheet.fill(QColor(250, 248, 244));
    QPainter sheetPainter(&sheet);
    for (int i = 0; i < count; ++i) {
        const QImage image = drawIcon(icons()[i].draw, Side);
        if (!save(image, out.filePath(QString::fromLatin1(icons()[i].file) + QStringLiteral(".png"))))
            return 1;
        sheetPainter.drawImage(8 + (i % columns) * (Side + 8), 8 + (i / columns) * (Side + 8), image);
    }
    sheetPainter.end();
    if (argc > 2 && !sheet.save(QString::fromLocal8Bit(argv[2]), "PNG"))
        return 1;
    std::printf("%d icons written to %s\n", count, qPrintable(out.path()));
    if (argc > 3) {
        const int previews = drawPreviews(QDir(QString::fromLocal8Bit(argv[3])));
        if (previews < 0)
            return 1;
        std::printf("%d food pictures written to %s\n", previews, argv[3]);
    }
    return 0;
}
