#pragma once

#include <QImage>
#include <QRect>

namespace Core {

// The smallest part of `within` (clipped to the picture) holding every pixel whose alpha is above
// `alphaAbove`; an empty rectangle when there is none. 32-bit and paletted pictures are read in
// place, others through one converted copy.
QRect visibleRect(const QImage& image, const QRect& within, int alphaAbove);

} // namespace Core
