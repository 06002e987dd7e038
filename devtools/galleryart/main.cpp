// Draws the two demo gallery items, each as line art (ink on white) and in colour (the same ink
// over filled shapes): a cat waiting for the moon, and a spring flower.
//   mossbell_galleryart OUTPUT_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

constexpr int Side = 256;
const QColor Ink(58, 58, 58);

struct Shape
{
    QPainterPath path;
    QColor fill;
};

QList<Shape> moonCat()
{
    QPainterPath moon;
    moon.addEllipse(QPointF(200, 52), 30, 30);
    QPainterPath bite;
    bite.addEllipse(QPointF(214, 42), 26, 26);
    QPainterPath head;
    head.addEllipse(QPointF(128, 150), 70, 62);
    QPainterPath ears;
    ears.moveTo(72, 118);
    ears.lineTo(84, 62);
    ears.lineTo(112, 96);
    ears.closeSubpath();
    ears.moveTo(184, 118);
    ears.lineTo(172, 62);
    ears.lineTo(144, 96);
    ears.closeSubpath();
    QPainterPath eyes;
    eyes.addEllipse(QPointF(104, 144), 8, 10);
    eyes.addEllipse(QPointF(152, 144), 8, 10);
    QPainterPath nose;
    nose.moveTo(120, 172);
    nose.lineTo(136, 172);
    nose.lineTo(128, 182);
    nose.closeSubpath();
    return {{moon.subtracted(bite), QColor(250, 214, 98)},
            {ears.united(head), QColor(242, 166, 90)},
            {eyes, Ink},
            {nose, QColor(232, 120, 130)}};
}

QList<Shape> springBloom()
{
    QPainterPath stem;
    stem.addRect(124, 118, 8, 112);
    QPainterPath leaf;
    leaf.addEllipse(QPointF(96, 196), 30, 12);
    leaf.addEllipse(QPointF(160, 176), 30, 12);
    QPainterPath petals;
    for (int i = 0; i < 5; ++i) {
        QTransform turn;
        turn.translate(128, 96);
        turn.rotate(i * 72.0);
        QPainterPath petal;
        petal.addEllipse(QPointF(0, -34), 20, 30);
        petals = petals.united(turn.map(petal));
    }
    QPainterPath heart;
    heart.addEllipse(QPointF(128, 96), 14, 14);
    return {{stem, QColor(90, 158, 75)},
            {leaf, QColor(120, 186, 96)},
            {petals, QColor(242, 139, 176)},
            {heart, QColor(252, 208, 90)}};
}

bool draw(const QString& path, const QList<Shape>& shapes, bool color)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(color ? QColor(253, 246, 232) : Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const Shape& shape : shapes) {
        p.setBrush(color ? QBrush(shape.fill) : Qt::NoBrush);
        p.drawPath(shape.path);
    }
    p.end();
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mossbell_galleryart OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const QList<std::pair<QString, QList<Shape>>> items{{QStringLiteral("moon_cat"), moonCat()},
                                                        {QStringLiteral("spring_bloom"), springBloom()}};
    for (const auto& [id, shapes] : items) {
        for (const bool color : {false, true}) {
            const QString path = out + QLatin1Char('/') + id + (color ? QStringLiteral("_color.png") : QStringLiteral("_lineart.png"));
            if (!draw(path, shapes, color)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
