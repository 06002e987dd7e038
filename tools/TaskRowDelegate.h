#pragma once

#include "tools/RowPartsDelegate.h"

// Paints a row of the timed-event page as its own row widgets used to look (the enable box, time,
// repeat, action, description, state badge and the edit and delete buttons) and maps a click on one
// of its parts to that part, so no row needs a widget of its own.
class TaskRowDelegate : public RowPartsDelegate
{
    Q_OBJECT
public:
    enum Part { NoPart, Toggle, Edit, Delete };

    explicit TaskRowDelegate(QAbstractItemView* view);

    // Where `part` lies in a row painted into `rowRect`; the same for every row.
    static QRect partRect(const QRect& rowRect, Part part);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int partAt(const QRect& rowRect, const QModelIndex& index, const QPoint& pos) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    static void drawButton(QPainter* painter, const QRect& rect, const QFont& font, const QString& label, bool danger,
                           bool hover);
};
