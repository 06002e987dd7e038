#include "pets/FoodPictures.h"

#include "companion/FoodCatalog.h"
#include "content/ArtStore.h"
#include "core/OutsideInput.h"

#include <QFont>
#include <QPainter>

namespace Desktop {

namespace {
constexpr int PlaceholderSide = 48;
} // namespace

QPixmap foodPixmap(const FoodItem* food, int size)
{
    if (!food)
        return QPixmap();
    const Core::ArtStore* art = Core::ArtStore::instance();
    const QStringList sources{food->preview, QStringLiteral(":/products/food_%1_preview.png").arg(food->id), food->icon};
    for (const QString& logical : sources) {
        if (logical.isEmpty())
            continue;
        const QImage picture = Core::OutsideInput::loadPicture(art->resolvePath(logical));
        if (!picture.isNull())
            return QPixmap::fromImage(picture);
    }
    return paintFoodPlaceholder(food, size);
}

QPixmap paintFoodPlaceholder(const FoodItem* food, int size)
{
    QPixmap picture(PlaceholderSide, PlaceholderSide);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(FoodCatalog::priceTypeColor(food ? food->type : -1));
        p.drawEllipse(QRect(4, 4, 40, 40));
        const QString name = food ? food->name : QString();
        if (!name.isEmpty()) {
            QFont font = p.font();
            font.setBold(true);
            font.setPixelSize(22);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRect(4, 4, 40, 40), Qt::AlignCenter, name.left(1));
        }
    }
    if (size > 0 && size != PlaceholderSide)
        return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

} // namespace Desktop
