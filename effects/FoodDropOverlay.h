#pragma once

#include "effects/EffectWindow.h"
#include "effects/HintLabel.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QTimer;

namespace Desktop {

// Lets the user put food down anywhere on the desktop: over all screens the food follows the
// cursor on a soft shadow with a hint beside it; a left click drops it, a right click or the
// time-out gives up. One signal tells the outcome, then the overlay closes itself.
class FoodDropOverlay final : public EffectWindow
{
    Q_OBJECT
public:
    // Null (nothing shown) for a null pixmap.
    static FoodDropOverlay* start(const QPixmap& pixmap, const QString& hint, int size, int timeoutMs);

    FoodDropOverlay(const QPixmap& pixmap, const QString& hint, int size, int timeoutMs);

    // Follows the cursor: repaints where the food and the hint were and are.
    void step() override;

signals:
    // The global point on which the bottom centre of the food's visible part stands.
    void dropped(const QPoint& groundPoint);
    void cancelled();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Layout
    {
        QPoint ground; // window coordinates
        QRect food;
        QRectF shadow;
        QRect label;
        QRect dirty() const;
    };

    void shown() override;
    void paintEffect(QPainter& painter) override;
    QPoint groundPointFor(const QPoint& cursor) const;
    Layout layoutFor(const QPoint& cursor) const;
    void finishWith(bool drop);

    QImage m_picture;
    QRect m_content;
    HintLabel m_hint;
    QTimer* m_timeout;
    QPoint m_lastCursor;
};

} // namespace Desktop
