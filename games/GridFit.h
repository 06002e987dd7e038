#pragma once

#include <QSize>

// How an n x n grid of square buttons fits its host: the spacing and the cell side.
struct GridCells
{
    int spacing = 6;
    int cell = 0;
};

// n counts as at least 2; the spacing is 6 up to `wideSpacingUpTo` cells a side, 4 beyond; the cells
// share the host's smaller side (320 when the host has no size yet) and stay within minCell..maxCell.
GridCells fitGridCells(int n, const QSize& host, int wideSpacingUpTo, int minCell, int maxCell);
