// Draws the two picture rooms of the home scene: a warm wooden bedroom and a hillside cottage with
// a yard. Square pictures; the pets stand on the floor line at 66 % of the height.
#include "ScenePainting.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <random>

namespace {

using Scenes::glow;

constexpr int kSide = 512;
constexpr qreal kFloor = kSide * 0.66;

QImage warmBedroom()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Wooden wall, vertical planks.
    QLinearGradient wall(0, 0, 0, kFloor);
    wall.setColorAt(0, QColor(196, 150, 108));
    wall.setColorAt(1, QColor(222, 180, 134));
    p.fillRect(QRectF(0, 0, kSide, kFloor), wall);
    p.setPen(QPen(QColor(160, 116, 80, 90), 2));
    for (int x = 32; x < kSide; x += 48)
        p.drawLine(QPointF(x, 0), QPointF(x, kFloor));

    // Floor boards in perspective toward a vanishing point above the room.
    QLinearGradient floor(0, kFloor, 0, kSide);
    floor.setColorAt(0, QColor(150, 98, 60));
    floor.setColorAt(1, QColor(118, 74, 44));
    p.fillRect(QRectF(0, kFloor, kSide, kSide - kFloor), floor);
    p.setPen(QPen(QColor(90, 56, 32, 110), 1.5));
    for (int i = -6; i <= 6; ++i)
        p.drawLine(QPointF(kSide / 2 + i * 30, kFloor), QPointF(kSide / 2 + i * 120, kSide));
    p.setPen(QPen(QColor(120, 80, 50), 6));
    p.drawLine(QPointF(0, kFloor), QPointF(kSide, kFloor));

    // Window with an evening sky.
    const QRectF window(56, 70, 150, 130);
    QLinearGradient sky(window.topLeft(), window.bottomLeft());
    sky.setColorAt(0, QColor(255, 196, 140));
    sky.setColorAt(1, QColor(255, 232, 190));
    p.setPen(QPen(QColor(110, 72, 44), 8));
    p.setBrush(sky);
    p.drawRect(window);
    p.setPen(QPen(QColor(110, 72, 44), 5));
    p.drawLine(window.center().x(), window.top(), window.center().x(), window.bottom());
    p.drawLine(window.left(), window.center().y(), window.right(), window.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 120, 110, 200));
    p.drawRect(QRectF(window.left() - 18, window.top() - 10, 22, window.height() + 30));
    p.drawRect(QRectF(window.right() - 4, window.top() - 10, 22, window.height() + 30));

    // Door with warm light spilling onto the floor in front of it.
    const QRectF door(330, 96, 112, kFloor - 96);
    p.setBrush(QColor(255, 214, 150));
    p.drawRect(door);
    QPainterPath spill;
    spill.moveTo(door.left(), kFloor);
    spill.lineTo(door.right(), kFloor);
    spill.lineTo(door.right() + 60, kSide);
    spill.lineTo(door.left() - 70, kSide);
    spill.closeSubpath();
    QLinearGradient light(0, kFloor, 0, kSide);
    light.setColorAt(0, QColor(255, 210, 140, 150));
    light.setColorAt(1, QColor(255, 210, 140, 0));
    p.fillPath(spill, light);
    p.setPen(QPen(QColor(104, 66, 40), 8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(door);
    // The open door leaf.
    QPainterPath leaf;
    leaf.moveTo(door.right(), door.top());
    leaf.lineTo(door.right() + 40, door.top() + 16);
    leaf.lineTo(door.right() + 40, door.bottom() + 12);
    leaf.lineTo(door.right(), door.bottom());
    leaf.closeSubpath();
    p.setPen(QPen(QColor(96, 60, 36), 3));
    p.setBrush(QColor(140, 92, 58));
    p.drawPath(leaf);
    glow(p, QPointF(door.center().x(), door.top() + 40), 150, QColor(255, 220, 160, 90));

    // Round rug where the pets stand.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 90, 70));
    p.drawEllipse(QPointF(190, kFloor + 44), 150, 34);
    p.setBrush(QColor(238, 170, 110));
    p.drawEllipse(QPointF(190, kFloor + 44), 112, 24);
    p.setBrush(QColor(214, 118, 84));
    p.drawEllipse(QPointF(190, kFloor + 44), 70, 14);

    // A small lamp on a shelf.
    p.setBrush(QColor(126, 84, 52));
    p.drawRect(QRectF(230, 150, 80, 10));
    p.setBrush(QColor(255, 236, 180));
    QPainterPath shade;
    shade.moveTo(252, 124);
    shade.lineTo(288, 124);
    shade.lineTo(298, 148);
    shade.lineTo(242, 148);
    shade.closeSubpath();
    p.drawPath(shade);
    glow(p, QPointF(270, 140), 70, QColor(255, 230, 170, 110));
    p.end();
    return image;
}

QImage hillsideCottage()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kFloor);
    sky.setColorAt(0, QColor(150, 196, 236));
    sky.setColorAt(1, QColor(222, 238, 246));
    p.fillRect(image.rect(), sky);
    glow(p, QPointF(420, 70), 90, QColor(255, 248, 214, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 226));
    p.drawEllipse(QPointF(420, 70), 26, 26);

    // Clouds.
    p.setBrush(QColor(255, 255, 255, 220));
    for (const QPointF& c : {QPointF(110, 70), QPointF(250, 46)}) {
        p.drawEllipse(c, 40, 16);
        p.drawEllipse(c + QPointF(-26, 6), 26, 12);
        p.drawEllipse(c + QPointF(28, 5), 28, 12);
    }

    // Far and near hills.
    QPainterPath far;
    far.moveTo(0, 230);
    far.cubicTo(120, 150, 220, 200, 300, 180);
    far.cubicTo(380, 160, 450, 190, kSide, 170);
    far.lineTo(kSide, kSide);
    far.lineTo(0, kSide);
    far.closeSubpath();
    p.fillPath(far, QColor(150, 190, 140));
    QPainterPath hill;
    hill.moveTo(0, 280);
    hill.cubicTo(100, 230, 260, 210, 360, 236);
    hill.cubicTo(430, 252, 480, 262, kSide, 258);
    hill.lineTo(kSide, kSide);
    hill.lineTo(0, kSide);
    hill.closeSubpath();
    QLinearGradient green(0, 220, 0, kSide);
    green.setColorAt(0, QColor(132, 184, 110));
    green.setColorAt(1, QColor(98, 150, 84));
    p.fillPath(hill, green);

    // The cottage on the slope.
    const QRectF house(300, 150, 120, 90);
    p.setBrush(QColor(246, 234, 214));
    p.drawRect(house);
    QPainterPath roof;
    roof.moveTo(house.left() - 16, house.top());
    roof.lineTo(house.center().x(), house.top() - 56);
    roof.lineTo(house.right() + 16, house.top());
    roof.closeSubpath();
    p.fillPath(roof, QColor(192, 92, 70));
    p.setBrush(QColor(140, 94, 60));
    p.drawRect(QRectF(house.left() + 48, house.top() + 40, 26, 50));
    p.setBrush(QColor(255, 226, 150));
    p.drawRect(QRectF(house.left() + 14, house.top() + 24, 22, 20));
    p.drawRect(QRectF(house.right() - 36, house.top() + 24, 22, 20));
    p.setBrush(QColor(150, 96, 70));
    p.drawRect(QRectF(house.right() - 30, house.top() - 48, 14, 30));

    // Yard: a path down to the front, a fence and tufts of grass.
    QPainterPath path;
    path.moveTo(house.left() + 48, house.bottom());
    path.cubicTo(330, 300, 220, 320, 200, kSide);
    path.lineTo(300, kSide);
    path.cubicTo(300, 330, 360, 290, house.left() + 74, house.bottom());
    path.closeSubpath();
    p.fillPath(path, QColor(224, 204, 160));

    QLinearGradient yard(0, kFloor - 20, 0, kSide);
    yard.setColorAt(0, QColor(112, 168, 92, 0));
    yard.setColorAt(1, QColor(84, 136, 72, 160));
    p.fillRect(QRectF(0, kFloor - 20, kSide, kSide - kFloor + 20), yard);

    p.setPen(QPen(QColor(236, 228, 210), 5, Qt::SolidLine, Qt::RoundCap));
    for (int x = 12; x < 190; x += 26)
        p.drawLine(QPointF(x, kFloor - 34 + x * 0.1), QPointF(x, kFloor + 8 + x * 0.1));
    p.drawLine(QPointF(8, kFloor - 24), QPointF(186, kFloor - 6));
    p.drawLine(QPointF(8, kFloor - 6), QPointF(186, kFloor + 12));

    std::mt19937 random(20261221);
    std::uniform_real_distribution<qreal> across(0, kSide), down(kFloor + 10, kSide - 6);
    p.setPen(QPen(QColor(70, 124, 62), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 70; ++i) {
        const QPointF base(across(random), down(random));
        p.drawLine(base, base + QPointF(-3, -8));
        p.drawLine(base, base + QPointF(0, -10));
        p.drawLine(base, base + QPointF(3, -8));
    }
    // Flowers by the fence.
    p.setPen(Qt::NoPen);
    const QColor petals[] = {QColor(250, 200, 80), QColor(245, 140, 160), QColor(255, 255, 255)};
    for (int i = 0; i < 14; ++i) {
        const QPointF c(20 + i * 13.0, kFloor + 22 + (i % 3) * 6);
        p.setBrush(petals[i % 3]);
        p.drawEllipse(c, 4, 4);
        p.setBrush(QColor(250, 220, 110));
        p.drawEllipse(c, 1.5, 1.5);
    }
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: mossbell-roomart OUTPUT_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const bool ok = warmBedroom().save(out + QStringLiteral("/warm_bedroom.png"))
                    && hillsideCottage().save(out + QStringLiteral("/hillside_cottage_1.png"));
    return ok ? 0 : 1;
}
