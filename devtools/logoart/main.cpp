// Draws the program's logo: a round chestnut with a leafy sprig, a face and blushing cheeks,
// on a transparent 512 x 512 canvas.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

constexpr int Side = 512;

QPainterPath chestnutBody()
{
    // A chestnut: broad round bottom, rising to a soft point at the top.
    QPainterPath body;
    body.moveTo(256, 92);
    body.cubicTo(330, 104, 440, 190, 446, 302);
    body.cubicTo(452, 404, 366, 466, 256, 466);
    body.cubicTo(146, 466, 60, 404, 66, 302);
    body.cubicTo(72, 190, 182, 104, 256, 92);
    body.closeSubpath();
    return body;
}

void drawBody(QPainter& p)
{
    const QPainterPath body = chestnutBody();

    // Soft drop shadow.
    p.save();
    p.translate(0, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 50, 30, 60));
    p.drawPath(body);
    p.restore();

    QRadialGradient shell(QPointF(210, 230), 300);
    shell.setColorAt(0.0, QColor("#c9814e"));
    shell.setColorAt(0.55, QColor("#a45a2e"));
    shell.setColorAt(1.0, QColor("#7a3e1d"));
    p.setPen(QPen(QColor("#5a2c14"), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(shell);
    p.drawPath(body);

    // The pale rough base every chestnut has.
    p.save();
    p.setClipPath(body);
    QLinearGradient base(0, 380, 0, 470);
    base.setColorAt(0, QColor("#f3d9b0"));
    base.setColorAt(1, QColor("#e2bd8a"));
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawEllipse(QRectF(40, 388, 432, 180));
    p.setBrush(QColor(160, 110, 60, 90));
    for (int i = 0; i < 18; ++i) {
        const qreal x = 110 + (i * 53) % 300;
        const qreal y = 410 + (i * 29) % 44;
        p.drawEllipse(QPointF(x, y), 3.5, 3.5);
    }
    p.restore();
    p.setPen(QPen(QColor("#5a2c14"), 10));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);

    // Gloss.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.save();
    p.translate(170, 190);
    p.rotate(-32);
    p.drawEllipse(QRectF(-52, -22, 104, 44));
    p.restore();
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawEllipse(QPointF(236, 150), 10, 10);
}

void drawSprig(QPainter& p)
{
    p.setPen(QPen(QColor("#6b3a1c"), 12, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stem;
    stem.moveTo(256, 100);
    stem.cubicTo(256, 80, 262, 62, 276, 48);
    p.drawPath(stem);

    QLinearGradient leafFill(280, 20, 380, 100);
    leafFill.setColorAt(0, QColor("#9fdc7c"));
    leafFill.setColorAt(1, QColor("#4f9e3f"));
    QPainterPath leaf;
    leaf.moveTo(276, 54);
    leaf.cubicTo(300, 10, 370, 6, 392, 30);
    leaf.cubicTo(370, 78, 312, 88, 276, 54);
    p.setPen(QPen(QColor("#3a7a2e"), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(leafFill);
    p.drawPath(leaf);
    p.setPen(QPen(QColor("#3a7a2e"), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(284, 52), QPointF(370, 32));
}

void drawFace(QPainter& p)
{
    // Eyes with highlights.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#2b1a12"));
    p.drawEllipse(QPointF(196, 300), 24, 28);
    p.drawEllipse(QPointF(316, 300), 24, 28);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(205, 290), 9, 9);
    p.drawEllipse(QPointF(325, 290), 9, 9);
    p.drawEllipse(QPointF(188, 312), 4, 4);
    p.drawEllipse(QPointF(308, 312), 4, 4);

    // Blush.
    p.setBrush(QColor(255, 140, 160, 150));
    p.drawEllipse(QPointF(150, 350), 30, 17);
    p.drawEllipse(QPointF(362, 350), 30, 17);

    // A small smile.
    p.setPen(QPen(QColor("#2b1a12"), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath smile;
    smile.moveTo(236, 342);
    smile.quadTo(246, 358, 256, 346);
    smile.quadTo(266, 358, 276, 342);
    p.drawPath(smile);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: mossbell_logoart OUTPUT.png\n");
        return 2;
    }
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBody(p);
    drawSprig(p);
    drawFace(p);
    p.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
