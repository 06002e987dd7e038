#include "ui/SharePoster.h"

#include "ui/PosterLook.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int MaxRows = 8;

void drawRows(QPainter& p, const QList<QPair<QString, QString>>& rows)
{
    const int n = std::min(int(rows.size()), MaxRows);
    if (n == 0)
        return;
    const int rh = n <= 6 ? 32 : std::max(22, 218 / n);
    const QFont f = PosterLook::font(32);
    const QFontMetrics fm(f);
    p.setFont(f);
    const QPen connector(QColor(0xeedce3), 2, Qt::DashLine);
    for (int i = 0; i < n; ++i) {
        const int y = 544 + i * 2 * rh;
        p.setPen(QColor(0x6a5a5a));
        p.drawText(QRect(96, y, 360, 2 * rh), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(rows.at(i).first, Qt::ElideRight, 360));
        p.setPen(connector);
        p.drawLine(464, y + rh, 496, y + rh);
        p.setPen(QColor(0x5a3e3e));
        p.drawText(QRect(504, y, 360, 2 * rh), Qt::AlignRight | Qt::AlignVCenter,
                   fm.elidedText(rows.at(i).second, Qt::ElideRight, 360));
    }
}

void drawFooter(QPainter& p, const QString& footer, bool hasLink, int h)
{
    const QFont f = PosterLook::font(28);
    const QFontMetrics fm(f);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const int wrapped = fm.boundingRect(QRect(80, 0, 800, 2000), flags, footer).height();
    const int footerHeight = std::min(wrapped, 2 * fm.height());
    const QRect box(80, hasLink ? 1068 - footerHeight : h - 112, 800, footerHeight);
    p.save();
    p.setClipRect(box);
    p.setFont(f);
    p.setPen(QColor(0x9a8a8a));
    p.drawText(box, flags, footer);
    p.restore();
}

} // namespace

QImage paintSharePoster(const PosterSpec& spec, const QString& link, int width, int height)
{
    const int w = 2 * width, h = 2 * height;
    QImage image = PosterLook::canvas(w, h);
    QPainter p(&image);
    PosterLook::prepare(p);
    PosterLook::drawLogo(p, w, 68, 80);

    PosterLook::drawBandText(p, QRectF(0, 168, w, 60), spec.title, PosterLook::font(44, true), QColor(0x5a3e3e));
    PosterLook::drawBandText(p, QRectF(0, 252, w, 180), spec.bigValue, PosterLook::font(128, true),
                             QColor(0xec6684));
    PosterLook::drawBandText(p, QRectF(0, 448, w, 44), spec.bigLabel, PosterLook::font(30), QColor(0x8a7a7a));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xffb5c0));
    p.drawRoundedRect(QRectF(424, 516, 112, 6), 3, 3);

    drawRows(p, spec.rows);
    drawFooter(p, spec.footer, !link.isEmpty(), h);

    if (!link.isEmpty())
        PosterLook::drawLinkCode(p, w, link, QRectF(340, 1100, 280, 280), 24, 240, 1392);
    p.end();
    return image;
}
