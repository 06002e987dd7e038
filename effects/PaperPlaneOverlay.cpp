#include "effects/PaperPlaneOverlay.h"

#include "core/Clock.h"
#include "core/Logger.h"
#include "effects/EffectGeometry.h"

#include <QCursor>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace PaperPlaneFlight {

double arcHeight(double distance)
{
    return std::clamp(distance * 0.35, 40.0, 260.0);
}

QPointF control(const QPointF& start, const QPointF& target)
{
    const double h = arcHeight(QLineF(start, target).length());
    return {(start.x() + target.x()) / 2, (start.y() + target.y()) / 2 - h};
}

QPointF pointAt(const QPointF& start, const QPointF& control, const QPointF& target, double t)
{
    const double u = 1 - t;
    return u * u * start + 2 * u * t * control + t * t * target;
}

QPointF directionAt(const QPointF& start, const QPointF& control, const QPointF& target, double t)
{
    return 2 * (1 - t) * (control - start) + 2 * t * (target - control);
}

int flightMs(double distance)
{
    return std::clamp(int((arcHeight(distance) + distance) / 0.9), 460, 1400);
}

} // namespace PaperPlaneFlight

namespace {
constexpr int FrameMs = 16;

double angleOf(const QPointF& direction)
{
    return std::atan2(direction.y(), direction.x());
}

QPen roundPen(const QColor& colour, double width, Qt::PenStyle style)
{
    return QPen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
}

// A four-tipped star of curves meeting at its centre.
void paintPuff(QPainter& painter, const QPointF& at, double r, int alpha)
{
    if (r <= 0 || alpha < 1)
        return;
    const double x = at.x(), y = at.y();
    QPainterPath puff;
    puff.moveTo(x, y - r);
    puff.quadTo(at, QPointF(x + r, y));
    puff.quadTo(at, QPointF(x, y + r));
    puff.quadTo(at, QPointF(x - r, y));
    puff.quadTo(at, QPointF(x, y - r));
    painter.fillPath(puff, QColor(255, 246, 210, alpha));
}
} // namespace

PaperPlaneOverlay::PaperPlaneOverlay(const QPoint& start, const QString& hint, double length, int timeoutMs)
    : EffectWindow(nullptr, Frame{0, StyleTiming::Never}), m_start(start), m_hint(hint, font()),
      m_length(std::max(std::min(length, 80.0), 12.0)), m_aimTimeout(new QTimer(this))
{
    setObjectName(QStringLiteral("paperPlaneOverlay"));
    const QRect area = EffectGeometry::overlayArea(EffectGeometry::screenGeometries());
    setGeometry(area);
    // Without a compositor the screens as they were when it opened, painted under the plane.
    if (!Platform::desktopComposites())
        setBackdrop(grabScreens(area));
    m_lastCursor = QCursor::pos();
    stepTimer();
    m_aimTimeout->setSingleShot(true);
    connect(m_aimTimeout, &QTimer::timeout, this, [this] {
        logInfo(LogCategory::PaperPlane, QStringLiteral("aim timeout, cancel"));
        cancel();
    });
    m_aimTimeout->start(std::max(1000, timeoutMs));
}

PaperPlaneOverlay* PaperPlaneOverlay::aim(const QPoint& start, const QString& hint, double length, int timeoutMs)
{
    PaperPlaneOverlay* overlay = showEffect(new PaperPlaneOverlay(start, hint, length, timeoutMs));
    logInfo(LogCategory::PaperPlane, QStringLiteral("aim from=%1,%2 len=%3 timeout=%4ms")
                                         .arg(start.x())
                                         .arg(start.y())
                                         .arg(overlay->m_length, 0, 'f', 1)
                                         .arg(timeoutMs));
    return overlay;
}

void PaperPlaneOverlay::shown()
{
    m_lastCursor = QCursor::pos();
    update();
    startStepping(FrameMs);
}

void PaperPlaneOverlay::step()
{
    if (m_aiming) {
        const QPoint cursor = QCursor::pos();
        if (cursor == m_lastCursor)
            return;
        const QRect before = aimArea(m_lastCursor);
        m_lastCursor = cursor;
        update(QRegion(before).united(aimArea(cursor)));
        return;
    }
    if (m_thrownAtMs < 0)
        return;
    if (flightProgress() >= 1) {
        land();
        return;
    }
    const QPointF target = m_target;
    m_trail.append(PaperPlaneFlight::pointAt(m_start, PaperPlaneFlight::control(m_start, target), target,
                                             flightProgress()));
    if (m_trail.size() > MaxTrail)
        m_trail.erase(m_trail.begin(), m_trail.end() - MaxTrail);
    update(flightArea());
}

double PaperPlaneOverlay::flightProgress() const
{
    return double(Core::Clock::elapsedMs() - m_thrownAtMs) / std::max(m_flightMs, 1);
}

void PaperPlaneOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        m_buttonDown = true;
    } else if (event->button() == Qt::RightButton && m_aiming) {
        logInfo(LogCategory::PaperPlane, QStringLiteral("right click, cancel"));
        cancel();
    }
}

void PaperPlaneOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && m_buttonDown && m_aiming)
        throwAt(QCursor::pos());
    m_buttonDown = false;
}

void PaperPlaneOverlay::cancel()
{
    if (!m_aiming)
        return;
    m_aiming = false;
    m_buttonDown = false;
    stepTimer()->stop();
    m_aimTimeout->stop();
    hide();
    // The window stays while the handlers of the signal run.
    QTimer::singleShot(0, this, &QWidget::close);
    emit cancelled();
}

void PaperPlaneOverlay::throwAt(const QPoint& release)
{
    m_aiming = false;
    m_buttonDown = false;
    m_aimTimeout->stop();
    m_target = release;
    m_trail.clear();
    const double distance = QLineF(m_start, m_target).length();
    m_flightMs = PaperPlaneFlight::flightMs(distance);
    m_thrownAtMs = Core::Clock::elapsedMs();
    // The flying plane lets the mouse through to the windows below.
    Platform::applyEffectWindowStyles(this, Platform::EffectStyle::Transparent);
    logInfo(LogCategory::PaperPlane, QStringLiteral("throw from=%1,%2 to=%3,%4 dist=%5 fly=%6ms")
                                         .arg(int(m_start.x()))
                                         .arg(int(m_start.y()))
                                         .arg(release.x())
                                         .arg(release.y())
                                         .arg(distance, 0, 'f', 0)
                                         .arg(m_flightMs));
    update();
}

void PaperPlaneOverlay::land()
{
    const QPoint landing = m_target.toPoint();
    m_thrownAtMs = -1;
    stepTimer()->stop();
    hide();
    QTimer::singleShot(0, this, &QWidget::close);
    logInfo(LogCategory::PaperPlane, QStringLiteral("landed at %1,%2").arg(landing.x()).arg(landing.y()));
    emit thrown(landing);
}

QRect PaperPlaneOverlay::aimArea(const QPoint& cursor) const
{
    const QPointF origin = pos();
    const QPointF start = m_start - origin;
    const QPointF end = QPointF(cursor) - origin;
    const QPointF control = PaperPlaneFlight::control(start, end);
    // The arc lies inside the triangle of its three points; the plane, the ring and the label lie about its end.
    const QRectF hull = QRectF(start, end).normalized().united(QRectF(control, control));
    const double reach = std::max(m_length, 16.0) + 4;
    const QRect label = m_hint.rectAt(cursor - pos(), size());
    return hull.adjusted(-reach, -reach, reach, reach).toAlignedRect().united(label.adjusted(-2, -2, 2, 2));
}

QRect PaperPlaneOverlay::flightArea() const
{
    const QPointF origin = pos();
    const QPointF start = m_start - origin;
    const QPointF end = m_target - origin;
    const QPointF control = PaperPlaneFlight::control(start, end);
    const QRectF hull = QRectF(start, end).normalized().united(QRectF(control, control));
    const double reach = m_length + 4;
    return hull.adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

void PaperPlaneOverlay::paintEffect(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_aiming)
        paintAim(painter);
    else if (m_thrownAtMs >= 0)
        paintFlight(painter);
}

void PaperPlaneOverlay::paintAim(QPainter& painter) const
{
    const QPointF origin = pos();
    const QPointF start = m_start - origin;
    const QPointF cursor = QPointF(m_lastCursor) - origin;
    const QPointF control = PaperPlaneFlight::control(start, cursor);
    QPainterPath arc(start);
    arc.quadTo(control, cursor);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(QColor(0, 0, 0, 110), 4, Qt::SolidLine));
    painter.drawPath(arc);
    painter.setPen(roundPen(QColor(255, 255, 255, 205), 2, Qt::DashLine));
    painter.drawPath(arc);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawEllipse(start, 3.5, 3.5);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 250, 225, 190), 1.6, Qt::DashLine));
    painter.drawEllipse(cursor, 13.0, 13.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 225, 230));
    painter.drawEllipse(cursor, 2.6, 2.6);

    paintPlane(painter, cursor, angleOf(cursor - control), 0.55);
    m_hint.paint(painter, m_hint.rectAt(m_lastCursor - pos(), size()));
}

void PaperPlaneOverlay::paintFlight(QPainter& painter) const
{
    const QPointF origin = pos();
    const int n = m_trail.size();
    for (int i = 0; i < n; i += 3) {
        const double age = double(n - i) / std::max(n, 1);
        paintPuff(painter, m_trail.at(i) - origin, (1 - age) * 2.6 + 1.3, int(((1 - age) * 0.72 + 0.05) * 255));
    }
    const QPointF start = m_start - origin;
    const QPointF target = m_target - origin;
    const QPointF control = PaperPlaneFlight::control(start, target);
    const double t = std::clamp(flightProgress(), 0.0, 1.0);
    paintPlane(painter, PaperPlaneFlight::pointAt(start, control, target, t),
               angleOf(PaperPlaneFlight::directionAt(start, control, target, t)), 1.0);
}

void PaperPlaneOverlay::paintPlane(QPainter& painter, const QPointF& at, double angle, double opacity) const
{
    const int alpha = std::clamp(int(std::lround(opacity * 255)), 0, 255);
    if (alpha < 1)
        return;
    const double l = m_length;
    painter.save();
    painter.translate(at);
    painter.rotate(angle * 180 / M_PI);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 246, 214, int(opacity * 46)));
    painter.drawEllipse(QPointF(0, 0), l * 0.6, l * 0.4);

    const QPointF nose(0.5 * l, 0);
    const QPointF notch(-0.14 * l, 0);
    QPainterPath body(nose);
    body.lineTo(-0.5 * l, -0.42 * l);
    body.lineTo(notch);
    body.lineTo(-0.5 * l, 0.42 * l);
    body.closeSubpath();
    QLinearGradient paper(nose, QPointF(-0.5 * l, 0));
    paper.setColorAt(0, QColor(255, 255, 255, alpha));
    paper.setColorAt(1, QColor(232, 240, 252, alpha));
    painter.setBrush(paper);
    painter.setPen(QPen(QColor(196, 210, 236, int(opacity * 200)), std::max(l * 0.04, 0.8)));
    painter.drawPath(body);

    painter.setPen(QPen(QColor(176, 194, 226, int(opacity * 180)), std::max(l * 0.045, 0.8)));
    painter.drawLine(nose, notch);
    painter.restore();
}

} // namespace Desktop
