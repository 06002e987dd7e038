// Draws the launcher pictures of the built-in firework shows: a confetti cannon that stands beside
// the pet, and the two ground launchers of the full-screen shows. Each stands on its bottom edge;
// shells and confetti leave from the middle of its top edge.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor Ink(74, 46, 38);
const QColor Gold(255, 206, 84);
const QColor GoldDeep(214, 150, 40);
const QColor Red(226, 58, 62);
const QColor RedDeep(168, 34, 44);
const QColor Cream(255, 246, 222);

QPen inkPen(double width)
{
    return QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QLinearGradient across(double left, double right, const QColor& light, const QColor& dark)
{
    QLinearGradient shade(left, 0, right, 0);
    shade.setColorAt(0, dark);
    shade.setColorAt(0.35, light);
    shade.setColorAt(1, dark);
    return shade;
}

// A party cannon: a striped tube widening to its mouth, on a small gold foot.
QImage confettiCannon()
{
    QImage image = canvas(120, 240);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tube;
    tube.moveTo(42, 206);
    tube.lineTo(14, 22);
    tube.quadTo(60, 8, 106, 22);
    tube.lineTo(78, 206);
    tube.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(across(14, 106, QColor(255, 118, 132), RedDeep));
    p.drawPath(tube);
    p.save();
    p.setClipPath(tube);
    p.setBrush(across(14, 106, Cream, QColor(230, 214, 190)));
    for (int i = 0; i < 6; ++i) {
        QPainterPath stripe;
        const double y = 40 + i * 30;
        stripe.moveTo(0, y);
        stripe.lineTo(120, y - 26);
        stripe.lineTo(120, y - 12);
        stripe.lineTo(0, y + 14);
        stripe.closeSubpath();
        p.drawPath(stripe);
    }
    p.restore();
    p.setPen(inkPen(4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tube);
    // The mouth: a gold rim around a dark opening.
    p.setBrush(across(10, 110, Gold, GoldDeep));
    p.drawEllipse(QRectF(10, 8, 100, 28));
    p.setBrush(QColor(96, 40, 48));
    p.drawEllipse(QRectF(24, 14, 72, 16));
    // The foot.
    p.setBrush(across(30, 90, Gold, GoldDeep));
    p.drawRoundedRect(QRectF(30, 200, 60, 34), 10, 10);
    p.setPen(inkPen(3));
    p.drawLine(QPointF(38, 216), QPointF(82, 216));
    return image;
}

// A mortar tube wrapped in red paper with a gold band, standing in a wooden crate.
QImage goldenWillow()
{
    QImage image = canvas(160, 120);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(inkPen(4));
    p.setBrush(across(50, 110, QColor(255, 104, 96), RedDeep));
    p.drawRoundedRect(QRectF(50, 8, 60, 84), 8, 8);
    p.setBrush(across(50, 110, Gold, GoldDeep));
    p.drawRect(QRectF(50, 40, 60, 16));
    p.setBrush(QColor(80, 34, 36));
    p.drawEllipse(QRectF(56, 4, 48, 12));
    p.setBrush(across(8, 152, QColor(214, 156, 98), QColor(150, 96, 56)));
    p.drawRoundedRect(QRectF(8, 74, 144, 42), 8, 8);
    p.setPen(inkPen(3));
    for (const double x : {44.0, 80.0, 116.0})
        p.drawLine(QPointF(x, 80), QPointF(x, 110));
    return image;
}

// A cake of six tubes in a red box with a gold ribbon, their openings on top.
QImage chrysanthemum()
{
    QImage image = canvas(220, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(inkPen(4));
    for (int i = 0; i < 6; ++i) {
        const double x = 20 + i * 31;
        p.setBrush(across(x, x + 26, Cream, QColor(222, 200, 170)));
        p.drawRoundedRect(QRectF(x, 6, 26, 40), 5, 5);
        p.setBrush(QColor(88, 40, 40));
        p.drawEllipse(QRectF(x + 3, 4, 20, 8));
    }
    p.setBrush(across(6, 214, QColor(240, 84, 84), RedDeep));
    p.drawRoundedRect(QRectF(6, 34, 208, 58), 10, 10);
    p.setBrush(across(6, 214, Gold, GoldDeep));
    p.drawRect(QRectF(6, 54, 208, 14));
    p.setBrush(Gold);
    p.drawEllipse(QPointF(110, 61), 13, 13);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const std::pair<const char*, QImage> pictures[] = {
        {"confetti_cannon.png", confettiCannon()}, {"golden_willow.png", goldenWillow()}, {"chrysanthemum.png", chrysanthemum()}};
    for (const auto& [name, picture] : pictures) {
        if (!picture.save(out.filePath(QString::fromLatin1(name)))) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
