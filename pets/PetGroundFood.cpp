#include "pets/PetGroundFood.h"

#include "companion/FoodCatalog.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "effects/FoodPop.h"
#include "pets/FoodPictures.h"
#include "pets/PetView.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
const QString& GroundFood = LogCategory::GroundFood;
constexpr qint64 GroundFoodLifeMs = 300000;
constexpr int GroundFoodCheckMs = 20000;
constexpr double EatAtOnceDistancePx = 100.0;
constexpr double FoodSizeOfHeight = 0.31;
constexpr double MouthOffsetOfWidth = 0.14;
} // namespace

PetGroundFood::PetGroundFood(PetView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
}

PetGroundFood::~PetGroundFood()
{
    if (m_fx)
        m_fx->close();
}

void PetGroundFood::place(const QString& foodId, const QPoint& screenPoint)
{
    const FoodItem* food = FoodCatalog::find(foodId);
    if (!food)
        return;
    remove("replaced");
    const int size = std::max(16, int(m_view.petWindow()->height() * FoodSizeOfHeight));
    m_foodId = foodId;
    m_pos = screenPoint;
    m_expiry = Core::Clock::elapsedMs() + GroundFoodLifeMs;
    m_fx = FoodPop::spawnIdle(screenPoint, size, foodPixmap(food, size), int(GroundFoodLifeMs));
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &PetGroundFood::tick);
    }
    m_timer->start(GroundFoodCheckMs);
    logInfo(GroundFood, QStringLiteral("%1 placed at (%2,%3)").arg(foodId).arg(screenPoint.x()).arg(screenPoint.y()));
    if (!goTo())
        logInfo(GroundFood, QStringLiteral("placed, pet busy -> retry later"));
}

bool PetGroundFood::goTo()
{
    if (m_foodId.isEmpty() || m_heading || m_view.sceneBusy() || !m_view.freeToGo())
        return false;
    const QPoint target = eatPoint();
    const QWidget* window = m_view.petWindow();
    const QPoint centre = window->pos() + QPoint(window->width() / 2, window->height() / 2);
    const double distance = std::hypot(double(target.x() - centre.x()), double(target.y() - centre.y()));
    if (distance < EatAtOnceDistancePx) {
        eatNow();
        return true;
    }
    m_view.wakeForUserAction();
    if (!m_view.runTo(target)) {
        logInfo(GroundFood, QStringLiteral("run refused (busy)"));
        return false;
    }
    m_heading = true;
    logInfo(GroundFood, QStringLiteral("%1 -> run to (%2,%3) dist=%4")
                            .arg(m_foodId).arg(target.x()).arg(target.y()).arg(int(distance)));
    return true;
}

QPoint PetGroundFood::eatPoint() const
{
    const QWidget* window = m_view.petWindow();
    return QPoint(m_pos.x() + int(window->width() * MouthOffsetOfWidth),
                  m_pos.y() + window->height() / 2 - int(window->height() * m_view.footLineRatio()));
}

QWidget* PetGroundFood::picture() const
{
    return m_fx;
}

bool PetGroundFood::checking() const
{
    return m_timer && m_timer->isActive();
}

void PetGroundFood::eatNow()
{
    if (m_foodId.isEmpty())
        return;
    const QString foodId = m_foodId;
    remove("eating");
    logInfo(GroundFood, QStringLiteral("arrived, eat %1").arg(foodId));
    emit eat(foodId);
}

void PetGroundFood::remove(const char* reason)
{
    if (m_fx)
        m_fx->close();
    m_fx = nullptr;
    if (m_timer)
        m_timer->stop();
    if (!m_foodId.isEmpty())
        logInfo(GroundFood, QStringLiteral("removed %1 (%2)").arg(m_foodId, QLatin1String(reason)));
    m_foodId.clear();
    m_expiry = 0;
    m_heading = false;
}

void PetGroundFood::runEnded(bool arrived)
{
    if (!m_heading)
        return;
    m_heading = false;
    if (arrived && hasFood())
        eatNow();
    else if (hasFood())
        logInfo(GroundFood, QStringLiteral("leg ended short, will retry"));
}

void PetGroundFood::tick()
{
    if (m_foodId.isEmpty()) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (Core::Clock::elapsedMs() >= m_expiry)
        remove("expired");
    if (m_view.inSight())
        goTo();
    else
        remove("hidden");
}

} // namespace Desktop
