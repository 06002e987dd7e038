#include "windows/RoomGroups.h"

#include "windows/SettingsRows.h"
#include "windows/SettingsRules.h"
#include "windows/ShopWindow.h"

#include "companion/RoomSkinCatalog.h"
#include "companion/WallpaperCatalog.h"
#include "content/GalleryStore.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "ui/SkinPictures.h"
#include "windows/WindowsTexts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>

using Texts::text;

namespace {

const QString kGalleryPrefix = QStringLiteral("gallery:");

void addSectionHeader(QComboBox* list, const char* title)
{
    list->addItem(text(Texts::SettingsSectionHeader).arg(text(title)), QString());
    auto* model = qobject_cast<QStandardItemModel*>(list->model());
    if (!model)
        return;
    QStandardItem* item = model->item(list->count() - 1);
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    item->setForeground(QColor(160, 120, 90));
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
}

QString roomItemText(const RoomSkin& room, const QFontMetrics& metrics, int spaceWidth, int widestName)
{
    const int spaces = SettingsRules::roomPaddingSpaces(widestName, metrics.horizontalAdvance(room.name), spaceWidth);
    const bool owned = Core::ConfigManager::instance()->ownsSkin(room.id);
    return room.name + QString(spaces, QLatin1Char(' '))
           + text(owned ? Texts::SettingsRoomOwned : Texts::SettingsRoomLocked);
}

// Sets the entry with this data current, signals blocked; false when there is none.
bool selectByData(QComboBox* list, const QString& data)
{
    const int index = list->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(index);
    return true;
}

const WallpaperDef* currentUserWallpaper(QComboBox* list)
{
    const WallpaperDef* def = WallpaperCatalog::find(list->currentData().toString());
    return def && def->user ? def : nullptr;
}

void fillWallpaperList(QComboBox* list, const QString& idToSelect, QPushButton* deleteButton)
{
    const QString keep = !idToSelect.isEmpty() ? idToSelect : list->currentData().toString();
    {
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItem(text(Texts::SettingsWallpaperNone), QString());
        const QList<const WallpaperDef*> all = WallpaperCatalog::all();
        for (const WallpaperDef* def : all) {
            if (def->user)
                list->addItem(def->name, def->id);
        }
        auto* model = qobject_cast<QStandardItemModel*>(list->model());
        Core::ConfigManager* config = Core::ConfigManager::instance();
        for (const WallpaperDef* def : all) {
            if (def->user)
                continue;
            const bool owned = config->ownsWallpaper(def->id);
            list->addItem(owned ? def->name : def->name + text(Texts::SettingsWallpaperLocked), def->id);
            if (!owned && model)
                model->item(list->count() - 1)->setEnabled(false);
        }
        const int index = list->findData(keep, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        list->setCurrentIndex(qMax(0, index));
    }
    deleteButton->setEnabled(currentUserWallpaper(list) != nullptr);
}

const char* importFailureText(const QString& reason)
{
    if (reason == QLatin1String("limit"))
        return Texts::SettingsWallpaperLimit;
    if (reason == QLatin1String("load"))
        return Texts::SettingsWallpaperUnreadable;
    if (reason == QLatin1String("home"))
        return Texts::SettingsWallpaperNoHome;
    return Texts::SettingsWallpaperUnsaved;
}

} // namespace

RoomGroup::RoomGroup(QWidget* parent)
    : QGroupBox(text(Texts::SettingsRoomGroup), parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("roomList"));
    m_list->setCursor(Qt::PointingHandCursor);
    m_list->addItem(text(Texts::SettingsRoomNone), QString());
    const bool purchasable = fillRooms();
    layout->addWidget(m_list);

    if (purchasable) {
        auto* row = new QHBoxLayout;
        auto* shop = new QPushButton(text(Texts::SettingsRoomShop), this);
        shop->setObjectName(QStringLiteral("roomShopButton"));
        shop->setCursor(Qt::PointingHandCursor);
        row->addStretch();
        row->addWidget(shop);
        layout->addLayout(row);
        connect(shop, &QPushButton::clicked, this, [] { ShopWindow::showShopAt(QString()); });
    }

    connect(m_list, qOverload<int>(&QComboBox::currentIndexChanged), this, [list = m_list](int index) {
        Core::ConfigManager* config = Core::ConfigManager::instance();
        const QString value = list->itemData(index).toString();
        const RoomSkin* room = RoomSkinCatalog::find(value);
        if (room && !config->ownsSkin(room->id)) {
            if (!room->productId.isEmpty())
                ShopWindow::showShopAt(room->productId);
            selectByData(list, config->read(Core::Keys::skinBackground));
            return;
        }
        config->setSkinBackground(value);
    });
}

bool RoomGroup::fillRooms()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    QComboBox* list = m_list;
    QList<const RoomSkin*> nests;
    QList<const RoomSkin*> homes;
    bool purchasable = false;
    for (const RoomSkin* room : RoomSkinCatalog::all()) {
        const bool owned = config->ownsSkin(room->id);
        if (!owned && room->productId.isEmpty())
            continue;
        (room->hasYard == 1 ? homes : nests).append(room);
        purchasable = purchasable || !owned;
    }
    const QFontMetrics metrics = list->fontMetrics();
    const int spaceWidth = qMax(1, metrics.horizontalAdvance(QLatin1Char(' ')));
    int widest = 0;
    for (const RoomSkin* room : nests + homes)
        widest = qMax(widest, metrics.horizontalAdvance(room->name));
    const auto addGroup = [&](const char* title, const QList<const RoomSkin*>& rooms) {
        if (rooms.isEmpty())
            return;
        addSectionHeader(list, title);
        for (const RoomSkin* room : rooms)
            list->addItem(roomItemText(*room, metrics, spaceWidth, widest), room->id);
    };
    addGroup(Texts::SettingsRoomNests, nests);
    addGroup(Texts::SettingsRoomHomes, homes);
    const QStringList unlocked = config->read(Core::Keys::unlockedGalleryIds);
    bool galleryHeader = false;
    for (const Core::GalleryItem& item : Core::GalleryStore::instance()->items()) {
        if (!unlocked.contains(item.id))
            continue;
        if (!galleryHeader)
            addSectionHeader(list, Texts::SettingsRoomGallery);
        galleryHeader = true;
        list->addItem(item.name.isEmpty() ? item.id : item.name, QString(kGalleryPrefix + item.id));
    }
    if (!selectByData(list, config->read(Core::Keys::skinBackground)))
        list->setCurrentIndex(0);
    return purchasable;
}

WallpaperGroup::WallpaperGroup(QWidget* parent)
    : QGroupBox(text(Texts::SettingsWallpaperGroup), parent)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto* layout = new QVBoxLayout(this);
    auto* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("wallpaperList"));
    list->setCursor(Qt::PointingHandCursor);
    layout->addWidget(list);

    auto* buttons = new QHBoxLayout;
    auto* import = new QPushButton(text(Texts::SettingsWallpaperImport), this);
    import->setCursor(Qt::PointingHandCursor);
    import->setToolTip(text(Texts::SettingsWallpaperImportTip).arg(WallpaperCatalog::maxUserWallpapers()));
    auto* remove = new QPushButton(text(Texts::SettingsWallpaperDelete), this);
    remove->setObjectName(QStringLiteral("wallpaperDelete"));
    remove->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(import);
    buttons->addWidget(remove);
    layout->addLayout(buttons);

    auto* veilRow = new QHBoxLayout;
    veilRow->addWidget(new QLabel(text(Texts::SettingsVeilLabel), this));
    auto* veil = new QSlider(Qt::Horizontal, this);
    veil->setObjectName(QStringLiteral("veilSlider"));
    veil->setCursor(Qt::PointingHandCursor);
    veil->setToolTip(text(Texts::SettingsVeilTip));
    veil->setRange(102, 191);
    veil->setValue(config->read(Core::Keys::wallpaperVeil));
    auto* percent = new QLabel(text(Texts::SettingsPercent).arg(SettingsRules::veilPercent(veil->value())), this);
    percent->setObjectName(QStringLiteral("veilPercent"));
    percent->setMinimumWidth(36);
    percent->setStyleSheet(QStringLiteral("color: #8a8a8a;"));
    veilRow->addWidget(veil, 1);
    veilRow->addWidget(percent);
    layout->addLayout(veilRow);

    fillWallpaperList(list, config->read(Core::Keys::wallpaper), remove);
    connectRows(list, import, remove, veil, percent);
}

void WallpaperGroup::connectRows(QComboBox* list, QPushButton* import, QPushButton* remove, QSlider* veil,
                                 QLabel* percent)
{
    connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, [list, remove](int index) {
        Core::ConfigManager::instance()->setWallpaper(list->itemData(index).toString());
        remove->setEnabled(currentUserWallpaper(list) != nullptr);
    });
    SettingsRows::fileRow(import, this, text(Texts::SettingsWallpaperImport), QString(),
                          text(Texts::SettingsWallpaperFilter), [this, list, remove](const QString& file) {
                              QString id;
                              QString reason;
                              if (!WallpaperCatalog::addUserWallpaper(file, &id, &reason)) {
                                  QMessageBox::warning(
                                      this, text(Texts::SettingsWallpaperGroup),
                                      text(importFailureText(reason)).arg(WallpaperCatalog::maxUserWallpapers()),
                                      QMessageBox::Ok);
                                  return;
                              }
                              Core::ConfigManager::instance()->setWallpaper(id);
                              fillWallpaperList(list, id, remove);
                          });
    connect(remove, &QPushButton::clicked, this, [this, list, remove] {
        const WallpaperDef* own = currentUserWallpaper(list);
        if (!own)
            return;
        const QString id = own->id;
        const QMessageBox::StandardButton answer =
            QMessageBox::question(this, text(Texts::SettingsWallpaperGroup),
                                  text(Texts::SettingsWallpaperDeleteQuestion).arg(own->name),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        Core::ConfigManager* config = Core::ConfigManager::instance();
        if (config->read(Core::Keys::wallpaper) == id)
            config->setWallpaper(QString());
        WallpaperCatalog::removeUserWallpaper(id);
        clearSkinCaches();
        fillWallpaperList(list, QString(), remove);
    });
    connect(veil, &QSlider::valueChanged, this, [percent](int value) {
        Core::ConfigManager::instance()->setWallpaperVeil(value);
        percent->setText(text(Texts::SettingsPercent).arg(SettingsRules::veilPercent(value)));
    });
}
