#pragma once

#include <QPixmap>
#include <QString>

class QPainter;
class QRect;
struct FoodItem;

// Small pictures the pet's tabs and the shop share: a food's rounded tile and the level badge.

// A white rounded s x s tile with the food's icon centred inside; the empty tile when the food is
// null or its icon does not load.
QPixmap makeFoodTile(const FoodItem* food, int size);
// The pill badge "L<level>" filling `rect`: gold from level 3, grey below.
void paintLevelBadge(QPainter* painter, const QRect& rect, int level);
// A 40 x 20 transparent pixmap holding the badge of `level`.
QPixmap levelBadgePixmap(int level);
// The display name of a built-in pet id; any other id unchanged.
QString petDisplayName(const QString& petId);
