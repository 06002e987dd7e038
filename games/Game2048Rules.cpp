#include "games/Game2048Rules.h"

#include <QRandomGenerator>

#include <algorithm>

namespace Game2048 {

LineMerge mergeLine(const Line& line)
{
    int values[4];
    int sources[4];
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        if (line[k] != 0) {
            values[count] = line[k];
            sources[count] = k;
            ++count;
        }
    }
    LineMerge merged;
    int out = 0;
    for (int i = 0; i < count; ++out) {
        if (i + 1 < count && values[i] == values[i + 1]) {
            merged.values[out] = 2 * values[i];
            merged.firstSource[out] = sources[i];
            merged.secondSource[out] = sources[i + 1];
            merged.gained += 2 * values[i];
            i += 2;
        } else {
            merged.values[out] = values[i];
            merged.firstSource[out] = sources[i];
            i += 1;
        }
    }
    return merged;
}

int cellIndex(int direction, int line, int k)
{
    switch (direction) {
    case Up:
        return k * 4 + line;
    case Down:
        return (3 - k) * 4 + line;
    case Left:
        return line * 4 + k;
    default:
        return line * 4 + 3 - k;
    }
}

bool slide(Cells& cells, int direction, int& gained, QVector<TileAnim>* anims)
{
    const Cells before = cells;
    QVector<TileAnim> steps;
    gained = 0;
    for (int line = 0; line < 4; ++line) {
        Line values;
        for (int k = 0; k < 4; ++k)
            values[k] = cells[cellIndex(direction, line, k)];
        const LineMerge merged = mergeLine(values);
        gained += merged.gained;
        for (int k = 0; k < 4; ++k) {
            const int to = cellIndex(direction, line, k);
            cells[to] = merged.values[k];
            if (merged.values[k] == 0)
                continue;
            const int first = cellIndex(direction, line, merged.firstSource[k]);
            if (merged.secondSource[k] < 0) {
                steps.append({first, to, merged.values[k], Slide});
            } else {
                const int half = merged.values[k] / 2;
                steps.append({first, to, half, Slide});
                steps.append({cellIndex(direction, line, merged.secondSource[k]), to, half, Slide});
                steps.append({to, to, merged.values[k], MergePop});
            }
        }
    }
    if (cells == before) {
        gained = 0;
        return false;
    }
    if (anims)
        *anims = steps;
    return true;
}

int spawnTile(Cells& cells, QRandomGenerator& rng, QVector<TileAnim>* anims)
{
    int empty[16];
    int count = 0;
    for (int i = 0; i < 16; ++i) {
        if (cells[i] == 0)
            empty[count++] = i;
    }
    if (count == 0)
        return -1;
    // Multiply-and-shift bounded draws.
    const int cell = empty[(quint64(rng.generate()) * quint64(count)) >> 32];
    const int value = ((quint64(rng.generate()) * 10u) >> 32) == 0 ? 4 : 2;
    cells[cell] = value;
    if (anims)
        anims->append({cell, cell, value, NewPop});
    return cell;
}

bool canMove(const Cells& cells)
{
    for (int i = 0; i < 16; ++i) {
        if (cells[i] == 0)
            return true;
        const int column = i % 4, row = i / 4;
        if (column + 1 < 4 && cells[i] == cells[i + 1])
            return true;
        if (row + 1 < 4 && cells[i] == cells[i + 4])
            return true;
    }
    return false;
}

int maxTile(const Cells& cells)
{
    return *std::max_element(cells.begin(), cells.end());
}

int targetForLevel(int n)
{
    return 64 << std::clamp(n, 0, Levels - 1);
}

QString boardText(const Cells& cells)
{
    QString text;
    for (int i = 0; i < 16; ++i)
        text += QString::number(cells[i]) + (i < 15 ? QStringLiteral(",") : QStringLiteral(" "));
    return text;
}

} // namespace Game2048
