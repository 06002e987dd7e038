#include "ui/QrCode.h"

#include <QPainter>
#include <qrcodegen.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>

QImage makeQrImage(const QString& text, int size, int margin)
{
    if (text.isEmpty() || size < 1)
        return {};
    const QByteArray utf8 = text.toUtf8();
    // The encoder throws when the data exceeds a version-40 symbol; the painters leave the code
    // out of their picture for a null image, which is far better than ending the process.
    std::optional<qrcodegen::QrCode> qr;
    try {
        qr.emplace(qrcodegen::QrCode::encodeText(utf8.constData(), qrcodegen::QrCode::Ecc::MEDIUM));
    } catch (const std::length_error&) {
        return {};
    }

    margin = std::max(0, margin);
    const int n = qr->getSize();
    const int total = n + 2 * margin;
    const int module = std::max(1, size / std::max(1, total));
    const int side = module * total;

    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor dark(0, 0, 0, 255);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                if (qr->getModule(x, y))
                    p.fillRect((margin + x) * module, (margin + y) * module, module, module, dark);
            }
        }
    }
    if (side != size) {
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
    }
    return image;
}
