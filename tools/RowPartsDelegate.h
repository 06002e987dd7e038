#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;

// A delegate whose rows paint their own clickable parts (a box, buttons) instead of holding widgets:
// a press and release on one part is reported with the row's key, and the part under the mouse is
// tracked so a row is painted again only when its hovered part changes.
class RowPartsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // `keyRole` names the data that tells the row's item apart, reported with each click.
    RowPartsDelegate(QAbstractItemView* view, int keyRole);

    // The part under `pos` in the row of `index` painted into `rowRect`, 0 for none.
    virtual int partAt(const QRect& rowRect, const QModelIndex& index, const QPoint& pos) const = 0;

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    // A press and release on the same part of the row whose key is `key`.
    void partClicked(const QString& key, int part);

protected:
    // A border as a style sheet draws it: the outer shape in the border's colour, the inner one filled
    // over it.
    static void drawFramed(QPainter* painter, const QRectF& rect, qreal border, qreal radius, const QColor& edge,
                           const QColor& fill);
    static QFont pixelFont(const QFont& base, int pixels, bool bold = false);

    bool hovered(const QModelIndex& index, int part) const { return m_hoverIndex == index && m_hoverPart == part; }
    QAbstractItemView* view() const { return m_view; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHover(const QModelIndex& index, int part);

    QAbstractItemView* m_view;
    int m_keyRole;
    QPersistentModelIndex m_pressedIndex;
    int m_pressedPart = 0;
    QPersistentModelIndex m_hoverIndex;
    int m_hoverPart = 0;
};
