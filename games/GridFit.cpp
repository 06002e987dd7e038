#include "games/GridFit.h"

#include <algorithm>

GridCells fitGridCells(int n, const QSize& host, int wideSpacingUpTo, int minCell, int maxCell)
{
    const int side = std::max(n, 2);
    GridCells fit;
    fit.spacing = side <= wideSpacingUpTo ? 6 : 4;
    const int available = (host.width() > 0 && host.height() > 0) ? std::min(host.width(), host.height()) : 320;
    fit.cell = std::clamp((available - (side - 1) * fit.spacing) / side, minCell, maxCell);
    return fit;
}
