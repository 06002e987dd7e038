#pragma once

#include <QImage>
#include <QString>

// A square QR code picture of `text`, exactly size x size pixels (ARGB32), with a light border of
// `margin` modules. Null for an empty text, a size below 1, or a text too long for any QR symbol.
QImage makeQrImage(const QString& text, int size, int margin);
