#include "stats/FoodTile.h"

#include "companion/FoodCatalog.h"
#include "core/Texts.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

QPixmap makeFoodTile(const FoodItem* food, int size)
{
    QPixmap tile(size, size);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int radius = size / 5;
    painter.setPen(QPen(QColor(229, 229, 229), 1));
    painter.setBrush(Qt::white);
    // Inset by half the pen so the outline lies inside the tile.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);
    if (!food || food->icon.isEmpty())
        return tile;
    const QImage icon(food->icon);
    if (icon.isNull())
        return tile;
    const int margin = std::max(size / 6, 6);
    const int room = size - 2 * margin;
    const QImage scaled = icon.scaled(room, room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return tile;
}

void paintLevelBadge(QPainter* painter, const QRect& rect, int level)
{
    const bool gold = level >= 3;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(gold ? QColor(184, 134, 11) : QColor(180, 180, 180), 1));
    painter->setBrush(gold ? QColor(245, 215, 110) : QColor(238, 238, 238));
    const qreal radius = rect.height() / 2.0;
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QFont font = painter->font();
    font.setWeight(75);
    font.setPointSize(std::max(1, rect.height() / 2));
    painter->setFont(font);
    painter->setPen(gold ? QColor(120, 80, 0) : QColor(150, 150, 150));
    painter->drawText(rect, Qt::AlignCenter, QStringLiteral("L%1").arg(level));
    painter->restore();
}

QPixmap levelBadgePixmap(int level)
{
    QPixmap badge(40, 20);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    paintLevelBadge(&painter, QRect(0, 0, 40, 20), level);
    return badge;
}

QString petDisplayName(const QString& petId)
{
    static const struct
    {
        const char* id;
        const char* name;
    } names[] = {
        {"corgi", Texts::CharacterCorgi},
        {"rabbit", Texts::CharacterRabbit},
        {"hamster", Texts::CharacterHamster},
        {"fox", Texts::CharacterFox},
        {"red_panda", Texts::CharacterRedPanda},
        {"cat", Texts::CharacterCat},
        {"anime_girl", Texts::CharacterAnimeGirl},
        {"swordsman", Texts::CharacterSwordsman},
        {"limited_santa", Texts::CharacterLimitedSanta},
    };
    for (const auto& entry : names)
        if (petId == QLatin1String(entry.id))
            return QString::fromUtf8(entry.name);
    return petId;
}
