#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace Desktop {

// The dark rounded label beside the cursor of the aiming overlays, telling which click does what.
class HintLabel
{
public:
    // The text in 0.9 of the base font's size (at least 7.5 pt).
    HintLabel(const QString& text, const QFont& base);

    bool isEmpty() const { return m_text.isEmpty(); }
    // Below right of the cursor, 8 px inside the window's edges; null for an empty text.
    QRect rectAt(const QPoint& cursor, const QSize& window) const;
    void paint(QPainter& painter, const QRect& rect) const;

private:
    QString m_text;
    QFont m_font;
    QSize m_size;
};

} // namespace Desktop
