#pragma once

#include "pets/PetServices.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;
struct FoodItem;

namespace Desktop {

class FoodDropOverlay;
class PetHousehold;
class PetView;

// The pet's meals: food paid from the bag or a coupon, the eating clip with the food at the pet's
// mouth and its chewing loop, the needs, points, effects and feeding log, the happy wiggle after a
// rich meal, and the overlay that puts food down on the desktop.
class PetMeals : public QObject, public PetMealsService
{
    Q_OBJECT
public:
    PetMeals(PetView& view, PetHousehold& household, QObject* parent);
    // The meal's windows go with the pet.
    ~PetMeals() override;

    // Food from the ground plays the eating variant that bends down to it.
    void feed(const QString& foodId, bool fromGround) override;
    // Opens the overlay that puts the food down on the desktop; a plant is fed at once.
    void startFoodDrop(const QString& foodId) override;
    // The food being eaten over the pet, and the chewing loop of the eating clip.
    void showFoodPop(const FoodItem* food) override;

    QWidget* foodPop() const { return m_foodPop; }
    QWidget* foodDrop() const;
    // How long the chewing loop holds the eating clip; 0 once it let go or without a time.
    int eatLoopMs() const { return m_eatLoopMs; }

signals:
    // The user put the food down at `ground`, in global pixels.
    void foodDropped(const QString& foodId, const QPoint& ground);

private:
    // Whether the stock, or else a coupon for a top food, can pay for a meal of the food.
    bool canPay(const FoodItem& food) const;
    void armEatLoop();
    void releaseEatLoop();
    void onEatLoopTimeUp();
    void happyWiggle();

    PetView& m_view;
    PetHousehold& m_household;
    int m_eatLoopMs = 0;
    QTimer* m_eatLoopTimer = nullptr;
    // Held as a widget: the pointer is read while that window is being destroyed.
    QPointer<QWidget> m_foodPop;
    QPointer<FoodDropOverlay> m_foodDrop;
};

} // namespace Desktop
