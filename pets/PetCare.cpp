#include "pets/PetCare.h"

#include "animation/PetConfig.h"
#include "companion/DailyContentLibrary.h"
#include "core/Clock.h"
#include "core/ClockJump.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "effects/CelebrationOverlay.h"
#include "pets/PetHousehold.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"

#include <QTimer>
#include <QWidget>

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

const NeedSpec* findNeed(const PetConfig& config, const QString& dimId)
{
    for (const NeedSpec& need : config.needs()) {
        if (need.id == dimId)
            return &need;
    }
    return nullptr;
}

// The next daily text comes 2 to 7 days after today.
constexpr int LongestFunWaitDays = 7;

QDate nextFunDate(const QDate& today)
{
    return today.addDays(2 + Core::Random::uniform(0, LongestFunWaitDays - 2));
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

PetCare::PetCare(PetView& view, PetHousehold& household, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_household(household)
{
}

QString PetCare::pickLine(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : lines.at(Core::Random::uniform(0, int(lines.size()) - 1));
}

void PetCare::showCareLine(const QStringList& lines, int number)
{
    m_view.showQuote(pickLine(lines).replace(QLatin1String("%1"), QString::number(number)), LineMs);
}

bool PetCare::present() const
{
    return !m_view.hiddenByHotkey() && !m_view.hiddenForFullscreen() && (windowShown() || m_view.inNest());
}

bool PetCare::windowShown() const
{
    return m_view.petWindow()->isVisible();
}

// ---- Begging

bool PetCare::mayBeg() const
{
    return present() && !m_view.napping() && !m_view.moving();
}

// A scene that owns the animation keeps it; the line is still said.
void PetCare::playBegAction(bool needsArt)
{
    if (m_view.sceneBusy() || !m_view.hasCharacter())
        return;
    if (needsArt && !m_view.hasArt(PetAction::InteractClick))
        return;
    m_view.stopAction();
    m_view.play(PetAction::InteractClick);
}

void PetCare::onLowNeed(const QString& dimId)
{
    const PetConfig* config = m_view.petConfig();
    if (!mayBeg() || !config)
        return;
    const NeedSpec* need = findNeed(*config, dimId);
    const QString line = need ? need->lowLine : QString();
    if (line.isEmpty() || !m_view.castLine(NeedLow, false))
        return;
    playBegAction(true);
    m_view.showQuote(line, LineMs);
}

void PetCare::onLowNeedBegged(int needType)
{
    if (!mayBeg() || !m_view.castLine(NeedLow, false))
        return;
    const char* line = needType == 0 ? Texts::PetBegSatiety : needType == 1 ? Texts::PetBegEnergy : Texts::PetBegMood;
    playBegAction(false);
    m_view.showQuote(QString::fromUtf8(line), LineMs);
}

void PetCare::onLowNeedMany(const QString& dimId, int count)
{
    const PetConfig* config = m_view.petConfig();
    if (!mayBeg() || !config)
        return;
    const NeedSpec* need = findNeed(*config, dimId);
    QString line;
    if (need)
        line = need->lowLineMany.isEmpty() ? need->lowLine : QString(need->lowLineMany).replace(QLatin1String("%1"), QString::number(count));
    if (line.isEmpty())
        return;
    logInfo(LogCategory::Widget, QStringLiteral("need.low merged: dim=%1 count=%2").arg(dimId).arg(count));
    if (!m_view.castLine(NeedLow, false))
        return;
    playBegAction(true);
    m_view.showQuote(line, LineMs);
}

// ---- Late night and reunion

void PetCare::checkLateNight()
{
    const int hour = Core::Clock::now().time().hour();
    if (hour < 1 || hour > 4 || !present())
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (!config->lateNightCareDue())
        return;
    config->setLateNightDate();
    m_view.showQuote(pickLine(lineList(Texts::PetLateNightLines)), LineMs);
}

void PetCare::checkReunion()
{
    if (m_view.hiddenForFullscreen())
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (config->reunionDue()) {
        config->setReunionDate();
        m_view.showQuote(pickLine(lineList(Texts::PetReunionLines)), LineMs);
        if (config->reunionPointsDate()) {
            config->setReunionPointsDate();
            config->awardInteractionPoints(ReunionPoints);
        }
    }
    config->setCareInteractionLastDate();
}

// ---- The daily routine: anniversary, growth bonus and the daily text

void PetCare::checkAnniversary()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate first = config->read(Core::Keys::firstRunDate);
    if (!first.isValid() || Core::ClockJump::sinceDay(first, Core::Clock::today()).days + 1 < AnniversaryDays)
        return;
    if (config->read(Core::Keys::unlockedGalleryIds).contains(AnniversaryId))
        return;
    if (config->spendPoints(AnniversaryCost)) {
        if (!config->unlockGalleryItem(AnniversaryId, 0, QDate())) {
            // The points paid for the picture go back: nothing was unlocked for them.
            m_household.setPointsToastMuted(true);
            config->adjustPoints(AnniversaryCost);
            m_household.setPointsToastMuted(false);
            logWarning(LogCategory::Widget, QStringLiteral("anniversary: unlock failed, %1 points given back").arg(AnniversaryCost));
            return;
        }
        m_household.showFamilyPortrait(0);
        CelebrationOverlay::showCelebration();
        if (windowShown()) {
            QTimer::singleShot(AnniversaryBubbleDelayMs, this, [this] {
                if (windowShown())
                    m_view.showNote(QString::fromUtf8(Texts::PetAnniversaryCelebrated));
            });
        }
        return;
    }
    if (m_anniversaryHintShown)
        return;
    m_anniversaryHintShown = true;
    if (windowShown()) {
        const int missing = std::max(0, AnniversaryCost - config->pointsBalance());
        m_view.showNote(QString::fromUtf8(Texts::PetAnniversaryShort).arg(missing));
    }
}

void PetCare::rollGrowthBonus()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    const QDate last = config->read(Core::Keys::lastBonusRewardDate);
    const Core::ClockJump::Days since = Core::ClockJump::sinceDay(last, today);
    // The first call starts the count; a day ahead of today starts it again from today.
    if (!last.isValid() || since.step == Core::ClockJump::Step::WentBack) {
        config->write(Core::Keys::lastBonusRewardDate, today);
        return;
    }
    if (since.days < 2)
        return;
    const int amount = 5 * (5 + Core::Random::uniform(0, 10));
    m_household.setPointsToastMuted(true);
    config->adjustPoints(amount);
    m_household.setPointsToastMuted(false);
    config->write(Core::Keys::lastBonusRewardDate, today);

    const int rolls = config->read(Core::Keys::rollsSinceCoupon) + 1;
    const bool coupon = rolls >= RollsPerCoupon || Core::Random::uniform(0, 99) < CouponChance;
    if (coupon) {
        config->addFeedCoupons(1);
        config->setRollsSinceCoupon(0);
    } else {
        config->setRollsSinceCoupon(rolls);
    }
    if (!windowShown())
        return;
    m_view.showPoints(amount, config->pointsBalance());
    QTimer::singleShot(BonusBubbleDelayMs, this, [this, amount] {
        if (windowShown())
            m_view.showNote(QString::fromUtf8(Texts::PetGrowthBonus).arg(amount));
    });
    if (coupon) {
        QTimer::singleShot(CouponBubbleDelayMs, this, [this] {
            if (windowShown())
                m_view.showNote(QString::fromUtf8(Texts::PetGrowthCoupon));
        });
    }
}

void PetCare::runDailyFun()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    const QDate next = config->read(Core::Keys::funNextDate);
    // A next day further ahead than the longest wait was set on a clock since set back: the wait
    // starts again from today.
    if (!next.isValid()
        || Core::ClockJump::sinceDay(next.addDays(-LongestFunWaitDays), today).step == Core::ClockJump::Step::WentBack) {
        config->write(Core::Keys::funNextDate, nextFunDate(today));
        return;
    }
    if (next > today)
        return;
    DailyContentItem item;
    const int avoid = config->read(Core::Keys::funLastIndex);
    if (!DailyContentLibrary::pickFromCategory(pickDailyCategory(), item, avoid)
        && !DailyContentLibrary::pickAny(item, avoid))
        return;
    logInfo(LogCategory::Fun, QStringLiteral("daily fired: %1 index=%2")
                                  .arg(DailyContentLibrary::categoryName(item.category)).arg(item.index));
    showDailyItem(item);
    config->write(Core::Keys::funLastIndex, item.index);
    const QDate scheduled = nextFunDate(today);
    config->write(Core::Keys::funNextDate, scheduled);
    logInfo(LogCategory::Fun, QStringLiteral("next scheduled: ") + scheduled.toString(Qt::ISODate));
}

int PetCare::pickDailyCategory() const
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

void PetCare::showDailyItem(const DailyContentItem& item)
{
    m_view.play(PetAction::CommandYes);
    const bool riddle = item.category == DailyContentLibrary::CatRiddle;
    logInfo(LogCategory::Fun, QStringLiteral("show: %1 [%2]%3")
                                  .arg(DailyContentLibrary::categoryName(item.category), item.text.left(30),
                                       riddle ? QStringLiteral(" -> ") + item.answer.left(12) : QString()));
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int slot = m_view.careSlot();
    const QString name = slot >= 0 ? m_household.slotName(slot, config->read(Core::Keys::petName))
                                   : config->read(Core::Keys::petName);
    const QString prefix = name.isEmpty() ? QString() : name + QStringLiteral(": ");
    if (riddle) {
        m_view.openRiddle(item.text, item.answer, prefix);
        return;
    }
    if (item.category == DailyContentLibrary::CatAsk) {
        const QString text = prefix + item.text + QString::fromUtf8(Texts::PetQuestionInvite);
        m_view.showQuote(text, QuestionMs, text, item.category);
        return;
    }
    QString text = prefix + item.text;
    if (!item.answer.isEmpty())
        text += QString::fromUtf8(Texts::PetQuoteAuthor) + item.answer;
    const int duration = std::max(QuoteMinMs, std::min(QuoteMaxMs, QuoteMsPerChar * int(item.text.size())));
    m_view.showQuote(text, duration, item.category == DailyContentLibrary::CatHumor ? QString() : text, item.category);
}

void PetCare::runDailyMoments()
{
    runDailyFun();
    rollGrowthBonus();
    checkAnniversary();
}

// ---- The new program version

void PetCare::notifyUpdated(const QString& version)
{
    const int slot = m_view.careSlot();
    if (version.isEmpty() || slot < 0)
        return;
    if (m_household.castLine(slot, QStringLiteral("asset.updated"), true))
        m_view.showNote(QString::fromUtf8(Texts::PetUpdateFound).arg(version));
}

} // namespace Desktop
