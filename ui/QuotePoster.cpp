#include "ui/QuotePoster.h"

#include "core/Texts.h"
#include "ui/PosterLook.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int QuoteFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int LargestQuotePx = 64;
constexpr int SmallestQuotePx = 40;
const QChar Ellipsis(0x2026);

bool fits(const QFontMetrics& fm, const QRect& box, const QString& text)
{
    return fm.boundingRect(box, QuoteFlags, text).height() <= box.height();
}

} // namespace

QuoteFit fitQuote(const QString& quote, const QRect& box)
{
    int px = LargestQuotePx;
    while (!fits(QFontMetrics(PosterLook::font(px)), box, quote) && px > SmallestQuotePx)
        px -= 4;
    const QFontMetrics fm(PosterLook::font(px));
    if (fits(fm, box, quote))
        return {px, quote};

    // The longest prefix (at least 2 characters) that fits with "…" appended. Wrapped height
    // only grows with the prefix, so a binary search finds what dropping one character at a time
    // would, in log(n) layouts rather than n.
    int fitting = 2;
    int lo = 3, hi = quote.size() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(fm, box, quote.left(mid) + Ellipsis)) {
            fitting = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return {px, quote.left(fitting) + Ellipsis};
}

QImage paintQuotePoster(const QString& quote, const QString& tag, const QString& link, int width, int height)
{
    const int w = 2 * width, h = 2 * height;
    QImage image = PosterLook::canvas(w, h);
    QPainter p(&image);
    PosterLook::prepare(p);
    PosterLook::drawLogo(p, w, 60, 80);
    PosterLook::drawBandText(p, QRectF(0, 140, w, 52), QString::fromUtf8(Texts::QuotePosterHeading),
                             PosterLook::font(40, true), QColor(0x5a3e3e));

    if (!tag.isEmpty()) {
        const QFont f = PosterLook::font(28);
        const int pillWidth = QFontMetrics(f).horizontalAdvance(tag) + 52;
        const QRect pill((w - pillWidth) / 2, 224, pillWidth, 48);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xfde8ec));
        p.drawRoundedRect(pill, 24, 24);
        p.setFont(f);
        p.setPen(QColor(0xc0392b));
        p.drawText(pill, Qt::AlignCenter, tag);
    }

    const QRect box(112, 350, w - 224, 660);
    const QuoteFit fit = fitQuote(quote, box);
    p.setFont(PosterLook::font(fit.pixelSize));
    p.setPen(QColor(0x5a3a3a));
    p.drawText(box, QuoteFlags, fit.text);

    if (link.isEmpty())
        PosterLook::drawNoLinkNotice(p, w, h - 120);
    else
        PosterLook::drawLinkCode(p, w, link, QRectF(360, 1144, 240, 240), 24, 200, 1408);
    p.end();
    return image;
}
