#include "windows/ShopWindow.h"

#include "windows/ShopStyles.h"

#include "companion/FoodCatalog.h"
#include "companion/RoomSkinCatalog.h"
#include "companion/ToyCatalog.h"
#include "companion/WallpaperCatalog.h"
#include "content/WallpaperStore.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "ui/SkinPictures.h"
#include "windows/WindowsTexts.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

using Texts::text;

namespace {

constexpr int kFreeTakesPerDay = 3;

// One pass over the pattern: a name from a manifest may itself hold "%2".
QString unlockedLine(const QString& name, int price)
{
    return text(Texts::ShopUnlockedItem)
        .arg(name, QString::number(price), QString::number(Core::ConfigManager::instance()->pointsBalance()));
}

} // namespace

void ShopWindow::onPurchaseButtonClicked()
{
    const QString id = m_selected.productId;
    if (id.isEmpty())
        return;
    auto* config = Core::ConfigManager::instance();
    if (m_selectedKind == QLatin1String("wallpaper")) {
        const WallpaperDef* wallpaper = WallpaperCatalog::find(id);
        if (!wallpaper)
            return;
        if (!config->ownsWallpaper(id)) {
            exchangeWallpaper(id);
        } else if (wallpaperAvailable(wallpaper)) {
            config->setWallpaper(id);
            reloadAndReselect(id);
        } else {
            setButton(text(Texts::ShopDownloading), false, m_buyButton->styleSheet());
            Core::WallpaperStore::instance()->acquire(id);
        }
    } else if (m_selectedKind == QLatin1String("skin")) {
        if (m_selected.owned) {
            const RoomSkin* room = RoomSkinCatalog::findByProductId(id);
            config->setSkinBackground(room ? room->id : QString());
            refreshRoomDetail();
        } else {
            exchangeRoom(id);
        }
    } else if (m_selectedKind == QLatin1String("food")) {
        if (const FoodItem* food = FoodCatalog::find(id))
            exchangeItem(id, food->price);
    } else if (m_selectedKind == QLatin1String("toy")) {
        const ToyDef* toy = ToyCatalog::find(id);
        if (toy && toy->available)
            exchangeItem(id, toy->price);
    }
}

bool ShopWindow::spendOrRefuse(int price)
{
    auto* config = Core::ConfigManager::instance();
    const int balance = config->pointsBalance();
    if (price >= 1 && balance < price) {
        m_nameLabel->setText(text(Texts::ShopTooFewPoints).arg(price - balance));
        return false;
    }
    return config->spendPoints(price);
}

bool ShopWindow::confirmExchange(int price, const QString& name)
{
    const QString question =
        text(Texts::ShopExchangeQuestion)
            .arg(QString::number(price), name, QString::number(Core::ConfigManager::instance()->pointsBalance()));
    return QMessageBox::question(this, text(Texts::ShopTitle), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes)
           == QMessageBox::Yes;
}

void ShopWindow::showAgain(const QString& id)
{
    if (QListWidgetItem* item = findItem(id)) {
        item->setSelected(true);
        onProductClicked(item);
    }
}

void ShopWindow::exchangeItem(const QString& id, int price)
{
    auto* config = Core::ConfigManager::instance();
    const FoodItem* food = FoodCatalog::find(id);
    const bool isToy = m_selectedKind == QLatin1String("toy");
    const bool free = !isToy && food && food->type == 0 && config->useFreeFeed(id);
    if (!free && !spendOrRefuse(price))
        return;
    const Core::InventoryKey& inventory = isToy ? Core::Keys::toyInventory : Core::Keys::feedInventory;
    const int quantity = m_selectedKind == QLatin1String("food") && food && food->quantity > 1 ? food->quantity : 1;
    config->addToInventory(inventory, id, quantity);
    loadCatalog();
    showAgain(id);
    m_nameLabel->setText(!free && price > 0 ? text(Texts::ShopPutInBag).arg(price).arg(config->pointsBalance())
                                            : text(Texts::ShopPutInBagFree));
    updateFreeFoodButton();
}

void ShopWindow::exchangeRoom(const QString& productId)
{
    const RoomSkin* room = RoomSkinCatalog::findByProductId(productId);
    if (!room || !confirmExchange(room->price, room->name) || !spendOrRefuse(room->price))
        return;
    auto* config = Core::ConfigManager::instance();
    config->addOwnedSkin(room->id);
    loadCatalog();
    showAgain(productId);
    m_nameLabel->setText(unlockedLine(room->name, room->price));
    updateFreeFoodButton();
}

void ShopWindow::exchangeWallpaper(const QString& id)
{
    const WallpaperDef* wallpaper = WallpaperCatalog::find(id);
    if (!wallpaper || wallpaper->points <= 0)
        return;
    const QString name = wallpaper->name;
    const int price = wallpaper->points;
    if (!confirmExchange(price, name) || !spendOrRefuse(price))
        return;
    auto* config = Core::ConfigManager::instance();
    config->addOwnedWallpaper(id);
    reloadAndReselect(id);
    setButton(text(Texts::ShopDownloading), false, m_buyButton->styleSheet());
    // A picture already on disk is reported at once and redraws the pane; the message comes after it.
    Core::WallpaperStore::instance()->acquire(id);
    m_nameLabel->setText(unlockedLine(name, price));
}

void ShopWindow::reloadAndReselect(const QString& id)
{
    loadCatalog();
    QListWidgetItem* item = findItem(id);
    if (!item)
        return;
    item->setSelected(true);
    if (m_selectedKind == QLatin1String("wallpaper") && m_selected.productId == id)
        onProductClicked(item);
}

void ShopWindow::claimDailyFreeFood()
{
    auto* config = Core::ConfigManager::instance();
    bool taken = false;
    for (const FoodItem& food : FoodCatalog::all()) {
        if (food.type != 0 || config->freeFeedCountToday(food.id) >= kFreeTakesPerDay)
            continue;
        if (!config->useFreeFeed(food.id))
            continue;
        config->addToInventory(Core::Keys::feedInventory, food.id, 1);
        taken = true;
    }
    if (taken) {
        loadCatalog();
        showAgain(m_selected.productId);
        m_nameLabel->setText(text(Texts::ShopFreeFoodClaimed));
    }
    updateFreeFoodButton();
}

void ShopWindow::updateFreeFoodButton()
{
    auto* config = Core::ConfigManager::instance();
    bool left = false;
    for (const FoodItem& food : FoodCatalog::all())
        left = left || (food.type == 0 && config->freeFeedCountToday(food.id) < kFreeTakesPerDay);
    m_freeFoodButton->setEnabled(left);
    m_freeFoodButton->setText(left ? text(Texts::ShopFreeFoodButton) : text(Texts::ShopFreeFoodAllTaken));
}

void ShopWindow::onWallpaperProgress(const QString& id, qint64 received, qint64 total)
{
    if (m_selectedKind != QLatin1String("wallpaper") || m_selected.productId != id || total <= 0)
        return;
    m_buyButton->setText(
        text(Texts::ShopDownloadProgress).arg(text(Texts::ShopDownloading)).arg(received * 100 / total));
}

void ShopWindow::onWallpaperFinished(const QString& id, bool ok, const QString& reason)
{
    auto* config = Core::ConfigManager::instance();
    if (ok) {
        // The painter remembers a picture it once missed; the new file must be seen.
        clearSkinCaches();
        if (config->ownsWallpaper(id))
            config->setWallpaper(id);
    } else {
        logWarning(LogCategory::Shop, QStringLiteral("wallpaper download failed: %1 (%2)").arg(id, reason));
    }
    if (m_selectedKind == QLatin1String("wallpaper") && m_selected.productId == id) {
        reloadAndReselect(id);
        if (!ok)
            m_descLabel->setText(text(Texts::ShopDownloadFailed));
    } else {
        loadCatalog();
    }
}
