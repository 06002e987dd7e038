#include "ui/DownloadPoster.h"

#include "core/Texts.h"
#include "ui/PosterLook.h"
#include "ui/QrCode.h"
#include "ui/UiTexts.h"

#include <QFontMetrics>
#include <QPainter>

QImage paintDownloadPoster(const QString& link, int width, int height)
{
    const int w = 2 * width, h = 2 * height;
    QImage image = PosterLook::canvas(w, h);
    QPainter p(&image);
    PosterLook::prepare(p);
    PosterLook::drawLogo(p, w, 140, 280);

    const QFont nameFont = PosterLook::font(64, true);
    PosterLook::drawBandText(p, QRectF(0, 500, w, QFontMetrics(nameFont).height()),
                             QString::fromUtf8(Texts::AppName), nameFont, QColor(0x5a3e3e));

    p.setFont(PosterLook::font(34));
    p.setPen(QColor(0x8a7a7a));
    p.drawText(QRect(96, 680, w - 192, 220), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromUtf8(Texts::DownloadPosterDescription));

    const QImage qr = makeQrImage(link, 360, 4);
    if (link.isEmpty()) {
        PosterLook::drawNoLinkNotice(p, w, h - 120);
    } else if (!qr.isNull()) {
        const int qrX = (w - 360) / 2;
        PosterLook::drawQrCard(p, QRectF(qrX - 20, 960, 400, 400), 36);
        p.drawImage(qrX, 980, qr);
        PosterLook::drawQrCaption(p, w, 1372);
    }
    p.end();
    return image;
}
