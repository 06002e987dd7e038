#include "tests/support/FakeHousehold.h"

#include "core/Clock.h"

#include <algorithm>

namespace Test {

QPoint FakeHousehold::slotPos(int slot, bool* ok)
{
    if (ok)
        *ok = positions.contains(slot);
    return positions.value(slot);
}

int FakeHousehold::addCare(int slot, int delta)
{
    careAdded.append({slot, delta});
    const int count = std::max(0, careCounts.value(slot, 0) + delta);
    careCounts.insert(slot, count);
    return count;
}

QDateTime FakeHousehold::growthStart(const QString& plant, bool seedWhenMissing)
{
    if (!growthStarts.contains(plant) && seedWhenMissing)
        growthStarts.insert(plant, Core::Clock::now());
    return growthStarts.value(plant);
}

Desktop::FertilizeQuota FakeHousehold::fertilizeQuota(const QString& plant, const QDateTime&)
{
    Desktop::FertilizeQuota quota;
    quota.usesLeft = std::max(0, 2 - int(fertilized.count(plant)));
    quota.waitHours = quota.usesLeft == 0 ? fertilizeWaitHours : 0;
    return quota;
}

bool FakeHousehold::castLine(int, const QString& lineKey, bool important)
{
    casts.append({lineKey, important});
    return important || !quiet;
}

QPoint FakeHousehold::homeAnchor(bool* ok)
{
    if (ok)
        *ok = anchor.has_value();
    return anchor.value_or(QPoint());
}

void FakeHousehold::setSlotInHome(int slot, bool in)
{
    if (in)
        inHome.insert(slot);
    else
        inHome.remove(slot);
}

bool FakeHousehold::showFamilyPortrait(int)
{
    ++portraitsAsked;
    return false;
}

} // namespace Test
