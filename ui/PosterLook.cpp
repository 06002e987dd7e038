#include "ui/PosterLook.h"

#include "ui/QrCode.h"
#include "ui/UiTexts.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace PosterLook {

QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Microsoft YaHei"));
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    prepare(p);
    QLinearGradient wash(0, 0, 0, h);
    wash.setColorAt(0.0, QColor(0xfff3f6));
    wash.setColorAt(0.35, QColor(0xffffff));
    p.fillRect(QRect(0, 0, w, h), wash);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xffb5c0));
    p.drawRoundedRect(QRectF(48, 40, w - 96, 12), 6, 6);
    return image;
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

void drawLogo(QPainter& p, int canvasWidth, int y, int side)
{
    static const QImage logo(QStringLiteral(":/icons/tray.png"));
    if (logo.isNull())
        return;
    const QImage fitted = logo.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage((canvasWidth - fitted.width()) / 2, y, fitted);
}

void drawQrCard(QPainter& p, const QRectF& rect, qreal radius)
{
    p.setPen(QPen(QColor(0xeedce3), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect, radius, radius);
}

namespace {
void drawFullWidthLine(QPainter& p, int canvasWidth, int y, const QString& text, const QFont& f, const QColor& c)
{
    drawBandText(p, QRectF(0, y, canvasWidth, QFontMetrics(f).height()), text, f, c);
}
} // namespace

void drawQrCaption(QPainter& p, int canvasWidth, int y, int pixelSize, const QColor& colour)
{
    drawFullWidthLine(p, canvasWidth, y, QString::fromUtf8(Texts::ShareQrCaption), font(pixelSize), colour);
}

void drawLinkCode(QPainter& p, int canvasWidth, const QString& link, const QRectF& card, qreal radius, int codeSize,
                  int captionY, int captionPixelSize, const QColor& captionColour)
{
    drawQrCard(p, card, radius);
    const QImage qr = makeQrImage(link, codeSize, 4);
    if (!qr.isNull())
        p.drawImage(QPointF(card.x() + (card.width() - qr.width()) / 2,
                            card.y() + (card.height() - qr.height()) / 2), qr);
    drawQrCaption(p, canvasWidth, captionY, captionPixelSize, captionColour);
}

void drawNoLinkNotice(QPainter& p, int canvasWidth, int y)
{
    drawFullWidthLine(p, canvasWidth, y, QString::fromUtf8(Texts::ShareNoLinkNotice), font(28), QColor(0x9a8a8a));
}

void drawBandText(QPainter& p, const QRectF& band, const QString& text, const QFont& f, const QColor& colour)
{
    p.setFont(f);
    p.setPen(colour);
    p.drawText(band, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace PosterLook
