#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QTimer;

namespace Desktop {

class FoodPop;
class PetView;

// Food the user put down on the desktop: it lies there for five minutes, and the pet runs to it and
// eats it when it is free.
class PetGroundFood : public QObject
{
    Q_OBJECT
public:
    PetGroundFood(PetView& view, QObject* parent);
    // The food goes with the pet.
    ~PetGroundFood() override;

    void place(const QString& foodId, const QPoint& screenPoint);
    // Eats or runs to the food when the pet is free; false when it did neither.
    bool goTo();
    void remove(const char* reason);
    // The food's periodic look: gone when expired or when the pet is out of sight, else another try.
    void tick();
    // A run the food set off ended; at the food it is eaten.
    void runEnded(bool arrived);
    bool hasFood() const { return !m_foodId.isEmpty(); }
    // Where the window's centre stands to eat the food.
    QPoint eatPoint() const;
    // The food's picture lying on the desktop.
    QWidget* picture() const;
    bool checking() const;

signals:
    // The pet reached the food: the meal takes over from here.
    void eat(const QString& foodId);

private:
    void eatNow();

    PetView& m_view;
    QString m_foodId;
    QPoint m_pos;
    QPointer<FoodPop> m_fx;
    // When the food goes, on the monotonic clock; 0 when none lies there.
    qint64 m_expiry = 0;
    QTimer* m_timer = nullptr;
    // A run to the food is under way; its end hands over to runEnded().
    bool m_heading = false;
};

} // namespace Desktop
