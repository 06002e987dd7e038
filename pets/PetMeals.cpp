#include "pets/PetMeals.h"

#include "companion/FeedLogManager.h"
#include "companion/FoodCatalog.h"
#include "companion/NeedModel.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "effects/FoodDropOverlay.h"
#include "effects/FoodPop.h"
#include "effects/LevelUpFx.h"
#include "pets/FoodPictures.h"
#include "pets/MealRules.h"
#include "pets/PetHousehold.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
const QString& FeedFx = LogCategory::FeedFx;
const QString& FoodDrop = LogCategory::FoodDrop;
constexpr int DropTimeoutMs = 60000;
constexpr int MealBusyMs = 1300;
constexpr int CarePointsPerMeal = 2;
constexpr int MealSparkleDelayMs = 350;
constexpr int MealStarsDelayMs = 700;
constexpr int WiggleMinDelayMs = 1500;
constexpr int WiggleMoodGain = 14;
constexpr int WiggleBubbleMs = 3500;
constexpr double FoodSizeOfHeight = 0.31;
constexpr double MouthOffsetOfWidth = 0.14;
} // namespace

PetMeals::PetMeals(PetView& view, PetHousehold& household, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_household(household)
{
}

PetMeals::~PetMeals()
{
    if (m_foodPop)
        m_foodPop->close();
    if (m_foodDrop)
        m_foodDrop->close();
}

QWidget* PetMeals::foodDrop() const
{
    return m_foodDrop;
}

bool PetMeals::canPay(const FoodItem& food) const
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (config->unlimitedFeed() || config->inventoryCount(Core::Keys::feedInventory, food.id) > 0)
        return true;
    return FoodCatalog::tier(food) >= 3 && config->read(Core::Keys::feedCoupons) > 0;
}

void PetMeals::feed(const QString& foodId, bool fromGround)
{
    const FoodItem* food = FoodCatalog::find(foodId);
    if (m_view.sceneBusy() || !food)
        return;
    if (m_view.isPlantKind()) {
        m_view.tendPlant(*food);
        return;
    }
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int tier = FoodCatalog::tier(*food);
    bool coupon = false;
    if (!config->unlimitedFeed() && config->takeFromInventory(Core::Keys::feedInventory, food->id, 1) < 1) {
        coupon = tier >= 3 && config->useFeedCoupon();
        if (!coupon) {
            m_view.showCard(QString::fromUtf8(Texts::PetBagEmpty), false, PetView::LightCard);
            return;
        }
    }

    m_view.holdScene(MealBusyMs);
    if (m_view.hasCharacter()) {
        m_view.stopAction();
        m_view.play(PetAction::InteractFeed, fromGround ? 2 : food->feedVariant);
    }
    showFoodPop(food);

    m_household.setPointsToastMuted(true);
    config->awardCarePoints(CarePointsPerMeal);
    m_household.setPointsToastMuted(false);

    bool fullMeal = false;
    if (Core::NeedModel* model = m_view.needs()) {
        const QString satiety = QStringLiteral("satiety");
        const int before = model->value(satiety, 100);
        model->change(satiety, food->satietyGain);
        model->change(QStringLiteral("energy"), food->energyGain);
        model->change(QStringLiteral("mood"), food->moodGain);
        fullMeal = before < 100 && model->value(satiety, 100) >= 100;
    }

    const int clipMs = m_view.clip(PetAction::InteractFeed).durationMs;
    const int mealMs = m_eatLoopMs + clipMs;
    QWidget* window = m_view.petWindow();
    if (!fullMeal) {
        const int stars = MealRules::mealStars(food->satietyGain);
        const double rich = MealRules::mealRichness(food->satietyGain);
        logInfo(FeedFx, QStringLiteral("meal fx gain=%1 stars=%2 rich=%3")
                            .arg(food->satietyGain).arg(stars).arg(rich, 0, 'f', 2));
        QTimer::singleShot(MealSparkleDelayMs, this, [this, window, stars, rich] {
            if (window->isVisible())
                LevelUpFx::spawnMeal(m_view.screenRect(), stars, rich);
        });
    } else {
        logInfo(FeedFx, QStringLiteral("satiety full -> full fx, clipMs=%1 mealMs=%2").arg(clipMs).arg(mealMs));
        if (mealMs > 0) {
            QTimer::singleShot(mealMs, this, [this, window] {
                if (window->isVisible())
                    LevelUpFx::spawnLevelUp(m_view.screenRect());
            });
        }
    }

    m_view.showMealToasts(*food);
    Core::FeedLogManager::instance()->logFeed(*food, m_view.characterId(), coupon);
    if (!coupon) {
        config->recordFeeding(food->id, tier);
        if (tier > 2 && m_view.mayShowStars()) {
            QTimer::singleShot(MealStarsDelayMs, this, [this, window, tier] {
                if (window->isVisible())
                    m_view.showStars(tier);
            });
        }
    }

    if (m_view.lowSatietyRest()) {
        m_view.endLowSatietyRest();
        if (m_view.currentAction() == PetAction::SleepStart)
            m_view.play(PetAction::IdleBreath, 0);
    }
    if (food->moodGain > WiggleMoodGain) {
        const int delay = std::max(mealMs, WiggleMinDelayMs);
        logInfo(FeedFx, QStringLiteral("happy wiggle in %1ms (moodGain=%2)").arg(delay).arg(food->moodGain));
        QTimer::singleShot(delay, this, &PetMeals::happyWiggle);
    }
    window->update();
}

void PetMeals::happyWiggle()
{
    if (!m_view.petWindow()->isVisible())
        return;
    if (m_view.hasCharacter() && petActionName(m_view.currentAction()).startsWith(QLatin1String("idle_"))) {
        m_view.play(PetAction::InteractClick, 0);
        m_view.showQuote(QString::fromUtf8(Texts::PetHappyWiggle), WiggleBubbleMs);
    } else {
        logInfo(FeedFx, QStringLiteral("happy wiggle skipped (pet busy)"));
    }
}

// ---- Putting the food down on the desktop

void PetMeals::startFoodDrop(const QString& foodId)
{
    const FoodItem* food = FoodCatalog::find(foodId);
    if (m_view.sceneBusy() || !food)
        return;
    if (m_view.isPlantKind()) {
        feed(foodId, false);
        return;
    }
    // The meal takes the stock or the coupon; here it is only looked at.
    if (!canPay(*food)) {
        m_view.showCard(QString::fromUtf8(Texts::PetBagEmpty), false, PetView::LightCard);
        return;
    }
    const int size = std::max(20, int(m_view.petWindow()->height() * FoodSizeOfHeight));
    const QPixmap picture = foodPixmap(food, size);
    if (m_foodDrop)
        m_foodDrop->close();
    m_foodDrop = nullptr;
    FoodDropOverlay* overlay =
        FoodDropOverlay::start(picture, QString::fromUtf8(Texts::PetFoodDropHint), size, DropTimeoutMs);
    if (!overlay) {
        logInfo(FoodDrop, QStringLiteral("no art, cannot place"));
        return;
    }
    connect(overlay, &FoodDropOverlay::dropped, this,
            [this, foodId](const QPoint& ground) { emit foodDropped(foodId, ground); });
    connect(overlay, &FoodDropOverlay::cancelled, this,
            [] { logInfo(LogCategory::FoodDrop, QStringLiteral("cancelled, nothing placed")); });
    m_foodDrop = overlay;
    logInfo(FoodDrop, QStringLiteral("placing %1 (base=%2)").arg(foodId).arg(size));
}

// ---- The food at the pet's mouth and the chewing loop

void PetMeals::showFoodPop(const FoodItem* food)
{
    if (m_foodPop)
        m_foodPop->close();
    releaseEatLoop();
    const PetClip clip = m_view.clip(PetAction::InteractFeed);
    if (!clip.showsFood) {
        logInfo(Widget, QStringLiteral("foodpop skipped (variant %1 不要食物)").arg(clip.variant));
        armEatLoop();
        return;
    }
    const QRect r = m_view.screenRect();
    if (r.isEmpty())
        return;
    const QWidget* window = m_view.petWindow();
    const int size = std::max(16, int(window->height() * FoodSizeOfHeight));
    const QPoint at(r.center().x() - int(window->width() * MouthOffsetOfWidth),
                    r.top() + int(r.height() * m_view.footLineRatio()));
    const int durationMs = MealRules::foodPopDurationMs(clip.durationMs);
    logInfo(Widget, QStringLiteral("foodpop durMs=%1 (variant %2)").arg(durationMs).arg(clip.variant));
    FoodPop* pop = FoodPop::spawnMeal(at, size, foodPixmap(food, size), durationMs);
    m_foodPop = pop;
    if (!pop)
        return;
    connect(pop, &QObject::destroyed, this, [this, pop] {
        if (m_foodPop && m_foodPop.data() != pop)
            return;
        releaseEatLoop();
        logInfo(Widget, QStringLiteral("foodpop gone -> feed loop released"));
    });
    armEatLoop();
}

void PetMeals::releaseEatLoop()
{
    if (m_view.hasCharacter())
        m_view.releaseLoop(PetAction::InteractFeed);
}

void PetMeals::armEatLoop()
{
    if (!m_view.hasCharacter())
        return;
    const PetClip clip = m_view.clip(PetAction::InteractFeed);
    if (clip.eatLoopFirst < 0 || clip.eatLoopLast <= clip.eatLoopFirst) {
        releaseEatLoop();
        if (m_eatLoopTimer)
            m_eatLoopTimer->stop();
        m_eatLoopMs = 0;
        return;
    }
    m_view.holdLoop(PetAction::InteractFeed, clip.eatLoopFirst, clip.eatLoopLast);
    m_eatLoopMs = std::max(clip.eatLoopMs, 0);
    if (m_eatLoopMs > 0) {
        if (!m_eatLoopTimer) {
            m_eatLoopTimer = new QTimer(this);
            m_eatLoopTimer->setSingleShot(true);
            connect(m_eatLoopTimer, &QTimer::timeout, this, &PetMeals::onEatLoopTimeUp);
        }
        m_eatLoopTimer->start(m_eatLoopMs);
    } else if (m_eatLoopTimer) {
        m_eatLoopTimer->stop();
    }
    const QString held = m_eatLoopMs > 0 ? QStringLiteral(" for %1ms").arg(m_eatLoopMs) : QString();
    logInfo(Widget, QStringLiteral("feed eat_loop %1..%2%3 (variant %4)")
                        .arg(clip.eatLoopFirst).arg(clip.eatLoopLast).arg(held).arg(clip.variant));
}

void PetMeals::onEatLoopTimeUp()
{
    releaseEatLoop();
    m_eatLoopMs = 0;
    logInfo(Widget, QStringLiteral("feed eat_loop time up -> release (getting up)"));
}

} // namespace Desktop
