#pragma once

#include <QImage>

// Reduces a sprite sheet to 256 colours (one of them fully transparent) so that the committed art stays small.
// Cartoon art with a few hues and soft edges survives this without visible change; no dithering, which would
// only make the files larger.
namespace Palette {
QImage quantize(const QImage& image);
}
