// Small counters and marks around feeding and play: meals per food, the great favourite, free
// portions, feed coupons, toy plays, growth-bonus marks and the reunion day. None is signed.
#include "core/ConfigManager.h"

#include "core/Clock.h"

namespace Core {

namespace {
const QString kFeedCounts = QStringLiteral("Feed/FeedCounts");
const QString kGreatFavorite = QStringLiteral("Feed/GreatFavorite");
const QString kFreeDate = QStringLiteral("Feed/FreeDate");
const QString kFreeCounts = QStringLiteral("Feed/FreeCounts");
const QString kCoupons = QStringLiteral("Feed/Coupons");
const QString kPlayDate = QStringLiteral("Toy/PlayDate");
const QString kPlayCount = QStringLiteral("Toy/PlayCount");
const QString kBonusDate = QStringLiteral("Growth/LastBonusRewardDate");
const QString kRollsSinceCoupon = QStringLiteral("Growth/RollsSinceCoupon");
const QString kReunionDate = QStringLiteral("Reunion/PointsDate");

constexpr int kFreePortionsPerDay = 3;
constexpr int kFavoriteMeals = 3;
constexpr int kFavoriteMinTier = 3;
} // namespace

int ConfigManager::feedCount(const QString& foodId) const
{
    if (foodId.isEmpty())
        return 0;
    const QStringList list = m_settings->value(kFeedCounts).toStringList();
    const int index = countListIndex(list, foodId);
    return index < 0 ? 0 : countListValue(list.at(index));
}

void ConfigManager::recordFeeding(const QString& foodId, int tier)
{
    if (foodId.isEmpty())
        return;
    const int count = feedCount(foodId) + 1;
    QStringList list = m_settings->value(kFeedCounts).toStringList();
    const int index = countListIndex(list, foodId);
    if (index >= 0)
        list[index] = countListEntry(foodId, count);
    else
        list.append(countListEntry(foodId, count));
    m_settings->setValue(kFeedCounts, list);
    if (tier >= kFavoriteMinTier && count >= kFavoriteMeals && greatFavoriteFood().isEmpty())
        m_settings->setValue(kGreatFavorite, foodId);
    m_settings->sync();
}

QString ConfigManager::greatFavoriteFood() const
{
    return m_settings->value(kGreatFavorite).toString();
}

int ConfigManager::freeFeedCountToday(const QString& foodId) const
{
    if (!holdsToday(kFreeDate))
        return 0;
    const QStringList list = m_settings->value(kFreeCounts).toStringList();
    const int index = countListIndex(list, foodId);
    return index < 0 ? 0 : countListValue(list.at(index));
}

bool ConfigManager::useFreeFeed(const QString& foodId)
{
    startDayIfNew(kFreeDate, kFreeCounts, QStringList());
    QStringList list = m_settings->value(kFreeCounts).toStringList();
    const int index = countListIndex(list, foodId);
    if (index >= 0) {
        const int used = countListValue(list.at(index));
        if (used >= kFreePortionsPerDay)
            return false;
        list[index] = countListEntry(foodId, used + 1);
    } else {
        list.append(countListEntry(foodId, 1));
    }
    m_settings->setValue(kFreeCounts, list);
    return true;
}

int ConfigManager::feedCoupons() const
{
    return m_settings->value(kCoupons, 0).toInt();
}

void ConfigManager::addFeedCoupons(int n)
{
    if (n <= 0)
        return;
    m_settings->setValue(kCoupons, feedCoupons() + n);
    m_settings->sync();
}

bool ConfigManager::useFeedCoupon()
{
    const int held = feedCoupons();
    if (held < 1)
        return false;
    m_settings->setValue(kCoupons, held - 1);
    m_settings->sync();
    return true;
}

bool ConfigManager::unlimitedFeed() const
{
    return m_settings->value(QStringLiteral("Debug/UnlimitedFeed"), 0).toInt() == 1;
}

int ConfigManager::toyPlayCountToday() const
{
    return dailyCount(kPlayCount, kPlayDate);
}

void ConfigManager::recordToyPlay()
{
    addDailyCount(kPlayCount, kPlayDate, 1);
}

QDate ConfigManager::lastBonusRewardDate() const
{
    return m_settings->value(kBonusDate).toDate();
}

void ConfigManager::setLastBonusRewardDate(const QDate& date)
{
    m_settings->setValue(kBonusDate, date);
    m_settings->sync();
}

int ConfigManager::rollsSinceCoupon() const
{
    return m_settings->value(kRollsSinceCoupon, 0).toInt();
}

void ConfigManager::setRollsSinceCoupon(int n)
{
    m_settings->setValue(kRollsSinceCoupon, n >= 1 ? n : 0);
    m_settings->sync();
}

bool ConfigManager::reunionPointsDate() const
{
    return !holdsToday(kReunionDate);
}

void ConfigManager::setReunionPointsDate()
{
    m_settings->setValue(kReunionDate, Clock::today());
}

} // namespace Core
