#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints a row of the timed-event page as its own row widgets used to look (the enable box, time,
// repeat, action, description, state badge and the edit and delete buttons) and maps a click on one
// of its parts to that part, so no row needs a widget of its own.
class TaskRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Part { NoPart, Toggle, Edit, Delete };
    Q_ENUM(Part)

    // Hovering over a button is tracked on the view's viewport.
    explicit TaskRowDelegate(QAbstractItemView* view);

    // Where `part` lies in a row painted into `rowRect`; the same for every row.
    static QRect partRect(const QRect& rowRect, Part part);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    // A press and release on the same part of the row of the task `id`.
    void partClicked(const QString& id, TaskRowDelegate::Part part);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHover(const QModelIndex& index, Part part);

    QAbstractItemView* m_view;
    QPersistentModelIndex m_pressedIndex;
    Part m_pressedPart = NoPart;
    QPersistentModelIndex m_hoverIndex;
    Part m_hoverPart = NoPart;
};
