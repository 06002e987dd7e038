#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "companion/DailyContentLibrary.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "effects/CelebrationOverlay.h"
#include "pets/CompanionHub.h"
#include "pets/PetNaps.h"
#include "pets/PetsTexts.h"

#include <QTimer>

#include <algorithm>
#include <iterator>

namespace Desktop {

namespace {
constexpr int LineMs = 6000;
constexpr int ReunionPoints = 25;
constexpr int AnniversaryDays = 7;
constexpr int AnniversaryCost = 300;
constexpr int AnniversaryBubbleDelayMs = 600;
constexpr int BonusBubbleDelayMs = 400;
constexpr int CouponBubbleDelayMs = 1200;
constexpr int RollsPerCoupon = 5;
constexpr int CouponChance = 15;
constexpr int QuestionMs = 30000;
constexpr int QuoteMinMs = 10000;
constexpr int QuoteMaxMs = 40000;
constexpr int QuoteMsPerChar = 300;
const QString NeedLow = QStringLiteral("need.low");
const QString AnniversaryId = QStringLiteral("gallery_anniversary");

template <std::size_t N>
QStringList lineList(const char* const (&lines)[N])
{
    QStringList list;
    for (const char* line : lines)
        list.append(QString::fromUtf8(line));
    return list;
}

// The next daily text comes 2 to 7 days after today.
QDate nextFunDate(const QDate& today)
{
    return today.addDays(2 + Core::Random::uniform(0, 5));
}

// Daily text categories by time of day, with their weights.
struct WeightedCategory
{
    int category;
    int weight;
};
using C = DailyContentLibrary::Category;
const QVector<WeightedCategory> MorningCategories{{C::CatMotive, 4}, {C::CatHumor, 2}, {C::CatHeal, 1},
                                                  {C::CatTrivia, 1}, {C::CatHealth, 1}, {C::CatProverb, 1}};
const QVector<WeightedCategory> DayCategories{{C::CatHumor, 4}, {C::CatMotive, 1}, {C::CatTrivia, 1},
                                              {C::CatHealth, 1}, {C::CatHeal, 1}, {C::CatProverb, 1}};
const QVector<WeightedCategory> NightCategories{{C::CatHeal, 4}, {C::CatHumor, 2}, {C::CatMotive, 1},
                                                {C::CatTrivia, 1}, {C::CatHealth, 1}, {C::CatProverb, 1}};
} // namespace

QString CharacterWidget::pickLine(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : lines.at(Core::Random::uniform(0, int(lines.size()) - 1));
}

void CharacterWidget::showCareLine(const QStringList& lines, int number)
{
    showQuoteBubble(pickLine(lines).replace(QLatin1String("%1"), QString::number(number)), LineMs);
}

// ---- Begging

bool CharacterWidget::mayBeg() const
{
    if (m_hotkeyHidden || m_fullscreenHidden || m_naps->tiredNap() || m_runState != RunState::None || m_wanderStepsLeft > 0)
        return false;
    return isVisible() || m_atHome;
}

// A scene that owns the animation keeps it; the line is still said.
void CharacterWidget::playBegAction(bool needsArt)
{
    if (m_sceneBusy || !m_anim)
        return;
    if (needsArt && !hasActionArt(PetAction::InteractClick))
        return;
    m_anim->stop();
    playAction(PetAction::InteractClick, 0);
}

void CharacterWidget::onLowNeed(const QString& dimId)
{
    if (!mayBeg() || !m_config)
        return;
    QString line;
    for (const NeedSpec& need : m_config->needs()) {
        if (need.id == dimId) {
            line = need.lowLine;
            break;
        }
    }
    if (line.isEmpty() || !tryCast(NeedLow, false))
        return;
    playBegAction(true);
    showQuoteBubble(line, LineMs);
}

void CharacterWidget::onLowNeedBegged(int needType)
{
    if (!mayBeg() || !tryCast(NeedLow, false))
        return;
    const char* line = needType == 0 ? Texts::PetBegSatiety : needType == 1 ? Texts::PetBegEnergy : Texts::PetBegMood;
    playBegAction(false);
    showQuoteBubble(QString::fromUtf8(line), LineMs);
}

void CharacterWidget::onLowNeedMany(const QString& dimId, int count)
{
    if (!mayBeg() || !m_config)
        return;
    QString line;
    for (const NeedSpec& need : m_config->needs()) {
        if (need.id == dimId) {
            line = need.lowLineMany.isEmpty() ? need.lowLine : QString(need.lowLineMany).replace(QLatin1String("%1"), QString::number(count));
            break;
        }
    }
    if (line.isEmpty())
        return;
    logInfo(LogCategory::Widget, QStringLiteral("need.low merged: dim=%1 count=%2").arg(dimId).arg(count));
    if (!tryCast(NeedLow, false))
        return;
    playBegAction(true);
    showQuoteBubble(line, LineMs);
}

// ---- Late night and reunion

void CharacterWidget::checkLateNight()
{
    const int hour = Core::Clock::now().time().hour();
    if (hour < 1 || hour > 4 || m_hotkeyHidden || m_fullscreenHidden || !(isVisible() || m_atHome))
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (!config->lateNightCareDue())
        return;
    config->setLateNightDate();
    showQuoteBubble(pickLine(lineList(Texts::PetLateNightLines)), LineMs);
}

void CharacterWidget::checkReunion()
{
    if (m_fullscreenHidden)
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (config->reunionDue()) {
        config->setReunionDate();
        showQuoteBubble(pickLine(lineList(Texts::PetReunionLines)), LineMs);
        if (config->reunionPointsDate()) {
            config->setReunionPointsDate();
            config->awardInteractionPoints(ReunionPoints);
        }
    }
    config->setCareInteractionLastDate();
}

// ---- The daily routine: anniversary, growth bonus and the daily text

void CharacterWidget::checkAnniversary()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate first = config->firstRunDate();
    if (!first.isValid() || first.daysTo(Core::Clock::today()) + 1 < AnniversaryDays)
        return;
    if (config->unlockedGalleryIds().contains(AnniversaryId))
        return;
    CompanionHub* hub = CompanionHub::instance();
    if (config->spendPoints(AnniversaryCost)) {
        if (!config->unlockGalleryItem(AnniversaryId, 0, QDate())) {
            // The points paid for the picture go back: nothing was unlocked for them.
            hub->setPointsToastMuted(true);
            config->adjustPoints(AnniversaryCost);
            hub->setPointsToastMuted(false);
            logWarning(LogCategory::Widget, QStringLiteral("anniversary: unlock failed, %1 points given back").arg(AnniversaryCost));
            return;
        }
        hub->showFamilyPortrait(0);
        CelebrationOverlay::showCelebration();
        if (isVisible()) {
            QTimer::singleShot(AnniversaryBubbleDelayMs, this, [this] {
                if (isVisible())
                    showBubble(QString::fromUtf8(Texts::PetAnniversaryCelebrated));
            });
        }
        return;
    }
    if (m_anniversaryHintShown)
        return;
    m_anniversaryHintShown = true;
    if (isVisible()) {
        const int missing = std::max(0, AnniversaryCost - config->pointsBalance());
        showBubble(QString::fromUtf8(Texts::PetAnniversaryShort).arg(missing));
    }
}

void CharacterWidget::rollGrowthBonus()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    const QDate last = config->lastBonusRewardDate();
    if (!last.isValid()) {
        config->setLastBonusRewardDate(today);
        return;
    }
    if (last.daysTo(today) < 2)
        return;
    const int amount = 5 * (5 + Core::Random::uniform(0, 10));
    CompanionHub* hub = CompanionHub::instance();
    hub->setPointsToastMuted(true);
    config->adjustPoints(amount);
    hub->setPointsToastMuted(false);
    config->setLastBonusRewardDate(today);

    const int rolls = config->rollsSinceCoupon() + 1;
    const bool coupon = rolls >= RollsPerCoupon || Core::Random::uniform(0, 99) < CouponChance;
    if (coupon) {
        config->addFeedCoupons(1);
        config->setRollsSinceCoupon(0);
    } else {
        config->setRollsSinceCoupon(rolls);
    }
    if (!isVisible())
        return;
    showPointsToast(amount, config->pointsBalance());
    QTimer::singleShot(BonusBubbleDelayMs, this, [this, amount] {
        if (isVisible())
            showBubble(QString::fromUtf8(Texts::PetGrowthBonus).arg(amount));
    });
    if (coupon) {
        QTimer::singleShot(CouponBubbleDelayMs, this, [this] {
            if (isVisible())
                showBubble(QString::fromUtf8(Texts::PetGrowthCoupon));
        });
    }
}

void CharacterWidget::runDailyFun()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    const QDate next = config->funNextDate();
    if (!next.isValid()) {
        config->setFunNextDate(nextFunDate(today));
        return;
    }
    if (next > today)
        return;
    DailyContentItem item;
    const int avoid = config->funLastIndex();
    if (!DailyContentLibrary::pickFromCategory(pickDailyCategory(), item, avoid)
        && !DailyContentLibrary::pickAny(item, avoid))
        return;
    logInfo(LogCategory::Fun, QStringLiteral("daily fired: %1 index=%2")
                                  .arg(DailyContentLibrary::categoryName(item.category)).arg(item.index));
    showDailyItem(item);
    config->setFunLastIndex(item.index);
    const QDate scheduled = nextFunDate(today);
    config->setFunNextDate(scheduled);
    logInfo(LogCategory::Fun, QStringLiteral("next scheduled: ") + scheduled.toString(Qt::ISODate));
}

int CharacterWidget::pickDailyCategory() const
{
    const int hour = Core::Clock::now().time().hour();
    const QVector<WeightedCategory>& row = hour >= 6 && hour <= 10 ? MorningCategories
                                           : hour >= 11 && hour <= 18 ? DayCategories
                                                                      : NightCategories;
    int total = 0;
    for (const WeightedCategory& entry : row)
        total += entry.weight;
    int r = Core::Random::uniform(0, total - 1);
    for (const WeightedCategory& entry : row) {
        if (entry.weight > r)
            return entry.category;
        r -= entry.weight;
    }
    return row.last().category;
}

void CharacterWidget::showDailyItem(const DailyContentItem& item)
{
    playAction(PetAction::CommandYes, 0);
    const bool riddle = item.category == DailyContentLibrary::CatRiddle;
    logInfo(LogCategory::Fun, QStringLiteral("show: %1 [%2]%3")
                                  .arg(DailyContentLibrary::categoryName(item.category), item.text.left(30),
                                       riddle ? QStringLiteral(" -> ") + item.answer.left(12) : QString()));
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString name = hasSlot() ? CompanionHub::instance()->slotName(m_slotId, config->petName()) : config->petName();
    const QString prefix = name.isEmpty() ? QString() : name + QStringLiteral(": ");
    if (riddle) {
        setOpenRiddle(item.text, item.answer, prefix);
        ensureRiddleCard();
        return;
    }
    if (item.category == DailyContentLibrary::CatAsk) {
        const QString text = prefix + item.text + QString::fromUtf8(Texts::PetQuestionInvite);
        showQuoteBubble(text, QuestionMs, QString(), text, item.category);
        return;
    }
    QString text = prefix + item.text;
    if (!item.answer.isEmpty())
        text += QString::fromUtf8(Texts::PetQuoteAuthor) + item.answer;
    const int duration = std::max(QuoteMinMs, std::min(QuoteMaxMs, QuoteMsPerChar * int(item.text.size())));
    showQuoteBubble(text, duration, QString(), item.category == DailyContentLibrary::CatHumor ? QString() : text,
                    item.category);
}

// ---- The new program version

void CharacterWidget::notifyUpdated(const QString& version)
{
    if (version.isEmpty() || !hasSlot())
        return;
    if (CompanionHub::instance()->castLine(m_slotId, QStringLiteral("asset.updated"), true))
        showBubble(QString::fromUtf8(Texts::PetUpdateFound).arg(version));
}

} // namespace Desktop
