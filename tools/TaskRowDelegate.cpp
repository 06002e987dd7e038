#include "tools/TaskRowDelegate.h"

#include "core/Texts.h"
#include "tools/TaskListModel.h"
#include "tools/ToolsTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

namespace {
using Texts::text;

constexpr int RowHeight = 48;
constexpr int RowGap = 4;
constexpr int Margin = 8;
constexpr int MarginY = 4;
constexpr int Spacing = 8;
constexpr int ButtonWidth = 36;
constexpr int ButtonHeight = 16;
constexpr int CheckWidth = 14;
constexpr int CheckHeight = 15;
constexpr int BadgePadX = 6;

QRect contentRect(const QRect& rowRect)
{
    return QRect(rowRect.left(), rowRect.top(), rowRect.width(), RowHeight).adjusted(Margin, MarginY, -Margin, -MarginY);
}

// Draws `label` from `x`, centred on the row's content height, and returns where the next part starts.
int drawText(QPainter* painter, int x, const QRect& content, const QFont& font, const QColor& color,
             const QString& label)
{
    painter->setFont(font);
    painter->setPen(color);
    const int width = QFontMetrics(font).horizontalAdvance(label);
    painter->drawText(QRect(x, content.top(), width, content.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    return x + width + Spacing;
}
} // namespace

void TaskRowDelegate::drawButton(QPainter* painter, const QRect& rect, const QFont& font, const QString& label,
                                 bool danger, bool hover)
{
    const QColor textColor(danger ? "#e74c3c" : hover ? "#ff8c42" : "#666");
    const QColor border(hover ? (danger ? "#e74c3c" : "#ff8c42") : "#ddd");
    const QColor fill(danger && hover ? "#fde8e8" : "#fafafa");
    drawFramed(painter, rect, 1, 6, border, fill);
    painter->setFont(font);
    painter->setPen(textColor);
    painter->drawText(rect, Qt::AlignCenter, label);
}

TaskRowDelegate::TaskRowDelegate(QAbstractItemView* view)
    : RowPartsDelegate(view, TaskListModel::IdRole)
{
}

QRect TaskRowDelegate::partRect(const QRect& rowRect, Part part)
{
    const QRect content = contentRect(rowRect);
    const int buttonTop = content.top() + (content.height() - ButtonHeight) / 2;
    switch (part) {
    case Toggle:
        return QRect(content.left(), content.top() + (content.height() - CheckHeight) / 2, CheckWidth, CheckHeight);
    case Edit:
        return QRect(content.right() + 1 - 2 * ButtonWidth - Spacing, buttonTop, ButtonWidth, ButtonHeight);
    case Delete:
        return QRect(content.right() + 1 - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    case NoPart:
        break;
    }
    return {};
}

QSize TaskRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(0, RowHeight + RowGap);
}

void TaskRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row(option.rect.left(), option.rect.top(), option.rect.width(), RowHeight);
    drawFramed(painter, row, 1, 8, QColor("#eee"), Qt::white);

    const QRect content = contentRect(row);
    const bool dim = index.data(TaskListModel::DimRole).toBool();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();

    QStyleOptionButton check;
    check.rect = partRect(row, Toggle);
    check.state = QStyle::State_Enabled
                  | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    if (hovered(index, Toggle))
        check.state |= QStyle::State_MouseOver;
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &check, option.widget);
    check.rect = QRect(check.rect.topLeft(), indicator.size());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, option.widget);

    int x = content.left() + CheckWidth + Spacing;
    x = drawText(painter, x, content, pixelFont(option.font, 12, true), QColor(dim ? "#bbb" : "#C05060"),
                 index.data(TaskListModel::TimeRole).toString());
    const QString repeat = index.data(TaskListModel::RepeatRole).toString();
    if (!repeat.isEmpty())
        x = drawText(painter, x, content, pixelFont(option.font, 11), QColor("#7aa8e8"), repeat);
    x = drawText(painter, x, content, pixelFont(option.font, 11), QColor(dim ? "#ccc" : "#888"),
                 index.data(TaskListModel::ActionRole).toString());

    const QFont badgeFont = pixelFont(option.font, 11);
    const QString badge = index.data(TaskListModel::BadgeRole).toString();
    const QFontMetrics badgeMetrics(badgeFont);
    // Spaced as the framed label it replaces: an "x" wider, the text half an "x" in from its padding.
    const int indent = badgeMetrics.horizontalAdvance(QLatin1Char('x'));
    const int badgeWidth = badgeMetrics.horizontalAdvance(badge) + 2 * BadgePadX + indent;
    const QRect editRect = partRect(row, Edit);
    const QRect badgeRect(editRect.left() - Spacing - badgeWidth, content.top(), badgeWidth, content.height());

    // The description takes what the other parts leave, cut with "…" where it does not fit.
    const QFont descriptionFont = pixelFont(option.font, 12);
    const QRect descriptionRect(x, content.top(), std::max(0, badgeRect.left() - Spacing - x), content.height());
    painter->setFont(descriptionFont);
    painter->setPen(QColor(dim ? "#bbb" : "#333"));
    painter->drawText(descriptionRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(descriptionFont)
                          .elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, descriptionRect.width()));

    painter->setPen(Qt::NoPen);
    painter->setBrush(index.data(TaskListModel::BadgeBackgroundRole).value<QColor>());
    painter->drawRoundedRect(badgeRect, 4, 4);
    painter->setFont(badgeFont);
    painter->setPen(index.data(TaskListModel::BadgeColorRole).value<QColor>());
    painter->drawText(badgeRect.adjusted(BadgePadX + indent / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, badge);

    const QFont buttonFont = pixelFont(option.font, 11);
    drawButton(painter, editRect, buttonFont, text(Texts::TimedEdit), false, hovered(index, Edit));
    drawButton(painter, partRect(row, Delete), buttonFont, text(Texts::TimedDelete), true,
               hovered(index, Delete));
    painter->restore();
}

int TaskRowDelegate::partAt(const QRect& rowRect, const QModelIndex&, const QPoint& pos) const
{
    for (Part part : {Toggle, Edit, Delete}) {
        if (partRect(rowRect, part).contains(pos))
            return part;
    }
    return NoPart;
}

bool TaskRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && partAt(option.rect, index, event->pos()) == Toggle) {
        QToolTip::showText(event->globalPos(), text(Texts::TimedEnableTip), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
