#include "windows/ShopWindow.h"

#include "windows/ShopPreviewWidget.h"
#include "windows/ShopStyles.h"

#include "animation/PetConfig.h"
#include "companion/FoodCatalog.h"
#include "companion/RoomSkinCatalog.h"
#include "companion/ToyCatalog.h"
#include "companion/WallpaperCatalog.h"
#include "content/ArtStore.h"
#include "core/ConfigManager.h"
#include "core/OutsideInput.h"
#include "core/Texts.h"
#include "pets/CompanionHub.h"
#include "stats/FoodTile.h"
#include "ui/PanelBackgroundPainter.h"
#include "windows/WindowsTexts.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSet>

#include <memory>

using Texts::text;

namespace {

const QColor kFoodAccent(255, 170, 80);
const QColor kToyAccent(150, 170, 255);
const QColor kRoomAccent(210, 150, 90);
const QColor kGold(212, 175, 55);
const QColor kGreyText(150, 150, 150);

QPixmap loadPicture(const QString& path)
{
    return QPixmap::fromImage(Core::OutsideInput::loadPicture(path));
}

} // namespace

QStringList ShopWindow::slotPets() const
{
    QStringList pets;
    auto* hub = Desktop::CompanionHub::instance();
    for (int slot : hub->slotIds()) {
        const QString pet = hub->slotPet(slot);
        if (!pet.isEmpty() && !pets.contains(pet))
            pets.append(pet);
    }
    if (pets.isEmpty())
        pets.append(Core::ConfigManager::instance()->read(Core::Keys::currentCharacter));
    return pets;
}

void ShopWindow::loadCatalog()
{
    auto* config = Core::ConfigManager::instance();
    m_roomProducts.clear();
    QList<ShopProduct> nests;
    QList<ShopProduct> yards;
    for (const RoomSkin* room : RoomSkinCatalog::all()) {
        if (room->productId.isEmpty())
            continue;
        const ShopProduct product{room->productId, room->name, room->description, room->price,
                                  config->ownsSkin(room->id)};
        m_roomProducts.insert(product.productId, product);
        (room->hasYard == 1 ? yards : nests).append(product);
    }

    m_lists[Points]->clear();

    loadFoodPage();

    QListWidget* toyPage = m_lists[Toys];
    toyPage->clear();
    for (const ToyDef* toy : ToyCatalog::all()) {
        if (toy->available)
            addToyItem(toyPage, *toy);
    }

    QListWidget* roomPage = m_lists[Rooms];
    roomPage->clear();
    if (!nests.isEmpty()) {
        addSectionHeader(roomPage, text(Texts::ShopSectionNest));
        addRoomItems(roomPage, nests);
    }
    if (!yards.isEmpty()) {
        addSectionHeader(roomPage, text(Texts::ShopSectionYard));
        addRoomItems(roomPage, yards);
    }

    loadWallpaperPage();

    // A rebuild keeps the user's query: new items must not show through it.
    onSearchChanged(m_searchEdit->text());
}

void ShopWindow::loadFoodPage()
{
    QList<FoodItem> merged;
    QSet<QString> seen;
    for (const QString& pet : slotPets()) {
        const std::unique_ptr<Desktop::PetConfig> petConfig(Desktop::PetConfig::load(pet, nullptr));
        const QString kind = petConfig ? petConfig->kind() : QString();
        for (const FoodItem& food : FoodCatalog::itemsFor(pet, kind)) {
            if (!seen.contains(food.id)) {
                seen.insert(food.id);
                merged.append(food);
            }
        }
    }
    QList<FoodItem> free, premium, general, festival, plant;
    const QDate today = FoodCatalog::today();
    for (const FoodItem& food : qAsConst(merged)) {
        if (!FoodCatalog::isInSeason(food, today))
            continue;
        if (food.kind == QLatin1String("plant"))
            plant.append(food);
        else if (food.type == 0)
            free.append(food);
        else if (food.type == 1)
            premium.append(food);
        else if (food.type == 2)
            general.append(food);
        else if (food.type == 3)
            festival.append(food);
    }
    QListWidget* foodPage = m_lists[Food];
    foodPage->clear();
    addFoodSection(foodPage, text(Texts::ShopSectionFree), free);
    addFoodSection(foodPage, text(Texts::ShopSectionGeneral), general);
    addFoodSection(foodPage, text(Texts::ShopSectionPremium), premium);
    addFoodSection(foodPage, text(Texts::ShopSectionFestival), festival);
    addFoodSection(foodPage, text(Texts::ShopSectionPlant), plant);
}

void ShopWindow::loadWallpaperPage()
{
    QList<const WallpaperDef*> mine, basic, pictures;
    for (const WallpaperDef* wallpaper : WallpaperCatalog::all()) {
        if (wallpaper->user)
            mine.append(wallpaper);
        else if (wallpaper->picture)
            pictures.append(wallpaper);
        else
            basic.append(wallpaper);
    }
    QListWidget* wallpaperPage = m_lists[Wallpapers];
    wallpaperPage->clear();
    const std::pair<const char*, const QList<const WallpaperDef*>*> sections[] = {
        {Texts::ShopSectionMyWallpapers, &mine}, {Texts::ShopSectionBasic, &basic},
        {Texts::ShopSectionPictures, &pictures}};
    for (const auto& [header, list] : sections) {
        if (list->isEmpty())
            continue;
        addSectionHeader(wallpaperPage, text(header));
        for (const WallpaperDef* wallpaper : *list)
            addWallpaperItem(wallpaperPage, *wallpaper);
    }
}

void ShopWindow::addSectionHeader(QListWidget* page, const QString& title)
{
    auto* item = new QListWidgetItem(title);
    QFont font = item->font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(12);
    item->setFont(font);
    item->setForeground(QColor(160, 120, 90));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(ShopStyle::kIdRole, QString());
    item->setData(ShopStyle::kKindRole, QStringLiteral("header"));
    item->setSizeHint(QSize(400, 26));
    page->addItem(item);
}

void ShopWindow::addFoodSection(QListWidget* page, const QString& header, const QList<FoodItem>& foods)
{
    if (foods.isEmpty())
        return;
    addSectionHeader(page, header);
    for (const FoodItem& food : foods)
        addFoodItem(page, food);
}

void ShopWindow::finishProductItem(QListWidget* page, QListWidgetItem* item)
{
    item->setTextAlignment(Qt::AlignCenter);
    item->setSizeHint(cardSizeHint(item->text(), item->font()));
    page->addItem(item);
}

void ShopWindow::addFoodItem(QListWidget* page, const FoodItem& food)
{
    auto* item = new QListWidgetItem;
    item->setData(ShopStyle::kIdRole, food.id);
    item->setData(ShopStyle::kKindRole, QStringLiteral("food"));
    const int tier = FoodCatalog::tier(food);
    const int level = Core::ConfigManager::instance()->ownsFood(food.id) && tier >= 3 ? tier : 0;
    item->setIcon(renderCard(food.id, kFoodAccent, food.icon, level, false));
    item->setText(food.name + QLatin1Char('\n')
                  + (food.type == 0 ? text(Texts::ShopCardFree) : text(Texts::ShopCardPrice).arg(food.price)));
    finishProductItem(page, item);
}

void ShopWindow::addToyItem(QListWidget* page, const ToyDef& toy)
{
    auto* item = new QListWidgetItem;
    item->setData(ShopStyle::kIdRole, toy.id);
    item->setData(ShopStyle::kKindRole, QStringLiteral("toy"));
    item->setIcon(renderCard(toy.id, kToyAccent, toy.icon, 0, false));
    if (!toy.consumable && Core::ConfigManager::instance()->ownsToy(toy.id)) {
        item->setText(toy.name + QLatin1Char('\n') + text(Texts::ShopBought));
        item->setForeground(kGreyText);
    } else {
        item->setText(toy.name + QLatin1Char('\n') + text(Texts::ShopCardPrice).arg(toy.price));
    }
    finishProductItem(page, item);
}

void ShopWindow::addRoomItems(QListWidget* page, const QList<ShopProduct>& rooms)
{
    for (const ShopProduct& room : rooms) {
        auto* item = new QListWidgetItem;
        item->setData(ShopStyle::kIdRole, room.productId);
        item->setData(ShopStyle::kKindRole, QStringLiteral("skin"));
        item->setIcon(renderCard(room.productId, kRoomAccent, QString(), 0, true));
        if (room.owned) {
            item->setText(room.name + QLatin1Char('\n') + text(Texts::ShopUnlocked));
            item->setForeground(kGreyText);
        } else {
            item->setText(room.name);
        }
        finishProductItem(page, item);
    }
}

void ShopWindow::addWallpaperItem(QListWidget* page, const WallpaperDef& wallpaper)
{
    auto* config = Core::ConfigManager::instance();
    auto* item = new QListWidgetItem;
    item->setData(ShopStyle::kIdRole, wallpaper.id);
    item->setData(ShopStyle::kKindRole, QStringLiteral("wallpaper"));
    item->setIcon(wallpaperPreviewPixmap(&wallpaper, QSize(86, 70)));
    QString status;
    if (!config->ownsWallpaper(wallpaper.id)) {
        status = text(Texts::ShopCardPrice).arg(wallpaper.points);
    } else if (config->read(Core::Keys::wallpaper) == wallpaper.id) {
        status = text(Texts::ShopInUse);
        item->setForeground(kGreyText);
    } else if (wallpaper.user) {
        status = text(Texts::ShopLocalWallpaper);
    } else if (wallpaper.points > 0) {
        status = text(Texts::ShopUnlocked);
    } else {
        status = text(Texts::ShopFree);
    }
    item->setText(wallpaper.name + QLatin1Char('\n') + status);
    finishProductItem(page, item);
}

QSize ShopWindow::cardSizeHint(const QString& label, const QFont& font)
{
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, 102, 1000), Qt::TextWordWrap, label);
    return QSize(110, bounds.height() + 90);
}

QPixmap ShopWindow::renderCard(const QString& productId, const QColor& accent, const QString& artPath, int level,
                               bool frameless)
{
    const bool gold = level >= 3;
    const QColor frameColor = gold ? kGold : accent;
    const QPen framePen(frameColor, gold ? 3 : 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QRectF frameRect(1, 1, 84, 68);

    QPixmap picture;
    if (!artPath.isEmpty())
        picture = loadPicture(Core::ArtStore::instance()->resolvePath(artPath));
    for (const char* ext : {".jpg", ".png"}) {
        const QString path = ShopPreviewWidget::resolveProductFile(productId + QLatin1String(ext));
        if (path.isEmpty())
            continue;
        picture = loadPicture(path);
        if (!picture.isNull())
            break;
    }

    QPixmap card(86, 70);
    if (!picture.isNull()) {
        card.fill(frameless ? Qt::transparent : Qt::white);
        QPainter p(&card);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!frameless) {
            p.setBrush(Qt::white);
            p.setPen(framePen);
            p.drawRoundedRect(frameRect, 6, 6);
        }
        const QPixmap scaled = picture.scaled(80, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap((86 - scaled.width()) / 2, (70 - scaled.height()) / 2, scaled);
        if (!frameless) {
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(frameRect, 6, 6);
        }
    } else {
        card.fill(Qt::transparent);
        QPainter p(&card);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(accent.lighter(150));
        p.setPen(framePen);
        p.drawRoundedRect(frameRect, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(4, 4, 78, 23), 3, 3);
        p.setBrush(QColor(255, 255, 255, 50));
        p.drawEllipse(QRectF(70, 54, 10, 10));
    }
    if (gold) {
        QPainter p(&card);
        paintLevelBadge(&p, QRect(64, 3, 19, 16), level);
    }
    return card;
}

QListWidgetItem* ShopWindow::findItem(const QString& productId) const
{
    if (productId.isEmpty())
        return nullptr;
    for (QListWidget* list : m_lists) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->data(ShopStyle::kIdRole).toString() == productId)
                return item;
        }
    }
    return nullptr;
}
