#include "effects/FoodDropOverlay.h"

#include "core/Logger.h"
#include "core/VisibleRect.h"
#include "effects/EffectGeometry.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace Desktop {

FoodDropOverlay::FoodDropOverlay(const QPixmap& pixmap, const QString& hint, int size, int timeoutMs)
    : EffectWindow(nullptr, Frame{Platform::EffectStyle::TakesMouse, StyleTiming::EveryShow}), m_hint(hint, font()),
      m_timeout(new QTimer(this))
{
    setObjectName(QStringLiteral("foodDropOverlay"));
    size = std::max(size, 8);
    m_picture = pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect seen = Core::visibleRect(m_picture, m_picture.rect(), 8);
    m_content = seen.isEmpty() ? m_picture.rect() : seen;
    const QRect area = EffectGeometry::overlayArea(EffectGeometry::screenGeometries());
    setGeometry(area);
    // Without a compositor the screens as they were when it opened, painted under the food.
    if (!Platform::desktopComposites())
        setBackdrop(grabScreens(area));

    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        logInfo(LogCategory::FoodDrop, QStringLiteral("timeout, cancel"));
        finishWith(false);
    });
    m_timeout->start(std::max(1000, timeoutMs));
}

FoodDropOverlay* FoodDropOverlay::start(const QPixmap& pixmap, const QString& hint, int size, int timeoutMs)
{
    if (pixmap.isNull())
        return nullptr;
    FoodDropOverlay* overlay = showEffect(new FoodDropOverlay(pixmap, hint, size, timeoutMs));
    logInfo(LogCategory::FoodDrop, QStringLiteral("overlay %1 timeout=%2ms").arg(overlay->placement()).arg(timeoutMs));
    return overlay;
}

void FoodDropOverlay::shown()
{
    m_lastCursor = QCursor::pos();
    update();
    startStepping(EffectStepMs);
}

void FoodDropOverlay::step()
{
    const QPoint cursor = QCursor::pos();
    if (cursor == m_lastCursor)
        return;
    QRegion dirty(layoutFor(m_lastCursor).dirty());
    m_lastCursor = cursor;
    update(dirty.united(layoutFor(cursor).dirty()));
}

QPoint FoodDropOverlay::groundPointFor(const QPoint& cursor) const
{
    return EffectGeometry::groundPoint(cursor, m_content.size(), EffectGeometry::availableAreaAt(cursor));
}

FoodDropOverlay::Layout FoodDropOverlay::layoutFor(const QPoint& cursor) const
{
    Layout layout;
    layout.ground = groundPointFor(cursor) - pos();
    const int w = m_content.width();
    const int h = m_content.height();
    layout.food = QRect(layout.ground.x() - w / 2, layout.ground.y() - h, w, h);
    const double rx = w * 0.45;
    const double ry = std::max(w * 0.11, 3.0);
    layout.shadow = QRectF(layout.ground.x() - rx, layout.ground.y() - ry, 2 * rx, 2 * ry);
    layout.label = m_hint.rectAt(cursor - pos(), size());
    return layout;
}

// Antialiased edges reach a pixel beyond the shapes.
QRect FoodDropOverlay::Layout::dirty() const
{
    return food.united(shadow.toAlignedRect()).united(label).adjusted(-2, -2, 2, 2);
}

void FoodDropOverlay::paintEffect(QPainter& painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Layout layout = layoutFor(m_lastCursor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawEllipse(layout.shadow);
    painter.setOpacity(0.92);
    painter.drawImage(layout.food, m_picture, m_content);
    painter.setOpacity(1.0);
    m_hint.paint(painter, layout.label);
}

void FoodDropOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A press still queued when the overlay finished is no second outcome.
    if (!isVisible())
        return;
    if (event->button() == Qt::LeftButton) {
        finishWith(true);
    } else if (event->button() == Qt::RightButton) {
        logInfo(LogCategory::FoodDrop, QStringLiteral("right click, cancel"));
        finishWith(false);
    }
}

void FoodDropOverlay::finishWith(bool drop)
{
    if (!isVisible())
        return;
    stepTimer()->stop();
    m_timeout->stop();
    const QPoint ground = groundPointFor(QCursor::pos());
    hide();
    // The window stays while the handlers of the signal run.
    QTimer::singleShot(0, this, &QWidget::close);
    if (drop)
        emit dropped(ground);
    else
        emit cancelled();
}

} // namespace Desktop
