#pragma once

#include <QString>
#include <QVector>

#include <array>

class QRandomGenerator;

// The rules of the 2048 board, free of widgets: 16 cells in row-major order (row 0 at the top),
// 0 for empty; directions 0 up, 1 down, 2 left, 3 right.
namespace Game2048 {

using Cells = std::array<int, 16>;
using Line = std::array<int, 4>;

constexpr int Up = 0, Down = 1, Left = 2, Right = 3;
constexpr int Levels = 8;

// One step of the move animation.
struct TileAnim
{
    int from = 0;
    int to = 0;
    int value = 0;
    int kind = 0;   // 0 slide, 1 merge pop, 2 new-tile pop
};
constexpr int Slide = 0, MergePop = 1, NewPop = 2;

// One line slid towards position 0: each tile merges at most once, pairs forming from that edge.
struct LineMerge
{
    Line values{};
    Line firstSource{-1, -1, -1, -1};
    Line secondSource{-1, -1, -1, -1};   // -1 when the tile did not merge
    int gained = 0;
};
LineMerge mergeLine(const Line& line);

// The cell of position k (0 at the edge the tiles slide to) of line 0..3 along `direction`.
int cellIndex(int direction, int line, int k);

// Slides the whole board; false (cells and steps untouched) when nothing moved.
bool slide(Cells& cells, int direction, int& gained, QVector<TileAnim>* anims);
// Puts a 2 (a 4 one time in ten) into a random empty cell; its index, or -1 on a full board.
int spawnTile(Cells& cells, QRandomGenerator& rng, QVector<TileAnim>* anims);
bool canMove(const Cells& cells);
int maxTile(const Cells& cells);
// 64 << n, n kept within 0..7.
int targetForLevel(int n);
// "v0,v1,...,v15 ".
QString boardText(const Cells& cells);

} // namespace Game2048
