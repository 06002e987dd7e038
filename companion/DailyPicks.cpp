// The picks: the only way the rest of the program takes texts out of the daily content library.
#include "companion/DailyContentLibrary.h"

#include <QRandomGenerator>

namespace DailyContentLibrary {

namespace {
// Uniform below n: one 32-bit word scaled, as w * n / 2^32.
int drawBelow(int n)
{
    const quint32 word = QRandomGenerator::global()->generate();
    return int((quint64(word) * quint64(n)) >> 32);
}
} // namespace

bool pick(const QList<DailyContentItem>& list, int category, DailyContentItem& out, int avoidIndex)
{
    QList<int> positions;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).category == category)
            positions.append(i);
    }
    if (positions.isEmpty())
        return false;
    const int n = positions.size();
    const int r = drawBelow(n);
    int chosen = positions.at(r);
    // The avoided candidate hands its turn to the next one.
    if (n >= 2 && chosen == avoidIndex)
        chosen = positions.at((r + 1) % n);
    out = list.at(chosen);
    out.index = chosen;
    return true;
}

bool pickFromCategory(int category, DailyContentItem& out, int avoidIndex)
{
    return pick(items(), category, out, avoidIndex);
}

bool pickJoke(DailyContentItem& out, int avoidIndex)
{
    return pickFromCategory(CatHumor, out, avoidIndex);
}

bool pickRiddle(DailyContentItem& out, int avoidIndex)
{
    return pickFromCategory(CatRiddle, out, avoidIndex);
}

bool pickAny(DailyContentItem& out, int avoidIndex)
{
    const QList<DailyContentItem>& list = items();
    if (list.isEmpty())
        return false;
    const int n = list.size();
    int r = drawBelow(n);
    if (n >= 2 && r == avoidIndex)
        r = (r + 1) % n;
    out = list.at(r);
    out.index = r;
    return true;
}

} // namespace DailyContentLibrary
