// A meal: the food put down on the desktop or paid from the bag or a coupon, the eating clip with the food at the pet's mouth
// and its chewing loop, the needs, points, effects and the feeding log.
#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "companion/FeedLogManager.h"
#include "companion/FoodCatalog.h"
#include "companion/NeedModel.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "effects/FoodDropOverlay.h"
#include "effects/FoodPop.h"
#include "effects/LevelUpFx.h"
#include "pets/CompanionHub.h"
#include "pets/FoodPictures.h"
#include "pets/MealRules.h"
#include "pets/PetGroundFood.h"
#include "pets/PetsTexts.h"

#include <QPainter>
#include <QTimer>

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
constexpr double DefaultFootLine = 0.927;
} // namespace

bool CharacterWidget::canPayForMeal(const FoodItem& food) const
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (config->unlimitedFeed() || config->inventoryCount(Core::feedInventoryKey(), food.id) > 0)
        return true;
    return FoodCatalog::tier(food) >= 3 && config->feedCoupons() > 0;
}

void CharacterWidget::feedFood(const QString& foodId, bool fromGround)
{
    const FoodItem* food = FoodCatalog::find(foodId);
    if (m_sceneBusy || !food)
        return;
    if (isPlant()) {
        feedPlant(*food);
        return;
    }
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int tier = FoodCatalog::tier(*food);
    bool coupon = false;
    if (!config->unlimitedFeed() && config->takeFromInventory(Core::feedInventoryKey(), food->id, 1) < 1) {
        coupon = tier >= 3 && config->useFeedCoupon();
        if (!coupon) {
            showCardBubble(QString::fromUtf8(Texts::PetBagEmpty), false, 0);
            return;
        }
    }

    m_sceneBusy = true;
    if (m_anim) {
        m_anim->stop();
        playAction(PetAction::InteractFeed, fromGround ? 2 : food->feedVariant);
    }
    QTimer::singleShot(MealBusyMs, this, [this] { m_sceneBusy = false; });
    showFoodPop(food);

    CompanionHub* hub = CompanionHub::instance();
    hub->setPointsToastMuted(true);
    config->awardCarePoints(CarePointsPerMeal);
    hub->setPointsToastMuted(false);

    bool fullMeal = false;
    if (Core::NeedModel* model = needModel()) {
        const QString satiety = QStringLiteral("satiety");
        const int before = model->value(satiety, 100);
        model->change(satiety, food->satietyGain);
        model->change(QStringLiteral("energy"), food->energyGain);
        model->change(QStringLiteral("mood"), food->moodGain);
        fullMeal = before < 100 && model->value(satiety, 100) >= 100;
    }

    const int clipMs = clipDurationMs(PetAction::InteractFeed);
    const int mealMs = m_eatLoopMs + clipMs;
    if (!fullMeal) {
        const int stars = MealRules::mealStars(food->satietyGain);
        const double rich = MealRules::mealRichness(food->satietyGain);
        logInfo(FeedFx, QStringLiteral("meal fx gain=%1 stars=%2 rich=%3")
                            .arg(food->satietyGain).arg(stars).arg(rich, 0, 'f', 2));
        QTimer::singleShot(MealSparkleDelayMs, this, [this, stars, rich] {
            if (isVisible())
                LevelUpFx::spawnMeal(petScreenRect(), stars, rich);
        });
    } else {
        logInfo(FeedFx, QStringLiteral("satiety full -> full fx, clipMs=%1 mealMs=%2").arg(clipMs).arg(mealMs));
        if (mealMs > 0) {
            QTimer::singleShot(mealMs, this, [this] {
                if (isVisible())
                    LevelUpFx::spawnLevelUp(petScreenRect());
            });
        }
    }

    showFoodGains(food);
    showFoodCheckIn(food->id);
    Core::FeedLogManager::instance()->logFeed(*food, m_petId, coupon);
    if (!coupon) {
        config->recordFeeding(food->id, tier);
        if (tier > 2 && canShowPremiumStars()) {
            QTimer::singleShot(MealStarsDelayMs, this, [this, tier] {
                if (isVisible())
                    showMealStars(tier);
            });
        }
    }

    if (m_lowSatietyRest) {
        m_lowSatietyRest = false;
        if (m_anim && m_anim->currentAction() == PetAction::SleepStart)
            playAction(PetAction::IdleBreath, 0);
    }
    if (food->moodGain > WiggleMoodGain) {
        const int delay = std::max(mealMs, WiggleMinDelayMs);
        logInfo(FeedFx, QStringLiteral("happy wiggle in %1ms (moodGain=%2)").arg(delay).arg(food->moodGain));
        QTimer::singleShot(delay, this, &CharacterWidget::happyWiggle);
    }
    update();
}

void CharacterWidget::happyWiggle()
{
    if (!isVisible())
        return;
    if (m_anim && petActionName(m_anim->currentAction()).startsWith(QLatin1String("idle_"))) {
        playAction(PetAction::InteractClick, 0);
        showQuoteBubble(QString::fromUtf8(Texts::PetHappyWiggle), WiggleBubbleMs);
    } else {
        logInfo(FeedFx, QStringLiteral("happy wiggle skipped (pet busy)"));
    }
}

// ---- Putting the food down on the desktop

void CharacterWidget::startFoodDrop(const QString& foodId)
{
    const FoodItem* food = FoodCatalog::find(foodId);
    if (m_sceneBusy || !food)
        return;
    if (isPlant()) {
        feedFood(foodId, false);
        return;
    }
    // The meal takes the stock or the coupon; here it is only looked at.
    if (!canPayForMeal(*food)) {
        showCardBubble(QString::fromUtf8(Texts::PetBagEmpty), false, 0);
        return;
    }
    const int size = std::max(20, int(height() * FoodSizeOfHeight));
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
            [this, foodId](const QPoint& ground) { m_groundFood->place(foodId, ground); });
    connect(overlay, &FoodDropOverlay::cancelled, this,
            [] { logInfo(LogCategory::FoodDrop, QStringLiteral("cancelled, nothing placed")); });
    m_foodDrop = overlay;
    logInfo(FoodDrop, QStringLiteral("placing %1 (base=%2)").arg(foodId).arg(size));
}

// ---- The food at the pet's mouth and the chewing loop

void CharacterWidget::showFoodPop(const FoodItem* food)
{
    if (m_foodPop)
        m_foodPop->close();
    releaseEatLoop();
    const int variant = currentVariant(PetAction::InteractFeed);
    if (!variantShowsFood(PetAction::InteractFeed)) {
        logInfo(Widget, QStringLiteral("foodpop skipped (variant %1 不要食物)").arg(variant));
        armEatLoop();
        return;
    }
    const QRect r = petScreenRect();
    if (r.isEmpty())
        return;
    const int size = std::max(16, int(height() * FoodSizeOfHeight));
    const QPoint at(r.center().x() - int(width() * MouthOffsetOfWidth), r.top() + int(r.height() * footLineRatio()));
    const int durationMs = MealRules::foodPopDurationMs(clipDurationMs(PetAction::InteractFeed));
    logInfo(Widget, QStringLiteral("foodpop durMs=%1 (variant %2)").arg(durationMs).arg(variant));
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

void CharacterWidget::releaseEatLoop()
{
    if (m_renderer)
        m_renderer->clearLoopWindow(PetAction::InteractFeed);
}

void CharacterWidget::armEatLoop()
{
    if (!m_renderer)
        return;
    const PetAction feed = PetAction::InteractFeed;
    const int variant = currentVariant(feed);
    const QList<SpriteVariantFrames> pool = m_variantPool.value(feed);
    int first = -1, last = -1, ms = 0;
    if (variant >= 0 && variant < pool.size()) {
        first = pool.at(variant).eatLoopFirst;
        last = pool.at(variant).eatLoopLast;
        ms = pool.at(variant).eatLoopMs;
    } else if (m_config && m_config->sprites().contains(feed)) {
        const SpriteActionSpec& record = m_config->sprites()[feed];
        first = record.eatLoopFirst;
        last = record.eatLoopLast;
        ms = record.eatLoopMs;
    }
    if (first < 0 || last <= first) {
        releaseEatLoop();
        if (m_eatLoopTimer)
            m_eatLoopTimer->stop();
        m_eatLoopMs = 0;
        return;
    }
    m_renderer->setLoopWindow(feed, first, last);
    m_eatLoopMs = std::max(ms, 0);
    if (m_eatLoopMs > 0) {
        if (!m_eatLoopTimer) {
            m_eatLoopTimer = new QTimer(this);
            m_eatLoopTimer->setSingleShot(true);
            connect(m_eatLoopTimer, &QTimer::timeout, this, &CharacterWidget::onEatLoopTimeUp);
        }
        m_eatLoopTimer->start(m_eatLoopMs);
    } else if (m_eatLoopTimer) {
        m_eatLoopTimer->stop();
    }
    const QString held = m_eatLoopMs > 0 ? QStringLiteral(" for %1ms").arg(m_eatLoopMs) : QString();
    logInfo(Widget, QStringLiteral("feed eat_loop %1..%2%3 (variant %4)").arg(first).arg(last).arg(held).arg(variant));
}

void CharacterWidget::onEatLoopTimeUp()
{
    releaseEatLoop();
    m_eatLoopMs = 0;
    logInfo(Widget, QStringLiteral("feed eat_loop time up -> release (getting up)"));
}

int CharacterWidget::clipDurationMs(PetAction action) const
{
    int frames = 0, fps = 0;
    const QList<SpriteVariantFrames> pool = m_variantPool.value(action);
    const int variant = currentVariant(action);
    if (variant >= 0 && variant < pool.size() && pool.at(variant).frames.size() > 0 && pool.at(variant).fps > 0) {
        frames = int(pool.at(variant).frames.size());
        fps = pool.at(variant).fps;
    } else if (m_config && m_config->sprites().contains(action)) {
        const SpriteActionSpec& record = m_config->sprites()[action];
        frames = record.count > 0 ? record.count : int(record.frames.size());
        fps = record.fps;
    }
    if (frames <= 0 || fps <= 0)
        return 0;
    return std::max(1, int(frames * 1000.0 / fps));
}

bool CharacterWidget::variantShowsFood(PetAction action) const
{
    const QList<SpriteVariantFrames> pool = m_variantPool.value(action);
    const int variant = currentVariant(action);
    if (variant >= 0 && variant < pool.size())
        return pool.at(variant).foodPop;
    if (m_config && m_config->sprites().contains(action))
        return m_config->sprites()[action].foodPop;
    return true;
}

double CharacterWidget::footLineRatio() const
{
    if (m_renderer && m_renderer == m_footLineRenderer && size() == m_footLineSize)
        return m_footLine;
    if (!m_renderer || m_renderer->isLoaded() || width() <= 0 || height() <= 0)
        return DefaultFootLine;
    QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter p(&frame);
        m_renderer->drawSprite(&p, frame.rect());
    }
    for (int row = frame.height() - 1; row >= 0; --row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(frame.constScanLine(row));
        if (std::any_of(line, line + frame.width(), [](QRgb px) { return qAlpha(px) > 8; })) {
            const double ratio = double(row + 1) / frame.height();
            if (!m_anim || m_anim->currentAction() == PetAction::IdleBreath) {
                m_footLine = ratio;
                m_footLineRenderer = m_renderer;
                m_footLineSize = size();
            }
            return ratio;
        }
    }
    return DefaultFootLine;
}

void CharacterWidget::closeFoodWindows()
{
    if (m_foodPop)
        m_foodPop->close();
    if (m_foodDrop)
        m_foodDrop->close();
}

} // namespace Desktop
