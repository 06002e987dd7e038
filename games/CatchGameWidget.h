#pragma once

#include "companion/FoodCatalog.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QWidget>

class QTimer;

namespace Ui {

// The desktop food-catching game: food icons fall in a transparent, frameless, always-on-top
// window standing on the pet's window, and the mouse pointer catches them. Each catch is reported at
// once; the count when the round ends. Hidden, with both timers stopped, between rounds.
class CatchGameWidget : public QWidget
{
    Q_OBJECT
public:
    struct FallingFood
    {
        QString id;
        double x = 0;       // the centre, window pixels
        double y = 0;
        double vy = 0;      // px per second, downwards
        double phase = 0;   // radians, drives the sideways sway of the drawing
    };

    explicit CatchGameWidget(QWidget* pet);

    void setFoodIds(const QList<FoodItem>& foods);
    void startRound(int seconds);
    // Ends the round without gameFinished.
    void stopGame();

    bool isRunning() const { return m_running; }
    int caughtCount() const { return m_caught; }
    const QList<FallingFood>& items() const { return m_items; }
    bool stepTimerActive() const;
    bool roundTimerActive() const;
    // Puts a food in the air, for the self-tests.
    void probeDrop(const FallingFood& food) { m_items.append(food); }
    // What the game paints: each food where it is drawn and the dashes of the floor line. Without a
    // compositing manager the window is cut to it, so the desktop stays in view around the foods.
    QRegion paintedShape();

signals:
    void foodCaught(QString foodId);
    void gameFinished(int caughtCount);

public slots:
    void onStepTick();
    void onRoundEnd();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeOverPet();
    void spawnFood();
    void cutToShape();
    // The food's icon scaled to 28 x 28, read once per round; null when it has none or it does not load.
    QPixmap iconFor(const QString& id);

    QTimer* m_stepTimer = nullptr;
    QTimer* m_roundTimer = nullptr;
    qint64 m_frameClockMs = 0;
    QList<FallingFood> m_items;
    QList<FoodItem> m_foods;
    double m_catcherX = -1;
    double m_catcherY = -1;
    double m_spawnIn = 0;
    int m_caught = 0;
    QWidget* m_pet = nullptr;
    bool m_running = false;
    QHash<QString, QPixmap> m_icons;
    QRegion m_floorShape;   // the floor line's dashes, for the window's size this round
};

} // namespace Ui
