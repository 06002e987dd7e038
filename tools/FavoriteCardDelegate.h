#pragma once

#include "tools/RowPartsDelegate.h"

// Paints a kept quote of the favourites page as its card widget used to look: the category tag, the
// replay, share and remove buttons, and the quote wrapped below; each card as tall as its quote.
class FavoriteCardDelegate : public RowPartsDelegate
{
    Q_OBJECT
public:
    enum Part { NoPart, Replay, Share, Delete };

    explicit FavoriteCardDelegate(QAbstractItemView* view);

    // Where `part` lies in a card painted into `rowRect`.
    static QRect partRect(const QRect& rowRect, Part part);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int partAt(const QRect& rowRect, const QModelIndex& index, const QPoint& pos) const override;
};
