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
#include "core/Texts.h"
#include "ui/HomeScene.h"
#include "ui/PanelBackgroundPainter.h"
#include "ui/SkinPictures.h"
#include "windows/WindowsTexts.h"

#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>

#include <memory>

using Texts::text;

namespace {

constexpr int kFreeTakesPerDay = 3;

QString highlighted(const QString& body)
{
    return QStringLiteral("<b style='color:#e67e22;'>%1</b>").arg(body);
}

} // namespace

bool ShopWindow::wallpaperAvailable(const WallpaperDef* wallpaper)
{
    return !wallpaper->picture || skinHasPicture(wallpaper);
}

QString ShopWindow::foodPreviewPath(const FoodItem& food)
{
    const QString preview = QStringLiteral(":/products/food_%1_preview.png").arg(food.id);
    return Core::ArtStore::instance()->contains(preview) ? preview : food.icon;
}

void ShopWindow::setButton(const QString& label, bool enabled, const QString& style)
{
    m_buyButton->setText(label);
    m_buyButton->setEnabled(enabled);
    m_buyButton->setStyleSheet(style);
}

void ShopWindow::onProductClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    QString name = item->text().trimmed();
    name = name.section(QLatin1Char('\n'), 0, 0).trimmed();
    const int bracket = name.indexOf(QLatin1Char('['));
    if (bracket >= 0)
        name = name.left(bracket).trimmed();
    m_nameLabel->setText(name);

    const QString id = item->data(ShopStyle::kIdRole).toString();
    const QString kind = item->data(ShopStyle::kKindRole).toString();
    if (kind == QLatin1String("header"))
        return;
    m_selectedKind = kind;
    m_buyButton->show();
    m_buyButton->setToolTip(QString());
    if (kind == QLatin1String("food"))
        showFood(id);
    else if (kind == QLatin1String("toy"))
        showToy(id);
    else if (kind == QLatin1String("skin"))
        showRoom(id);
    else if (kind == QLatin1String("wallpaper"))
        showWallpaper(id);
}

void ShopWindow::showFood(const QString& id)
{
    auto* config = Core::ConfigManager::instance();
    const FoodItem* food = FoodCatalog::find(id);
    if (!food) {
        m_buyButton->setEnabled(false);
        return;
    }
    m_selected = ShopProduct();
    m_selected.productId = id;
    if (config->unlimitedFeed() != 0)
        m_buyButton->hide();

    QStringList effects;
    if (food->satietyGain > 0)
        effects << text(Texts::ShopEffectSatiety).arg(food->satietyGain);
    if (food->moodGain > 0)
        effects << text(Texts::ShopEffectMood).arg(food->moodGain);
    if (food->energyGain > 0)
        effects << text(Texts::ShopEffectEnergy).arg(food->energyGain);
    QString description;
    if (!effects.isEmpty())
        description = highlighted(effects.join(QStringLiteral(" · ")));
    if (food->kind == QLatin1String("plant")) {
        if (!description.isEmpty())
            description += QStringLiteral("<br>");
        description += food->id == QLatin1String("nutrient_solution") ? text(Texts::ShopNutrientText)
                                                                       : text(Texts::ShopFertilizerText);
    }
    m_descLabel->setText(description);

    const bool free = food->type == 0 && config->freeFeedCountToday(food->id) < kFreeTakesPerDay;
    m_priceLabel->setText(free ? text(Texts::ShopCardFree) : text(Texts::ShopCardPrice).arg(food->price));
    m_priceLabel->setStyleSheet(ShopStyle::OrangePrice);
    m_preview->setImagePath(foodPreviewPath(*food), food->name);
    setButton(free ? text(Texts::ShopClaim) : text(Texts::ShopBuy), true, ShopStyle::BuyButton);
}

void ShopWindow::showToy(const QString& id)
{
    auto* config = Core::ConfigManager::instance();
    const ToyDef* toy = ToyCatalog::find(id);
    if (!toy || !toy->available) {
        m_buyButton->setEnabled(false);
        return;
    }
    m_selected = ShopProduct();
    m_selected.productId = id;

    bool ballPlay = false;
    if (toy->id == QLatin1String("rubber_ball")) {
        const std::unique_ptr<Desktop::PetConfig> pet(
            Desktop::PetConfig::load(config->read(Core::Keys::currentCharacter), nullptr));
        ballPlay = pet && pet->hasAction(Desktop::PetAction::InteractPlay);
    }
    QStringList effects;
    if (toy->energy > 0)
        effects << text(Texts::ShopEffectEnergy).arg(toy->energy);
    if (toy->mood > 0)
        effects << text(Texts::ShopEffectMood).arg(toy->mood);
    QString firstLine = toy->verb;
    if (!effects.isEmpty()) {
        if (!firstLine.isEmpty())
            firstLine += QStringLiteral(" · ");
        firstLine += effects.join(QStringLiteral(" · "));
    }
    QString description;
    if (!firstLine.isEmpty() || !toy->description.isEmpty()) {
        description = highlighted(firstLine);
        if (!toy->description.isEmpty())
            description += QStringLiteral("<br>%1").arg(toy->description);
    }
    if (ballPlay) {
        if (!description.isEmpty())
            description += QStringLiteral("<br>");
        description += highlighted(text(Texts::ShopBallPlayTitle)) + QStringLiteral("<br>")
                       + text(Texts::ShopBallPlayText);
    }
    if (!description.isEmpty())
        description += QStringLiteral("<br><span style='color:#aaa;'>%1</span>")
                           .arg(toy->consumable ? text(Texts::ShopToyConsumable) : text(Texts::ShopToyKeeps));
    m_descLabel->setText(description);
    m_priceLabel->setText(text(Texts::ShopCardPrice).arg(toy->price));
    m_priceLabel->setStyleSheet(ShopStyle::OrangePrice);

    m_preview->clear();
    if (Core::ArtStore::instance()->contains(toy->icon))
        m_preview->setImagePath(toy->icon, toy->name);
    if (!toy->consumable && config->ownsToy(toy->id)) {
        setButton(text(Texts::ShopBought), false, ShopStyle::OwnedButton);
        m_buyButton->setToolTip(text(Texts::ShopBoughtTip));
    } else {
        setButton(text(Texts::ShopBuy), true, ShopStyle::BuyButton);
    }
}

void ShopWindow::showRoom(const QString& id)
{
    m_selected = m_roomProducts.value(id);
    if (m_selected.productId.isEmpty()) {
        m_descLabel->clear();
        m_priceLabel->clear();
        m_preview->clear();
        m_buyButton->setEnabled(false);
        return;
    }
    if (const RoomSkin* room = RoomSkinCatalog::findByProductId(id))
        m_preview->setPixmap(Desktop::renderRoomPixmap(room->id, 200), m_selected.name);
    else
        m_preview->clear();
    m_descLabel->setText(m_selected.description);
    refreshRoomDetail();
}

void ShopWindow::refreshRoomDetail()
{
    if (m_selected.productId.isEmpty())
        return;
    const RoomSkin* room = RoomSkinCatalog::findByProductId(m_selected.productId);
    const bool inUse = room && room->id == Core::ConfigManager::instance()->read(Core::Keys::skinBackground);
    if (!m_selected.owned) {
        m_priceLabel->setText(text(Texts::ShopRoomPrice).arg(m_selected.price));
        m_priceLabel->setStyleSheet(ShopStyle::RedPrice);
        setButton(text(Texts::ShopBuy), true, ShopStyle::BuyButton);
        return;
    }
    m_priceLabel->setText(m_selected.price > 0 ? text(Texts::ShopOwnedPrice).arg(m_selected.price)
                                               : text(Texts::ShopOwned));
    m_priceLabel->setStyleSheet(ShopStyle::GreyPrice);
    if (inUse)
        setButton(text(Texts::ShopInUse), false, ShopStyle::InUseButton);
    else
        setButton(text(Texts::ShopUseRoom), true, ShopStyle::BuyButton);
}

void ShopWindow::showWallpaper(const QString& id)
{
    const WallpaperDef* wallpaper = WallpaperCatalog::find(id);
    if (!wallpaper) {
        m_descLabel->clear();
        m_priceLabel->clear();
        m_preview->clear();
        m_buyButton->setEnabled(false);
        return;
    }
    m_selected = ShopProduct();
    m_selected.productId = id;
    m_selected.name = wallpaper->name;
    m_selected.description = text(Texts::ShopWallpaperUse);
    m_preview->setPixmap(wallpaperPreviewPixmap(wallpaper, QSize(190, 120)), wallpaper->name);
    m_descLabel->setText(m_selected.description);
    refreshWallpaperDetail();
}

void ShopWindow::refreshWallpaperDetail()
{
    const WallpaperDef* wallpaper = WallpaperCatalog::find(m_selected.productId);
    if (!wallpaper)
        return;
    auto* config = Core::ConfigManager::instance();
    if (!config->ownsWallpaper(wallpaper->id)) {
        m_priceLabel->setText(text(Texts::ShopRoomPrice).arg(wallpaper->points));
        m_priceLabel->setStyleSheet(ShopStyle::RedPrice);
        setButton(text(Texts::ShopBuy), true, ShopStyle::BuyButton);
        return;
    }
    m_priceLabel->setText(wallpaper->points > 0 ? text(Texts::ShopOwnedPrice).arg(wallpaper->points)
                                                : text(Texts::ShopFree));
    m_priceLabel->setStyleSheet(ShopStyle::GreyPrice);
    if (!wallpaperAvailable(wallpaper))
        setButton(text(Texts::ShopDownloadAndUse), true, ShopStyle::BuyButton);
    else if (config->read(Core::Keys::wallpaper) == wallpaper->id)
        setButton(text(Texts::ShopInUse), false, ShopStyle::InUseButton);
    else
        setButton(text(Texts::ShopUseWallpaper), true, ShopStyle::BuyButton);
}
