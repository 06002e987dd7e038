#pragma once

#include "games/StickField.h"

#include <QWidget>

#include <functional>

// The stick-catch board: bamboo and rotten sticks falling onto a basket that the arrow keys (or A
// and D) move along the bottom; rising score marks after each catch.
class StickBoard : public QWidget
{
public:
    explicit StickBoard(QWidget* parent = nullptr);

    std::function<void(bool good)> m_onCaught;

    void reset();
    // Moves everything by the time since the last step; the view's tick calls it.
    void step();
    void setDifficulty(double difficulty) { m_field.m_difficulty = difficulty; }
    int targetX() const { return m_field.targetX(); }
    const StickField& field() const { return m_field; }
    StickField& field() { return m_field; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    qint64 clockMs() const;
    void drawStick(QPainter& p, const FallingStick& stick) const;
    void drawBasket(QPainter& p) const;

    StickField m_field;
    qint64 m_clockStartMs = 0;   // the board's clock, on the monotonic clock
    qint64 m_lastFrameMs = 0;
};
