// Small counters and marks around feeding and play: meals per food, the great favourite, free
// portions, feed coupons, toy plays, growth-bonus marks and the reunion day. None is signed.
#include "core/ConfigManager.h"

#include "core/Clock.h"
#include "core/CountList.h"
#include "core/DailyCounters.h"

namespace Core {

namespace {
constexpr int kFreePortionsPerDay = 3;
constexpr int kFavoriteMeals = 3;
constexpr int kFavoriteMinTier = 3;
} // namespace

int ConfigManager::feedCount(const QString& foodId) const
{
    if (foodId.isEmpty())
        return 0;
    return CountList::countOf(read(Keys::feedCounts), foodId);
}

void ConfigManager::recordFeeding(const QString& foodId, int tier)
{
    if (foodId.isEmpty())
        return;
    const int count = feedCount(foodId) + 1;
    QStringList list = read(Keys::feedCounts);
    const int index = CountList::indexOf(list, foodId);
    if (index >= 0)
        list[index] = CountList::entry(foodId, count);
    else
        list.append(CountList::entry(foodId, count));
    write(Keys::feedCounts, list);
    if (tier >= kFavoriteMinTier && count >= kFavoriteMeals && read(Keys::greatFavoriteFood).isEmpty())
        write(Keys::greatFavoriteFood, foodId);
    syncSettings();
}

int ConfigManager::freeFeedCountToday(const QString& foodId) const
{
    if (!holdsToday(Keys::freeFeedDate.name()))
        return 0;
    return CountList::countOf(read(Keys::freeFeedCounts), foodId);
}

bool ConfigManager::useFreeFeed(const QString& foodId)
{
    startDayIfNew(Keys::freeFeedDate.name(), Keys::freeFeedCounts.name(), QStringList());
    QStringList list = read(Keys::freeFeedCounts);
    const int index = CountList::indexOf(list, foodId);
    if (index >= 0) {
        const int used = CountList::value(list.at(index));
        if (used >= kFreePortionsPerDay)
            return false;
        list[index] = CountList::entry(foodId, used + 1);
    } else {
        list.append(CountList::entry(foodId, 1));
    }
    write(Keys::freeFeedCounts, list);
    return true;
}

void ConfigManager::addFeedCoupons(int n)
{
    if (n <= 0)
        return;
    write(Keys::feedCoupons, read(Keys::feedCoupons) + n);
    syncSettings();
}

bool ConfigManager::useFeedCoupon()
{
    const int held = read(Keys::feedCoupons);
    if (held < 1)
        return false;
    write(Keys::feedCoupons, held - 1);
    syncSettings();
    return true;
}

bool ConfigManager::unlimitedFeed() const
{
    return read(Keys::unlimitedFeed) == 1;
}

int ConfigManager::toyPlayCountToday() const
{
    return m_daily->count(Keys::toyPlays);
}

void ConfigManager::recordToyPlay()
{
    m_daily->add(Keys::toyPlays, 1);
}

void ConfigManager::setRollsSinceCoupon(int n)
{
    write(Keys::rollsSinceCoupon, n >= 1 ? n : 0);
    syncSettings();
}

bool ConfigManager::reunionPointsDate() const
{
    return !holdsToday(Keys::reunionPointsDate.name());
}

void ConfigManager::setReunionPointsDate()
{
    write(Keys::reunionPointsDate, Clock::today());
}

} // namespace Core
