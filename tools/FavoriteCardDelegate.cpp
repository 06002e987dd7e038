#include "tools/FavoriteCardDelegate.h"

#include "core/Texts.h"
#include "tools/FavoritesModel.h"
#include "tools/ToolsTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace {
using Texts::text;

constexpr int CardGap = 8;
constexpr int MarginX = 12;
constexpr int MarginY = 8;
constexpr int TopHeight = 24;
constexpr int BodyGap = 4;
constexpr int ButtonGap = 6;
constexpr int TagPadX = 10;
constexpr int TagPadY = 1;
constexpr int ButtonExtra = 3;
constexpr int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

struct Button
{
    FavoriteCardDelegate::Part part;
    const char* label;
    const char* color;
    const char* hover;
};
// From the right: remove, share, replay.
const Button Buttons[] = {{FavoriteCardDelegate::Delete, Texts::FavoritesDelete, "#c0392b", "#e05060"},
                          {FavoriteCardDelegate::Share, Texts::FavoritesShare, "#EC6684", "#A63E54"},
                          {FavoriteCardDelegate::Replay, Texts::FavoritesReplay, "#7aa8e8", "#2c5aa0"}};

// The buttons keep the application's font, as the card's tool buttons did.
QFont buttonFont()
{
    return QApplication::font();
}

QRect contentRect(const QRect& rowRect)
{
    return rowRect.adjusted(MarginX, MarginY, -MarginX, -MarginY - CardGap);
}
} // namespace

FavoriteCardDelegate::FavoriteCardDelegate(QAbstractItemView* view)
    : RowPartsDelegate(view, Qt::DisplayRole)
{
}

QRect FavoriteCardDelegate::partRect(const QRect& rowRect, Part part)
{
    const QRect content = contentRect(rowRect);
    const QFontMetrics metrics(buttonFont());
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    int right = content.right() + 1;
    for (const Button& button : Buttons) {
        const int width = metrics.size(Qt::TextShowMnemonic, text(button.label)).width() + 2 * space + ButtonExtra;
        if (button.part == part)
            return QRect(right - width, content.top(), width, TopHeight);
        right -= width + ButtonGap;
    }
    return {};
}

QSize FavoriteCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = view()->viewport()->width() - 2 * MarginX;
    const QFontMetrics body(pixelFont(option.font, 13));
    const int bodyHeight = body.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Flags,
                                             index.data(Qt::DisplayRole).toString())
                               .height();
    return QSize(0, MarginY + TopHeight + BodyGap + bodyHeight + MarginY + CardGap);
}

void FavoriteCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, 0, 0, -CardGap);
    drawFramed(painter, card, 1.5, 10, QColor("#f0c8ce"), QColor("#fff5f6"));
    const QRect content = contentRect(option.rect);

    // Spaced as the framed label it replaces: an "x" wider, the text half an "x" in from its padding.
    const QFont tagFont = pixelFont(option.font, 11);
    const QFontMetrics tagMetrics(tagFont);
    const QString category = index.data(FavoritesModel::CategoryRole).toString();
    const int indent = tagMetrics.horizontalAdvance(QLatin1Char('x'));
    const QSize tagSize(tagMetrics.horizontalAdvance(category) + 2 * TagPadX + indent, tagMetrics.height() + 2 * TagPadY);
    const QRect tag(content.left(), content.top() + (TopHeight - tagSize.height()) / 2, tagSize.width(), tagSize.height());
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor("#fde8ec"));
    const qreal radius = std::min(9.0, tag.height() / 2.0);
    painter->drawRoundedRect(tag, radius, radius);
    painter->setFont(tagFont);
    painter->setPen(QColor("#c0392b"));
    painter->drawText(tag.adjusted(TagPadX + indent / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, category);

    painter->setFont(buttonFont());
    for (const Button& button : Buttons) {
        painter->setPen(QColor(hovered(index, button.part) ? button.hover : button.color));
        painter->drawText(partRect(option.rect, button.part), Qt::AlignCenter, text(button.label));
    }

    painter->setFont(pixelFont(option.font, 13));
    painter->setPen(QColor("#5a3a3a"));
    const QRect body(content.left(), content.top() + TopHeight + BodyGap, content.width(),
                     content.bottom() - content.top() - TopHeight - BodyGap + 1);
    painter->drawText(body, Flags, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

int FavoriteCardDelegate::partAt(const QRect& rowRect, const QModelIndex&, const QPoint& pos) const
{
    for (const Button& button : Buttons) {
        if (partRect(rowRect, button.part).contains(pos))
            return button.part;
    }
    return NoPart;
}
