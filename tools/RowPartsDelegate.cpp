#include "tools/RowPartsDelegate.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

RowPartsDelegate::RowPartsDelegate(QAbstractItemView* view, int keyRole)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_keyRole(keyRole)
{
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

void RowPartsDelegate::drawFramed(QPainter* painter, const QRectF& rect, qreal border, qreal radius,
                                  const QColor& edge, const QColor& fill)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(edge);
    painter->drawRoundedRect(rect, radius, radius);
    painter->setBrush(fill);
    painter->drawRoundedRect(rect.adjusted(border, border, -border, -border), radius - border, radius - border);
}

QFont RowPartsDelegate::pixelFont(const QFont& base, int pixels, bool bold)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

bool RowPartsDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int part = partAt(option.rect, index, mouse->pos());
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressedIndex = index;
        m_pressedPart = part;
        return part != 0;
    }
    const bool clicked = part != 0 && part == m_pressedPart && m_pressedIndex == index;
    m_pressedIndex = QPersistentModelIndex();
    m_pressedPart = 0;
    if (clicked)
        emit partClicked(index.data(m_keyRole).toString(), part);
    return part != 0;
}

bool RowPartsDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        const QModelIndex index = m_view->indexAt(pos);
        setHover(index, index.isValid() ? partAt(m_view->visualRect(index), index, pos) : 0);
    } else if (event->type() == QEvent::Leave) {
        setHover(QModelIndex(), 0);
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void RowPartsDelegate::setHover(const QModelIndex& index, int part)
{
    if (QModelIndex(m_hoverIndex) == index && m_hoverPart == part)
        return;
    if (m_hoverIndex.isValid())
        m_view->update(m_hoverIndex);
    m_hoverIndex = index;
    m_hoverPart = part;
    if (index.isValid())
        m_view->update(index);
}
