// Food the user puts down on the desktop: the placing overlay, the food lying there for five
// minutes, and the pet running to it and eating it.
#include "pets/CharacterWidget.h"

#include "companion/FoodCatalog.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "effects/FoodDropOverlay.h"
#include "effects/FoodPop.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
const QString& FoodDrop = LogCategory::FoodDrop;
const QString& GroundFood = LogCategory::GroundFood;
constexpr int DropTimeoutMs = 60000;
constexpr qint64 GroundFoodLifeMs = 300000;
constexpr int GroundFoodCheckMs = 20000;
constexpr double EatAtOnceDistancePx = 100.0;
constexpr double FoodSizeOfHeight = 0.31;
constexpr double MouthOffsetOfWidth = 0.14;
} // namespace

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
            [this, foodId](const QPoint& ground) { placeGroundFood(foodId, ground); });
    connect(overlay, &FoodDropOverlay::cancelled, this,
            [] { logInfo(LogCategory::FoodDrop, QStringLiteral("cancelled, nothing placed")); });
    m_foodDrop = overlay;
    logInfo(FoodDrop, QStringLiteral("placing %1 (base=%2)").arg(foodId).arg(size));
}

void CharacterWidget::placeGroundFood(const QString& foodId, const QPoint& screenPoint)
{
    const FoodItem* food = FoodCatalog::find(foodId);
    if (!food)
        return;
    removeGroundFood("replaced");
    const int size = std::max(16, int(height() * FoodSizeOfHeight));
    m_groundFoodId = foodId;
    m_groundFoodPos = screenPoint;
    m_groundFoodExpiry = Core::Clock::elapsedMs() + GroundFoodLifeMs;
    m_groundFoodFx = FoodPop::spawnIdle(screenPoint, size, foodPixmap(food, size), int(GroundFoodLifeMs));
    if (!m_groundFoodTimer) {
        m_groundFoodTimer = new QTimer(this);
        connect(m_groundFoodTimer, &QTimer::timeout, this, &CharacterWidget::groundFoodTick);
    }
    m_groundFoodTimer->start(GroundFoodCheckMs);
    logInfo(GroundFood, QStringLiteral("%1 placed at (%2,%3)").arg(foodId).arg(screenPoint.x()).arg(screenPoint.y()));
    if (!goToGroundFood())
        logInfo(GroundFood, QStringLiteral("placed, pet busy -> retry later"));
}

bool CharacterWidget::goToGroundFood()
{
    if (m_groundFoodId.isEmpty() || m_headingToFood || m_sceneBusy || m_runState != RunState::None
        || m_exploreState != ExploreState::Home || !isVisible() || m_hotkeyHidden || m_fullscreenHidden)
        return false;
    if (m_catWandUntilMs > 0)
        return false;
    const QPoint target = groundFoodEatPoint();
    const QPoint centre = pos() + QPoint(width() / 2, height() / 2);
    const double distance = std::hypot(double(target.x() - centre.x()), double(target.y() - centre.y()));
    if (distance < EatAtOnceDistancePx) {
        eatGroundFood();
        return true;
    }
    wakeForUserAction();
    if (!runToPoint(target, false, false, true)) {
        logInfo(GroundFood, QStringLiteral("run refused (busy)"));
        return false;
    }
    m_headingToFood = true;
    logInfo(GroundFood, QStringLiteral("%1 -> run to (%2,%3) dist=%4")
                            .arg(m_groundFoodId).arg(target.x()).arg(target.y()).arg(int(distance)));
    return true;
}

QPoint CharacterWidget::groundFoodEatPoint() const
{
    return QPoint(m_groundFoodPos.x() + int(width() * MouthOffsetOfWidth),
                  m_groundFoodPos.y() + height() / 2 - int(height() * footLineRatio()));
}

void CharacterWidget::eatGroundFood()
{
    if (m_groundFoodId.isEmpty())
        return;
    const QString foodId = m_groundFoodId;
    removeGroundFood("eating");
    logInfo(GroundFood, QStringLiteral("arrived, eat %1").arg(foodId));
    feedFood(foodId, true);
}

void CharacterWidget::removeGroundFood(const char* reason)
{
    if (m_groundFoodFx)
        m_groundFoodFx->close();
    m_groundFoodFx = nullptr;
    if (m_groundFoodTimer)
        m_groundFoodTimer->stop();
    if (!m_groundFoodId.isEmpty())
        logInfo(GroundFood, QStringLiteral("removed %1 (%2)").arg(m_groundFoodId, QLatin1String(reason)));
    m_groundFoodId.clear();
    m_groundFoodExpiry = 0;
    m_headingToFood = false;
}

void CharacterWidget::groundFoodTick()
{
    if (m_groundFoodId.isEmpty()) {
        if (m_groundFoodTimer)
            m_groundFoodTimer->stop();
        return;
    }
    if (Core::Clock::elapsedMs() >= m_groundFoodExpiry)
        removeGroundFood("expired");
    if (isVisible() && !m_hotkeyHidden && !m_fullscreenHidden)
        goToGroundFood();
    else
        removeGroundFood("hidden");
}

} // namespace Desktop
