#pragma once

#include "effects/EffectWindow.h"
#include "effects/HintLabel.h"

#include <QPointF>
#include <QVector>

class QTimer;

namespace Desktop {

// The flight of a paper plane: a quadratic arc from the start over a height that grows with the
// distance, flown at about 0.9 px per ms. Pure functions.
namespace PaperPlaneFlight {
double arcHeight(double distance);
// The arc's control point for a flight from `start` to `target`.
QPointF control(const QPointF& start, const QPointF& target);
QPointF pointAt(const QPointF& start, const QPointF& control, const QPointF& target, double t);
QPointF directionAt(const QPointF& start, const QPointF& control, const QPointF& target, double t);
// 460..1400 ms.
int flightMs(double distance);
} // namespace PaperPlaneFlight

// Lets the user throw a paper plane from the pet to any point of the desktop: over all screens a
// dashed arc runs from the pet to the cursor; releasing the left button throws the plane, which
// flies the arc with a sparkling trail and lands on the release point. A right click or the
// time-out gives up. One signal tells the outcome, then the overlay closes itself.
class PaperPlaneOverlay final : public EffectWindow
{
    Q_OBJECT
public:
    static constexpr int MaxTrail = 48;

    static PaperPlaneOverlay* aim(const QPoint& start, const QString& hint, double length, int timeoutMs);

    // One frame: follows the cursor while aiming, moves the plane while flying.
    void step() override;
    const QVector<QPointF>& trail() const { return m_trail; }

signals:
    void thrown(const QPoint& landingGlobal);
    void cancelled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PaperPlaneOverlay(const QPoint& start, const QString& hint, double length, int timeoutMs);
    void shown() override;
    void paintEffect(QPainter& painter) override;
    void paintAim(QPainter& painter) const;
    void paintFlight(QPainter& painter) const;
    void paintPlane(QPainter& painter, const QPointF& at, double angle, double opacity) const;
    void cancel();
    void throwAt(const QPoint& release);
    void land();
    double flightProgress() const;
    // The window area the aim to `cursor` covers, window coordinates.
    QRect aimArea(const QPoint& cursor) const;
    QRect flightArea() const;

    QPointF m_start;
    HintLabel m_hint;
    double m_length;
    QTimer* m_aimTimeout;
    qint64 m_thrownAtMs = -1; // monotonic; -1 until the throw
    bool m_aiming = true;
    bool m_buttonDown = false;
    QPoint m_lastCursor;
    QPointF m_target;
    int m_flightMs = 600;
    QVector<QPointF> m_trail;
};

} // namespace Desktop
