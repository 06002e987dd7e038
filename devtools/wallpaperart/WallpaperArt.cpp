// Draws the picture wallpapers of the panels: calm skies and scenes, light enough that the panels'
// cards and texts stay readable on them. Writes each picture (4:3, JPEG) and its shop preview, and the
// wallpaper manifest that lists them. The pictures of the entries marked for download go to the
// stand-in server's data instead, so the shop's download road has something to fetch.
// Usage: mossbell-wallpaperart WALLPAPER_FOLDER SERVER_WALLPAPER_FOLDER [CONTACT_SHEET.png]
#include "ScenePainting.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int W = 960;
constexpr int H = 720;
constexpr int PreviewW = 320;
constexpr int PreviewH = 240;

using Random = std::mt19937;
using Scenes::glow;

qreal uniform(Random& random, qreal from, qreal to)
{
    return std::uniform_real_distribution<qreal>(from, to)(random);
}

void sky(QPainter& p, std::initializer_list<std::pair<qreal, QColor>> stops, qreal bottom = H)
{
    QLinearGradient g(0, 0, 0, bottom);
    for (const auto& stop : stops)
        g.setColorAt(stop.first, stop.second);
    p.fillRect(QRectF(0, 0, W, bottom), g);
}

// A band of rolling ground from `y` down to the bottom edge, its ridge a sum of two slow waves.
QPainterPath ridge(qreal y, qreal amplitude, qreal waves, qreal phase)
{
    QPainterPath path;
    path.moveTo(0, H);
    for (int x = 0; x <= W; x += 8) {
        const qreal t = qreal(x) / W;
        const qreal top = y + amplitude * qSin(t * waves * 2 * M_PI + phase)
                          + amplitude * 0.4 * qSin(t * waves * 5.3 * M_PI + phase * 1.7);
        path.lineTo(x, top);
    }
    path.lineTo(W, H);
    path.closeSubpath();
    return path;
}

void fillRidge(QPainter& p, const QPainterPath& path, QColor top, QColor bottom)
{
    const QRectF box = path.boundingRect();
    QLinearGradient g(0, box.top(), 0, box.bottom());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
}

void cloud(QPainter& p, QPointF c, qreal size, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, size, size * 0.42);
    p.drawEllipse(c + QPointF(-size * 0.62, size * 0.12), size * 0.55, size * 0.3);
    p.drawEllipse(c + QPointF(size * 0.66, size * 0.1), size * 0.6, size * 0.3);
    p.drawEllipse(c + QPointF(-size * 0.15, -size * 0.26), size * 0.5, size * 0.36);
}

void stars(QPainter& p, Random& random, int count, qreal maxY, QColor colour)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(uniform(random, 0, W), uniform(random, 0, maxY));
        QColor c = colour;
        c.setAlpha(int(uniform(random, 90, 230)));
        p.setBrush(c);
        const qreal r = uniform(random, 0.8, 2.4);
        p.drawEllipse(at, r, r);
        if (r > 2.1)
            glow(p, at, r * 6, QColor(c.red(), c.green(), c.blue(), 60));
    }
}

QPainterPath petal(QPointF c, qreal size, qreal angle)
{
    QPainterPath shape;
    shape.moveTo(0, -size);
    shape.cubicTo(size * 0.9, -size * 0.5, size * 0.6, size * 0.8, 0, size);
    shape.cubicTo(-size * 0.6, size * 0.8, -size * 0.9, -size * 0.5, 0, -size);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(angle);
    return t.map(shape);
}

// Five sharp lobes, the lower ones shorter, and a short stem.
QPainterPath mapleLeaf(QPointF c, qreal size, qreal angle)
{
    QPainterPath leaf;
    for (int i = 0; i <= 120; ++i) {
        const qreal a = i * 2 * M_PI / 120;
        const qreal lobes = qPow(qAbs(qCos(2.5 * (a + M_PI / 2))), 4);
        const qreal r = size * (0.42 + 0.58 * lobes) * (0.78 - 0.22 * qSin(a));
        const QPointF pt(r * qCos(a), r * qSin(a));
        if (i == 0)
            leaf.moveTo(pt);
        else
            leaf.lineTo(pt);
    }
    leaf.closeSubpath();
    leaf.addRect(QRectF(-size * 0.05, 0, size * 0.1, size * 0.75));
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(angle);
    return t.map(leaf.simplified());
}

void pineTree(QPainter& p, QPointF base, qreal height, QColor colour)
{
    QPainterPath tree;
    const qreal w = height * 0.42;
    for (int tier = 0; tier < 3; ++tier) {
        const qreal top = base.y() - height + tier * height * 0.24;
        const qreal bottom = top + height * 0.5;
        const qreal half = w * (0.55 + tier * 0.22);
        tree.moveTo(base.x(), top);
        tree.lineTo(base.x() + half, bottom);
        tree.lineTo(base.x() - half, bottom);
        tree.closeSubpath();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(tree.simplified());
    p.drawRect(QRectF(base.x() - height * 0.03, base.y() - height * 0.04, height * 0.06, height * 0.06));
}

// ---- Scenes

void dawnMeadow(QPainter& p)
{
    sky(p, {{0, QColor(250, 236, 214)}, {0.55, QColor(236, 244, 232)}, {1, QColor(214, 232, 206)}});
    glow(p, QPointF(700, 300), 320, QColor(255, 240, 200, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 248, 226));
    p.drawEllipse(QPointF(700, 300), 46, 46);
    fillRidge(p, ridge(400, 26, 1.2, 0.6), QColor(206, 226, 194), QColor(192, 218, 182));
    fillRidge(p, ridge(470, 30, 0.9, 2.1), QColor(178, 208, 160), QColor(166, 200, 150));
    fillRidge(p, ridge(560, 22, 0.7, 4.0), QColor(154, 194, 136), QColor(140, 184, 124));
    Random random(301);
    const QColor flowers[] = {QColor(255, 255, 255, 200), QColor(255, 222, 120, 200), QColor(246, 178, 190, 200)};
    for (int i = 0; i < 160; ++i) {
        const QPointF at(uniform(random, 0, W), uniform(random, 600, H));
        p.setBrush(flowers[i % 3]);
        const qreal r = uniform(random, 1.5, 3.5);
        p.drawEllipse(at, r, r);
    }
}

void cloudNap(QPainter& p)
{
    sky(p, {{0, QColor(196, 222, 246)}, {0.6, QColor(226, 238, 250)}, {1, QColor(244, 248, 252)}});
    glow(p, QPointF(160, 120), 260, QColor(255, 252, 236, 170));
    Random random(302);
    for (int i = 0; i < 9; ++i) {
        const QPointF c(uniform(random, -40, W + 40), 110 + i * 68 + uniform(random, -20, 20));
        cloud(p, c, uniform(random, 70, 130), QColor(255, 255, 255, int(uniform(random, 150, 220))));
    }
    // A low bank of cloud along the bottom, where the panels' lower cards rest.
    p.setBrush(QColor(255, 255, 255, 235));
    for (int x = -60; x < W + 80; x += 110)
        p.drawEllipse(QPointF(x, H - 30 + (x / 110 % 2) * 18), 120, 70);
}

void peachSunset(QPainter& p)
{
    const qreal horizon = 470;
    sky(p, {{0, QColor(232, 214, 238)}, {0.45, QColor(250, 212, 196)}, {1, QColor(255, 222, 186)}}, horizon);
    glow(p, QPointF(W / 2.0, horizon - 30), 360, QColor(255, 226, 180, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 204));
    p.drawEllipse(QPointF(W / 2.0, horizon - 20), 70, 70);
    // The calm sea below the horizon, with the sun's road on it.
    QLinearGradient sea(0, horizon, 0, H);
    sea.setColorAt(0, QColor(240, 200, 196));
    sea.setColorAt(1, QColor(212, 196, 222));
    p.fillRect(QRectF(0, horizon, W, H - horizon), sea);
    Random random(303);
    for (int i = 0; i < 46; ++i) {
        const qreal y = horizon + 10 + i * 5.4;
        const qreal half = 30 + i * 4 + uniform(random, -10, 10);
        p.setBrush(QColor(255, 240, 214, 160 - i * 3));
        p.drawRoundedRect(QRectF(W / 2.0 - half + uniform(random, -12, 12), y, 2 * half, 2.2), 1, 1);
    }
    p.setBrush(QColor(255, 255, 255, 90));
    for (int i = 0; i < 5; ++i)
        cloud(p, QPointF(uniform(random, 0, W), uniform(random, 80, 300)), uniform(random, 60, 100),
              QColor(255, 236, 230, 120));
}

void twilightStars(QPainter& p)
{
    sky(p, {{0, QColor(176, 180, 222)}, {0.55, QColor(214, 206, 236)}, {1, QColor(240, 224, 236)}});
    Random random(304);
    stars(p, random, 170, H * 0.7, QColor(255, 255, 255));
    // A crescent moon.
    QPainterPath moon;
    moon.addEllipse(QPointF(230, 170), 52, 52);
    QPainterPath bite;
    bite.addEllipse(QPointF(256, 150), 48, 48);
    glow(p, QPointF(230, 170), 170, QColor(255, 250, 226, 140));
    p.fillPath(moon.subtracted(bite), QColor(255, 250, 228));
    fillRidge(p, ridge(600, 18, 0.8, 1.0), QColor(196, 186, 222), QColor(184, 176, 214));
}

void sakuraBreeze(QPainter& p)
{
    sky(p, {{0, QColor(253, 236, 240)}, {0.6, QColor(252, 244, 244)}, {1, QColor(246, 232, 236)}});
    glow(p, QPointF(780, 160), 300, QColor(255, 250, 240, 200));
    // A branch reaching in from the top left corner.
    QPainterPath branch;
    branch.moveTo(-20, 70);
    branch.cubicTo(180, 110, 330, 80, 540, 190);
    QPainterPath twig;
    twig.moveTo(260, 100);
    twig.cubicTo(310, 160, 330, 220, 310, 290);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 110, 104), 13, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(branch);
    p.setPen(QPen(QColor(150, 110, 104), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(twig);
    Random random(305);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const qreal t = uniform(random, 0.05, 1.0);
        const QPointF at = (i % 3 == 0 ? twig : branch).pointAtPercent(t) + QPointF(uniform(random, -28, 28),
                                                                                     uniform(random, -24, 24));
        for (int k = 0; k < 5; ++k)
            p.fillPath(petal(at + QPointF(10 * qCos(k * 2 * M_PI / 5), 10 * qSin(k * 2 * M_PI / 5)), 10, k * 72.0 + 90),
                       QColor(248, 190, 204, 230));
        p.setBrush(QColor(236, 140, 160));
        p.drawEllipse(at, 2.5, 2.5);
    }
    // Petals drifting across the picture.
    for (int i = 0; i < 70; ++i) {
        const QPointF at(uniform(random, 0, W), uniform(random, 120, H));
        const QColor pink(246, 186, 200, int(uniform(random, 110, 200)));
        p.fillPath(petal(at, uniform(random, 4, 8), uniform(random, 0, 360)), pink);
    }
}

void forestMorning(QPainter& p)
{
    sky(p, {{0, QColor(232, 242, 236)}, {0.5, QColor(222, 236, 226)}, {1, QColor(206, 226, 212)}});
    glow(p, QPointF(600, 200), 380, QColor(255, 252, 232, 170));
    Random random(306);
    const QColor layers[] = {QColor(196, 220, 204), QColor(170, 204, 182), QColor(142, 186, 158)};
    for (int layer = 0; layer < 3; ++layer) {
        const qreal baseY = 430 + layer * 110;
        for (int i = 0; i < 18 - layer * 3; ++i) {
            const qreal x = uniform(random, -30, W + 30);
            pineTree(p, QPointF(x, baseY + uniform(random, -16, 16)), uniform(random, 150, 230) + layer * 40,
                     layers[layer]);
        }
        QColor mist = QColor(236, 244, 238);
        mist.setAlpha(150 - layer * 30);
        QLinearGradient band(0, baseY - 40, 0, baseY + 60);
        band.setColorAt(0, QColor(mist.red(), mist.green(), mist.blue(), 0));
        band.setColorAt(0.6, mist);
        band.setColorAt(1, mist);
        p.fillRect(QRectF(0, baseY - 40, W, H - baseY + 40), band);
    }
}

void autumnMaple(QPainter& p)
{
    sky(p, {{0, QColor(252, 238, 214)}, {0.6, QColor(250, 230, 204)}, {1, QColor(240, 214, 186)}});
    glow(p, QPointF(200, 180), 300, QColor(255, 246, 220, 200));
    Random random(307);
    const QColor leaves[] = {QColor(232, 142, 84, 200), QColor(240, 178, 90, 200), QColor(214, 108, 78, 190),
                             QColor(246, 204, 120, 190)};
    for (int i = 0; i < 48; ++i) {
        const QPointF at(uniform(random, 0, W), uniform(random, 0, H));
        // More leaves settle near the bottom.
        const QPointF placed(at.x(), H - (H - at.y()) * uniform(random, 0.3, 1.0));
        p.fillPath(mapleLeaf(placed, uniform(random, 10, 26), uniform(random, 0, 360)), leaves[i % 4]);
    }
    fillRidge(p, ridge(640, 12, 0.6, 2.6), QColor(232, 196, 156), QColor(222, 184, 146));
}

void snowyCabin(QPainter& p)
{
    sky(p, {{0, QColor(210, 226, 242)}, {0.6, QColor(232, 240, 248)}, {1, QColor(246, 249, 252)}});
    fillRidge(p, ridge(430, 30, 0.8, 0.4), QColor(238, 244, 250), QColor(230, 238, 246));
    for (int i = 0; i < 7; ++i)
        pineTree(p, QPointF(60 + i * 44, 470 + (i % 2) * 14), 120 + (i % 3) * 20, QColor(170, 196, 200));
    // The cabin with a warm window.
    const QRectF house(600, 440, 170, 110);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 150, 120));
    p.drawRect(house);
    QPainterPath roof;
    roof.moveTo(house.left() - 22, house.top() + 4);
    roof.lineTo(house.center().x(), house.top() - 64);
    roof.lineTo(house.right() + 22, house.top() + 4);
    roof.closeSubpath();
    p.fillPath(roof, QColor(250, 252, 255));
    glow(p, QPointF(house.left() + 48, house.top() + 50), 70, QColor(255, 214, 140, 150));
    p.setBrush(QColor(255, 222, 150));
    p.drawRect(QRectF(house.left() + 30, house.top() + 32, 36, 32));
    p.setBrush(QColor(150, 108, 84));
    p.drawRect(QRectF(house.right() - 62, house.top() + 40, 34, 70));
    fillRidge(p, ridge(560, 16, 0.5, 3.1), QColor(246, 249, 253), QColor(236, 242, 249));
    Random random(308);
    p.setBrush(QColor(255, 255, 255, 220));
    for (int i = 0; i < 220; ++i) {
        const qreal r = uniform(random, 1.2, 3.6);
        p.drawEllipse(QPointF(uniform(random, 0, W), uniform(random, 0, H)), r, r);
    }
}

void oceanBreeze(QPainter& p)
{
    const qreal horizon = 360;
    sky(p, {{0, QColor(200, 230, 244)}, {1, QColor(232, 246, 248)}}, horizon);
    Random random(309);
    for (int i = 0; i < 4; ++i)
        cloud(p, QPointF(uniform(random, 60, W - 60), uniform(random, 70, 250)), uniform(random, 60, 100),
              QColor(255, 255, 255, 210));
    QLinearGradient sea(0, horizon, 0, 560);
    sea.setColorAt(0, QColor(150, 206, 220));
    sea.setColorAt(1, QColor(186, 226, 228));
    p.fillRect(QRectF(0, horizon, W, 200), sea);
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 9; ++row) {
        QPainterPath wave;
        const qreal y = horizon + 18 + row * 22;
        wave.moveTo(0, y);
        for (int x = 0; x <= W; x += 12)
            wave.lineTo(x, y + 3 * qSin(x / 40.0 + row));
        p.setPen(QPen(QColor(255, 255, 255, 70 + row * 8), 1.6));
        p.drawPath(wave);
    }
    // Foam and sand.
    QPainterPath shore = ridge(540, 12, 1.1, 1.9);
    fillRidge(p, shore, QColor(252, 250, 240), QColor(246, 232, 206));
    fillRidge(p, ridge(570, 10, 1.0, 2.3), QColor(246, 232, 204), QColor(236, 218, 186));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const QPointF at(uniform(random, 40, W - 40), uniform(random, 620, 700));
        p.setBrush(QColor(250, 214, 204));
        p.drawEllipse(at, 8, 5);
    }
}

void lavenderField(QPainter& p)
{
    const qreal horizon = 380;
    sky(p, {{0, QColor(236, 232, 248)}, {1, QColor(250, 240, 236)}}, horizon);
    glow(p, QPointF(W * 0.7, horizon - 40), 260, QColor(255, 240, 214, 200));
    QLinearGradient field(0, horizon, 0, H);
    field.setColorAt(0, QColor(204, 196, 230));
    field.setColorAt(1, QColor(170, 150, 210));
    p.fillRect(QRectF(0, horizon, W, H - horizon), field);
    // Rows running to a vanishing point on the horizon.
    const QPointF vanish(W / 2.0, horizon - 10);
    for (int i = -12; i <= 12; ++i) {
        QPainterPath row;
        const qreal x = W / 2.0 + i * 90;
        row.moveTo(vanish);
        row.lineTo(x - 26, H);
        row.lineTo(x + 26, H);
        row.closeSubpath();
        p.fillPath(row, QColor(150, 120, 200, 110));
    }
    // Flower heads in the near rows, growing with the distance to the horizon.
    Random random(310);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 900; ++i) {
        const qreal depth = uniform(random, 0.15, 1.0);
        const qreal y = horizon + depth * (H - horizon);
        const int row = int(uniform(random, -12, 13));
        const QPointF at(vanish.x() + (row * 90 - 0) * depth + uniform(random, -20, 20) * depth, y);
        p.setBrush(QColor(132, 100, 190, 150));
        p.drawEllipse(at, 2.5 * depth + 0.5, 5 * depth + 0.8);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 222, 200));
    p.drawRect(QRectF(0, horizon - 3, W, 6));
}

struct Wallpaper
{
    const char* id;
    const char* name;
    const char* top;
    const char* bottom;
    const char* accent;
    double focus;
    int points;
    bool shipped;   // false: only its preview ships; the picture is downloaded from the server
    std::function<void(QPainter&)> draw;
};

const std::vector<Wallpaper>& wallpapers()
{
    static const std::vector<Wallpaper> all = {
        {"dawn_meadow", "晨光草地", "#faecd6", "#8cb87c", "#7fae6a", 0.7, 0, true, dawnMeadow},
        {"cloud_nap", "云朵午睡", "#c4def6", "#f4f8fc", "#6f9fcf", 0.3, 0, true, cloudNap},
        {"peach_sunset", "蜜桃晚霞", "#e8d6ee", "#d4c4de", "#e0907a", 0.5, 20, true, peachSunset},
        {"twilight_stars", "星河小夜", "#b0b4de", "#b8b0d6", "#8c84c4", 0.2, 200, true, twilightStars},
        {"sakura_breeze", "樱花微风", "#fdecf0", "#f6e8ec", "#e08aa0", 0.3, 150, true, sakuraBreeze},
        {"forest_morning", "林间清晨", "#e8f2ec", "#8eba9e", "#5f9a76", 0.6, 180, true, forestMorning},
        {"autumn_maple", "秋日枫叶", "#fceed6", "#dea892", "#d9784a", 0.5, 160, true, autumnMaple},
        {"snowy_cabin", "雪夜小屋", "#d2e2f2", "#ecf2f9", "#7a9cc0", 0.6, 220, false, snowyCabin},
        {"ocean_breeze", "海风轻拂", "#c8e6f4", "#ecdaba", "#4f9fb4", 0.5, 0, false, oceanBreeze},
        {"lavender_field", "薰衣草田", "#ece8f8", "#aa96d2", "#8e74c0", 0.6, 200, false, lavenderField},
    };
    return all;
}

bool saveJpeg(const QImage& image, const QString& path, int quality)
{
    if (!image.save(path, "JPG", quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WALLPAPER_FOLDER SERVER_WALLPAPER_FOLDER [CONTACT_SHEET.png]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir served(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.filePath(QStringLiteral("previews"))) || !QDir().mkpath(served.path()))
        return 1;
    const int count = int(wallpapers().size());
    const int columns = 5;
    QImage sheet(columns * (PreviewW + 8) + 8, ((count + columns - 1) / columns) * (PreviewH + 8) + 8,
                 QImage::Format_RGB32);
    sheet.fill(QColor(250, 248, 244));
    QPainter sheetPainter(&sheet);
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        const Wallpaper& w = wallpapers()[i];
        const QString id = QString::fromLatin1(w.id);
        QImage picture(W, H, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        w.draw(painter);
        painter.end();
        const QString pictureFile = id + QStringLiteral(".jpg");
        const QDir& folder = w.shipped ? out : served;
        const QImage preview = picture.scaled(PreviewW, PreviewH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!saveJpeg(picture, folder.filePath(pictureFile), 86)
            || !saveJpeg(preview, out.filePath(QStringLiteral("previews/") + pictureFile), 85))
            return 1;
        sheetPainter.drawImage(8 + (i % columns) * (PreviewW + 8), 8 + (i / columns) * (PreviewH + 8), preview);
        entries.append(QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), QString::fromUtf8(w.name)},
            {QStringLiteral("file"), QString(QStringLiteral("resources/wallpapers/") + pictureFile)},
            {QStringLiteral("top"), QString::fromLatin1(w.top)},
            {QStringLiteral("bottom"), QString::fromLatin1(w.bottom)},
            {QStringLiteral("accent"), QString::fromLatin1(w.accent)},
            {QStringLiteral("focus"), w.focus},
            {QStringLiteral("points"), w.points},
            // A logical shop-art path: the shop-art store maps it to the preview beside the program, or
            // to a newer one the server sent.
            {QStringLiteral("preview"), QString(QStringLiteral(":/wallpapers/previews/") + pictureFile)},
        });
    }
    sheetPainter.end();
    QFile manifest(out.filePath(QStringLiteral("manifest.json")));
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("wallpapers"), entries}}).toJson()) < 0)
        return 1;
    manifest.close();
    if (argc > 3 && !sheet.save(QString::fromLocal8Bit(argv[3]), "PNG"))
        return 1;
    std::printf("%d wallpapers written to %s (%s)\n", count, qPrintable(out.path()), qPrintable(served.path()));
    return 0;
}
