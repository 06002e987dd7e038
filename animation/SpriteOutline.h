#pragma once

#include <QImage>
#include <QRegion>

namespace Desktop {

// How a pet's window is cut where no compositor blends it. The X server shows the pixels inside as
// they are, so only pixels at least half opaque are inside: a fainter one would show dark.
//
// The outline is made of bands of `bandRows` screen rows, each beginning on a screen row that is a
// multiple of `bandRows`: the server repaints the desktop around a window that moves or changes its
// outline in rectangles times the bands of every window's outline there, and windows whose bands
// begin on the same rows share their bands. A band takes the columns half opaque in all its rows,
// so a band of one row is the plain half-opaque outline.
inline constexpr int OutlineBandRows = 2;

// The outline of a premultiplied ARGB `frame` whose top row lies on screen row `screenTop`; an
// empty region when nothing shows.
QRegion spriteOutline(const QImage& frame, int screenTop, int bandRows = OutlineBandRows);

} // namespace Desktop
