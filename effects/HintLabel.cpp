#include "effects/HintLabel.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace Desktop {

namespace {
constexpr int Margin = 8;
}

HintLabel::HintLabel(const QString& text, const QFont& base) : m_text(text), m_font(base)
{
    m_font.setPointSizeF(std::max(0.9 * m_font.pointSizeF(), 7.5));
    m_size = QFontMetrics(m_font).boundingRect(m_text).adjusted(-8, -4, 8, 4).size();
}

QRect HintLabel::rectAt(const QPoint& cursor, const QSize& window) const
{
    if (isEmpty())
        return {};
    QRect label(cursor + QPoint(16, 18), m_size);
    if (label.right() > window.width() - Margin)
        label.moveRight(window.width() - Margin);
    if (label.bottom() > window.height() - Margin)
        label.moveBottom(window.height() - Margin);
    if (label.left() < Margin)
        label.moveLeft(Margin);
    if (label.top() < Margin)
        label.moveTop(Margin);
    return label;
}

void HintLabel::paint(QPainter& painter, const QRect& rect) const
{
    if (isEmpty())
        return;
    painter.save();
    painter.setOpacity(1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 20, 190));
    painter.drawRoundedRect(rect, 6, 6);
    painter.setFont(m_font);
    painter.setPen(QColor(255, 255, 255, 235));
    painter.drawText(rect, Qt::AlignCenter, m_text);
    painter.restore();
}

} // namespace Desktop
