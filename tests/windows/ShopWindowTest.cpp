#include "windows/CharacterPreview.h"
#include "windows/ShopPreviewWidget.h"
#include "windows/ShopWindow.h"

#include "companion/CompanionTexts.h"
#include "companion/FoodCatalog.h"
#include "companion/RoomSkinCatalog.h"
#include "companion/ToyCatalog.h"
#include "companion/WallpaperCatalog.h"
#include "content/ArtStore.h"
#include "content/WallpaperStore.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/ResourceFolders.h"
#include "core/ServerAddress.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "tests/support/FakeClock.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"
#include "ui/SkinPictures.h"
#include "windows/WindowsTexts.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QByteArray pictureBytes(const QColor& color, const char* format = "PNG", QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Answers the next question box with `answer`.
void answerNextBox(QMessageBox::StandardButton answer)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            box->button(answer)->click();
        }
    });
    poll->start();
}

Core::ConfigManager* config()
{
    return Core::ConfigManager::instance();
}

// The settings a detail-pane case starts from.
void applySetUp(const QString& name)
{
    if (name == QLatin1String("three free takes")) {
        for (int i = 0; i < 3; ++i)
            config()->useFreeFeed(QStringLiteral("cat_fish"));
    } else if (name == QLatin1String("own ball")) {
        config()->addOwnedToy(QStringLiteral("rubber_ball"));
    } else if (name == QLatin1String("grey nest in use")) {
        config()->setSkinBackground(QStringLiteral("grey_nest"));
    } else if (name == QLatin1String("own bedroom")) {
        config()->addOwnedSkin(QStringLiteral("warm_bedroom"));
    } else if (name == QLatin1String("sea in use")) {
        config()->addOwnedWallpaper(QStringLiteral("paid_sea"));
        config()->setWallpaper(QStringLiteral("paid_sea"));
    } else if (name == QLatin1String("ink paper in use")) {
        config()->setWallpaper(QStringLiteral("ink_paper"));
    }
}

} // namespace

class ShopWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    QPointer<ShopWindow> m_shop;
    QString m_savedCwd;

    ShopWindow* openShop()
    {
        ShopWindow::showShop();
        m_shop = ShopWindow::current();
        return m_shop;
    }
    QListWidget* page(int category) const { return m_shop->m_lists.at(category); }
    QStringList texts(int category, bool visibleOnly = false) const
    {
        QStringList out;
        for (int row = 0; row < page(category)->count(); ++row) {
            QListWidgetItem* item = page(category)->item(row);
            if (!visibleOnly || !item->isHidden())
                out << item->text().section(QLatin1Char('\n'), 0, 0);
        }
        return out;
    }
    QStringList ids(int category) const
    {
        QStringList out;
        for (int row = 0; row < page(category)->count(); ++row)
            out << page(category)->item(row)->data(Qt::UserRole).toString();
        return out;
    }
    void clickCategory(int category) { m_shop->m_categoryGroup->button(category)->click(); }
    void select(const QString& id)
    {
        QListWidgetItem* item = m_shop->findItem(id);
        QVERIFY2(item, qPrintable(id));
        emit item->listWidget()->itemClicked(item);
    }
    QPushButton* buyButton() const { return m_shop->m_buyButton; }
    QString nameLine() const { return m_shop->m_nameLabel->text(); }
    void writeManifest(const QByteArray& json)
    {
        writeFile(Core::ResourceFolders::downloadedRoot() + QStringLiteral("/wallpapers/manifest.json"), json);
        WallpaperCatalog::reload();
    }
    void writeProduct(const QString& name, const QColor& color, const QString& folder = QString())
    {
        writeFile((folder.isEmpty() ? QDir::currentPath() : folder) + QStringLiteral("/resources/products/") + name,
                  pictureBytes(color, name.endsWith(QLatin1String(".jpg")) ? "JPG" : "PNG"));
    }
    void save(QWidget* widget, const QString& name) const
    {
        QVERIFY(widget->grab().save(QStringLiteral("/tmp/shop_%1.png").arg(name)));
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_profile->plant().set(Core::Keys::currentCharacter, QStringLiteral("cat"));
        m_clock = std::make_unique<Test::FakeClock>();
        // The shop sells a kept toy besides the fireworks.
        QList<ToyDef> toys;
        for (const ToyDef* toy : ToyCatalog::all()) {
            toys.append(*toy);
            toys.last().available = toys.last().available || toy->id == QLatin1String("rubber_ball");
        }
        ToyCatalog::setForTests(toys);
        m_savedCwd = QDir::currentPath();
        QDir::setCurrent(m_profile->root());
        WallpaperCatalog::reload();
        clearSkinCaches();
    }
    void cleanup()
    {
        delete m_shop;
        Desktop::CompanionHub::resetInstance();
        ToyCatalog::resetForTests();
        QDir::setCurrent(m_savedCwd);
        m_clock.reset();
        m_profile.reset();
        WallpaperCatalog::reload();
        clearSkinCaches();
        qunsetenv("MB_FAKE_DATE");
    }

    void oneWindowAtATime()
    {
        ShopWindow::showShop();
        QPointer<ShopWindow> first = ShopWindow::current();
        ShopWindow::showShop();
        QCOMPARE(ShopWindow::current(), first.data());
        QCOMPARE(first->size(), QSize(760, 480));
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(!ShopWindow::current());
        QVERIFY(openShop());
        QVERIFY(m_shop != first);
    }

    void categoriesShowTheirLinesAndResetThePane()
    {
        config()->addPoints(120);
        config()->spendPoints(20);
        openShop();
        QCOMPARE(m_shop->m_pages->currentIndex(), int(ShopWindow::Points));
        QVERIFY(m_shop->m_categoryGroup->button(ShopWindow::Points)->isChecked());
        QVERIFY(!m_shop->m_pointsLabel->isVisible());
        QVERIFY(!m_shop->m_freeFoodButton->isVisible());
        save(m_shop, QStringLiteral("page_points_fresh"));

        clickCategory(ShopWindow::Points);
        QCOMPARE(m_shop->m_pointsLabel->text(), u("当前积分 100　累计获得 120　累计消耗 20"));
        save(m_shop, QStringLiteral("page_points"));
        clickCategory(ShopWindow::Food);
        QVERIFY(m_shop->m_freeFoodButton->isVisible());
        QVERIFY(!m_shop->m_pointsLabel->isVisible());
        select(QStringLiteral("starlight_cookie"));
        QVERIFY(buyButton()->isEnabled());
        save(m_shop, QStringLiteral("page_food"));
        clickCategory(ShopWindow::Toys);
        QVERIFY(!m_shop->m_freeFoodButton->isVisible());
        QCOMPARE(nameLine(), u("点击商品查看详情"));
        QVERIFY(!buyButton()->isEnabled());
        QVERIFY(m_shop->requestedProduct().isEmpty());
        save(m_shop, QStringLiteral("page_toys"));
        clickCategory(ShopWindow::Rooms);
        save(m_shop, QStringLiteral("page_rooms"));
        clickCategory(ShopWindow::Wallpapers);
        save(m_shop, QStringLiteral("page_wallpapers"));
    }

    void showShopAtOpensTheRooms()
    {
        ShopWindow::showShopAt(QString());
        m_shop = ShopWindow::current();
        QVERIFY(m_shop);
        QCOMPARE(m_shop->m_pages->currentIndex(), int(ShopWindow::Rooms));
        QCOMPARE(nameLine(), u("点击商品查看详情"));

        ShopWindow::showShopAt(QStringLiteral("room_skin_wool"));
        QCOMPARE(ShopWindow::current(), m_shop.data());
        QCOMPARE(page(ShopWindow::Rooms)->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("room_skin_wool"));
        QCOMPARE(m_shop->requestedProduct(), QStringLiteral("room_skin_wool"));
        QCOMPARE(buyButton()->text(), u("购买"));
        save(m_shop, QStringLiteral("pane_room"));

        ShopWindow::showShopAt(QStringLiteral("no_such_room"));
        QVERIFY(m_shop->requestedProduct().isEmpty());
    }

    void foodPageFollowsTheCompanions_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("slotPets");   // slots 0, 1, ... in this order; none: only the current one
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("current character only")
            << "cat" << QStringList{} << QString()
            << QStringList{"cat_fish", "cat_tuna", "starlight_cookie"} << QStringList{"corgi_bone", "fertilizer"};
        QTest::newRow("one character in two slots")
            << QString() << QStringList{"corgi", "corgi"} << QString() << QStringList{"corgi_bone"} << QStringList{"cat_fish"};
        QTest::newRow("plant and animal") << QString() << QStringList{"fox", "cactus"} << QString()
                                          << QStringList{"fox_berry", "fertilizer", "nutrient_solution"} << QStringList{};
        QTest::newRow("christmas") << "swordsman" << QStringList{} << QStringLiteral("2024-12-24")
                                   << QStringList{"fest_santa"} << QStringList{"fest_moon"};
        QTest::newRow("new year's day")
            << "swordsman" << QStringList{} << QStringLiteral("2024-01-01") << QStringList{}
            << QStringList{"fest_santa", "fest_moon", "fest_dragon", "fest_newyear"};
    }
    void foodPageFollowsTheCompanions()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, slotPets);
        QFETCH(QString, date);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        m_profile->writeIni(QString());
        if (!current.isEmpty())
            m_profile->plant().set(Core::Keys::currentCharacter, current);
        QList<QPair<int, QString>> pets;
        for (const QString& pet : slotPets)
            pets.append({pets.size(), pet});
        if (!pets.isEmpty())
            m_profile->plant().petSlots(pets);
        if (!date.isEmpty())
            qputenv("MB_FAKE_DATE", date.toUtf8());
        openShop();
        const QStringList list = ids(ShopWindow::Food);
        for (const QString& id : present)
            QCOMPARE(list.count(id), 1);
        for (const QString& id : absent)
            QVERIFY2(!list.contains(id), qPrintable(id));
    }

    void foodSectionsKeepTheirOrder()
    {
        m_profile->writeIni(QString());
        m_profile->plant().petSlots(
            {{0, QStringLiteral("fox")}, {1, QStringLiteral("swordsman")}, {2, QStringLiteral("cactus")}});
        qputenv("MB_FAKE_DATE", "2024-12-24");
        openShop();
        QStringList headers;
        for (int row = 0; row < page(ShopWindow::Food)->count(); ++row) {
            QListWidgetItem* item = page(ShopWindow::Food)->item(row);
            if (item->data(Qt::UserRole + 1).toString() == QLatin1String("header")) {
                headers << item->text();
                QCOMPARE(item->flags(), Qt::ItemIsEnabled);
                QVERIFY(item->data(Qt::UserRole).toString().isEmpty());
            }
        }
        QCOMPARE(headers, (QStringList{u("免费食物"), u("通用食物"), u("专属高配"), u("节日限定"), u("植物用品")}));
        // A food of both keeps the fox's place, before the festival foods only the swordsman brings.
        const QStringList list = ids(ShopWindow::Food);
        QCOMPARE(list.count("starlight_cookie"), 1);
        QVERIFY(list.indexOf("starlight_cookie") < list.indexOf("golden_dragon"));
        QVERIFY(list.indexOf("fertilizer") > list.indexOf(QString(), list.indexOf("fest_santa")));
        QCOMPARE(texts(ShopWindow::Rooms).first(), u("小窝"));
        QVERIFY(texts(ShopWindow::Rooms).contains(u("家园")));
        QVERIFY(texts(ShopWindow::Rooms).indexOf(u("小窝")) < texts(ShopWindow::Rooms).indexOf(u("家园")));
    }

    void goldCardsOnlyForOwnedTopTiers()
    {
        config()->addOwnedFood("cat_tuna");   // tier 3
        config()->addOwnedFood("cat_fish");   // tier 1
        openShop();
        const auto card = [this](const QString& id) {
            return m_shop->findItem(id)->icon().pixmap(86, 70).toImage();
        };
        const QColor gold(212, 175, 55);
        const QImage owned = card("cat_tuna");
        const QImage low = card("cat_fish");
        // The gold frame is three pixels wide at mid-height; the plain one is one pixel.
        QCOMPARE(owned.pixelColor(1, 35).rgb(), gold.rgb());
        QVERIFY(low.pixelColor(1, 35).rgb() != gold.rgb());
        // The badge's gold pill sits in the top-right corner only of the gold card.
        const QImage badge = ShopWindow::renderCard("cat_tuna", QColor(255, 170, 80), QString(), 3, false).toImage();
        QCOMPARE(owned.pixelColor(73, 11), badge.pixelColor(73, 11));
        QVERIFY(low.pixelColor(73, 11) != badge.pixelColor(73, 11));
    }

    void productFolderPicturesWin()
    {
        writeProduct(QStringLiteral("pic_item.png"), Qt::red);
        writeProduct(QStringLiteral("pic_item.jpg"), Qt::blue);
        const QImage card = ShopWindow::renderCard("pic_item", Qt::gray, QString(), 0, false).toImage();
        const QColor centre = card.pixelColor(43, 35);
        QVERIFY2(centre.blue() > 200 && centre.red() < 60, qPrintable(centre.name()));
        const QImage placeholder = ShopWindow::renderCard("other_item", Qt::gray, QString(), 0, false).toImage();
        QCOMPARE(placeholder.pixelColor(43, 60).rgb(), QColor(Qt::gray).lighter(150).rgb());
    }

    // Every room the shop sells has its card picture in the product folder beside the program, and every
    // food its detail picture, so no built-in product falls back to a placeholder.
    void builtInProductsHavePictures()
    {
        const QImage placeholder = ShopWindow::renderCard("no_such_room", QColor(210, 150, 90), QString(), 0, true)
                                       .toImage();
        for (const RoomSkin* room : RoomSkinCatalog::all()) {
            QVERIFY2(!ShopPreviewWidget::resolveProductFile(room->productId + QStringLiteral(".png")).isEmpty(),
                     qPrintable(room->productId));
            const QImage card =
                ShopWindow::renderCard(room->productId, QColor(210, 150, 90), QString(), 0, true).toImage();
            QVERIFY2(card != placeholder, qPrintable(room->productId));
        }
        for (const FoodItem& food : FoodCatalog::all()) {
            const QString preview = ShopWindow::foodPreviewPath(food);
            QCOMPARE(preview, QStringLiteral(":/products/food_%1_preview.png").arg(food.id));
            QVERIFY2(!QImage(Core::ArtStore::instance()->resolvePath(preview)).isNull(), qPrintable(food.id));
            if (!food.preview.isEmpty())
                QVERIFY2(!QImage(Core::ArtStore::instance()->resolvePath(food.preview)).isNull(),
                         qPrintable(food.preview));
        }
    }

    void detailPaneStates_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("style");   // a fragment of the button's style
        const QString buy = QStringLiteral("background: #ff8c42");
        const QString owned = QStringLiteral("background: #c8c8c8");
        const QString inUse = QStringLiteral("color: #27ae60");
        QTest::newRow("food free today") << "cat_fish" << "" << u("·免费") << u("领取") << true << buy;
        QTest::newRow("food taken three times") << "cat_fish" << "three free takes" << u("·60分") << u("购买") << true
                                                << buy;
        QTest::newRow("toy owned, kept") << "rubber_ball" << "own ball" << u("·125分") << u(" 已购买") << false << owned;
        QTest::newRow("toy not owned") << "rubber_ball" << "" << u("·125分") << u("购买") << true << buy;
        QTest::newRow("room not owned") << "room_skin_wool" << "" << u("500积分") << u("购买") << true << buy;
        QTest::newRow("free room in use") << "room_skin_grey" << "grey nest in use" << u("已购买") << u("当前使用")
                                          << false << inUse;
        QTest::newRow("room owned, not in use") << "room_skin_wool" << "own bedroom" << u("已购买 · 500积分")
                                                << u("使用此皮肤") << true << buy;
        QTest::newRow("wallpaper not owned") << "paid_sea" << "" << u("50积分") << u("购买") << true << buy;
        QTest::newRow("wallpaper in use, no picture") << "paid_sea" << "sea in use" << u("已购买 · 50积分")
                                                      << u("下载并使用") << true << buy;
        QTest::newRow("colour wallpaper in use") << "ink_paper" << "ink paper in use" << u("免费") << u("当前使用")
                                                 << false << inUse;
        QTest::newRow("colour wallpaper not in use") << "ink_paper" << "" << u("免费") << u("使用此壁纸") << true
                                                     << buy;
    }
    void detailPaneStates()
    {
        QFETCH(QString, id);
        QFETCH(QString, setUp);
        QFETCH(QString, price);
        QFETCH(QString, button);
        QFETCH(bool, enabled);
        QFETCH(QString, style);
        writeManifest(R"({"wallpapers":[{"id":"paid_sea","name":"Sea","points":50}]})");
        applySetUp(setUp);
        openShop();
        select(id);
        QCOMPARE(m_shop->m_priceLabel->text(), price);
        QCOMPARE(buyButton()->text(), button);
        QCOMPARE(buyButton()->isEnabled(), enabled);
        QVERIFY2(buyButton()->styleSheet().contains(style), qPrintable(buyButton()->styleSheet()));
    }

    void detailPaneTexts()
    {
        m_profile->writeIni(QString());
        m_profile->plant()
            .set(Core::Keys::currentCharacter, QStringLiteral("swordsman"))
            .petSlots({{0, QStringLiteral("swordsman")}, {1, QStringLiteral("cactus")}});
        openShop();
        const QString pane = QStringLiteral("pane_%1");
        select("fertilizer");
        QVERIFY(m_shop->m_descLabel->text().endsWith(u(Texts::ShopFertilizerText)));
        select("nutrient_solution");
        QVERIFY(m_shop->m_descLabel->text().endsWith(u(Texts::ShopNutrientText)));
        select("rubber_ball");
        QVERIFY(m_shop->m_descLabel->text().contains(u("专属玩法 · 顶球")));
        clickCategory(ShopWindow::Toys);
        save(m_shop, pane.arg("toy"));
        config()->write(Core::Keys::currentCharacter, "cactus");
        select("rubber_ball");
        QVERIFY(!m_shop->m_descLabel->text().contains(u("专属玩法 · 顶球")));

        // A header only names itself.
        const QString desc = m_shop->m_descLabel->text();
        emit page(ShopWindow::Food)->itemClicked(page(ShopWindow::Food)->item(0));
        QCOMPARE(nameLine(), page(ShopWindow::Food)->item(0)->text());
        QCOMPARE(m_shop->m_descLabel->text(), desc);
        QCOMPARE(m_shop->requestedProduct(), QStringLiteral("rubber_ball"));

        config()->setStored(Core::Keys::unlimitedFeed, 1);
        clickCategory(ShopWindow::Food);
        select("starlight_cookie");
        QVERIFY(buyButton()->isHidden());
        select("rubber_ball");
        QVERIFY(!buyButton()->isHidden());
        select("starlight_cookie");
        save(m_shop, pane.arg("food"));
    }

    void outsideNameShowsAsPlainText()
    {
        const QString name = QStringLiteral("<i>sea</i><br>sky");
        writeManifest(R"({"wallpapers":[{"id":"paid_sea","name":"<i>sea</i><br>sky","points":50}]})");
        openShop();
        m_shop->show();
        select("paid_sea");
        QCOMPARE(nameLine(), name);
        // Read as markup it would break into two lines; as the name it stays on one.
        QLabel* label = m_shop->m_nameLabel;
        QVERIFY(label->fontMetrics().horizontalAdvance(name) < label->width());
        QVERIFY2(label->heightForWidth(label->width()) < 2 * label->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(label->heightForWidth(label->width()))));
    }

    void exchanges_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("key");      // the inventory or owned-list key that gains the item
        QTest::addColumn<int>("gain");         // inventory units; 0 for an owned list
        QTest::addColumn<QString>("message");  // %1: balance after
        QTest::newRow("food pack") << "senbei_pack" << 200 << "Feed/Inventory" << 12 << u("已放入背包~ 消耗 160 积分（余额 %1）");
        QTest::newRow("toy") << "rubber_ball" << 200 << "Toy/Inventory" << 1 << u("已放入背包~ 消耗 125 积分（余额 %1）");
        QTest::newRow("room") << "room_skin_wool" << 600 << "Skin/Owned" << 0
                              << u("已解锁「%2」~ 消耗 500 积分（余额 %1）").replace("%2", u(Texts::RoomWarmBedroom));
        QTest::newRow("wallpaper") << "paid_sea" << 60 << "Skin/WallpaperOwned" << 0
                                   << u("已解锁「Sea」~ 消耗 50 积分（余额 %1）");
        QTest::newRow("food, too few") << "senbei_pack" << 100 << QString() << 0 << u("积分不足，还差 60 积分");
        QTest::newRow("room, too few") << "room_skin_wool" << 450 << QString() << 0 << u("积分不足，还差 50 积分");
    }
    void exchanges()
    {
        QFETCH(QString, id);
        QFETCH(int, points);
        QFETCH(QString, key);
        QFETCH(int, gain);
        QFETCH(QString, message);
        writeManifest(R"({"wallpapers":[{"id":"paid_sea","name":"Sea","points":50}]})");
        config()->addPoints(points);
        const int spentBefore = config()->pointsSpent();
        openShop();
        select(id);
        config()->save();
        const QByteArray before = [this] {
            QFile f(m_profile->iniPath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const bool asks = id.startsWith(QLatin1String("room")) || id == QLatin1String("paid_sea");
        if (asks)
            answerNextBox(QMessageBox::Yes);
        buyButton()->click();
        const int price = points - config()->pointsBalance();
        if (key.isEmpty()) {
            config()->save();
            QFile f(m_profile->iniPath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
            QCOMPARE(nameLine(), message);
            return;
        }
        QVERIFY(price > 0);
        QCOMPARE(config()->pointsSpent(), spentBefore + price);
        if (gain > 0)
            QCOMPARE(config()->inventoryCount(key == Core::Keys::toyInventory.name() ? Core::Keys::toyInventory
                                                                                      : Core::Keys::feedInventory,
                                              id),
                     gain);
        else
            QVERIFY(config()->read(key == Core::Keys::ownedSkins.name() ? Core::Keys::ownedSkins
                                                                         : Core::Keys::ownedWallpapers)
                        .size() > 0);
        QCOMPARE(nameLine(), message.arg(config()->pointsBalance()));
        if (id == QLatin1String("room_skin_wool")) {
            QCOMPARE(buyButton()->text(), u("使用此皮肤"));
            QCOMPARE(config()->read(Core::Keys::skinBackground), QString());
            buyButton()->click();
            QCOMPARE(config()->read(Core::Keys::skinBackground), QStringLiteral("warm_bedroom"));
            QCOMPARE(buyButton()->text(), u("当前使用"));
            QVERIFY(!buyButton()->isEnabled());
        }
    }

    void noToTheRoomQuestionChangesNothing()
    {
        config()->addPoints(600);
        openShop();
        select("room_skin_wool");
        answerNextBox(QMessageBox::No);
        buyButton()->click();
        QCOMPARE(config()->pointsBalance(), 600);
        QVERIFY(!config()->ownsSkin("warm_bedroom"));
        QCOMPARE(buyButton()->text(), u("购买"));
    }

    void freeFoodTakes()
    {
        m_profile->writeIni(QString());
        m_profile->plant().set(Core::Keys::currentCharacter, QStringLiteral("cat"));
        config()->addPoints(100);
        openShop();
        clickCategory(ShopWindow::Food);
        select("cat_fish");
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buyButton()->text(), u("领取"));
            buyButton()->click();
            QCOMPARE(nameLine(), u("已放入背包~ 今日免费额度，未扣积分"));
        }
        QCOMPARE(config()->inventoryCount(Core::Keys::feedInventory, "cat_fish"), 3);
        QCOMPARE(config()->pointsBalance(), 100);
        QCOMPARE(buyButton()->text(), u("购买"));
        buyButton()->click();
        QCOMPARE(config()->pointsBalance(), 40);
        QCOMPARE(config()->inventoryCount(Core::Keys::feedInventory, "cat_fish"), 4);

        QPushButton* claim = m_shop->m_freeFoodButton;
        QVERIFY(claim->isEnabled());
        for (int i = 0; i < 3; ++i)
            claim->click();
        QCOMPARE(nameLine(), u("已把今日免费食物放进背包~"));
        for (const FoodItem& food : FoodCatalog::all()) {
            if (food.type == 0 && food.id != QLatin1String("cat_fish"))
                QCOMPARE(config()->inventoryCount(Core::Keys::feedInventory, food.id), 3);
        }
        QCOMPARE(config()->inventoryCount(Core::Keys::feedInventory, "cat_fish"), 4);
        QVERIFY(!claim->isEnabled());
        QCOMPARE(claim->text(), u("今日免费已领完"));
        QCOMPARE(config()->pointsBalance(), 40);

        config()->setStored(Core::Keys::freeFeedDate, QDate(2026, 3, 13));
        clickCategory(ShopWindow::Food);
        QVERIFY(claim->isEnabled());
        QCOMPARE(claim->text(), u("一键领取今日免费食物"));
    }

    void searchFiltersEveryPage()
    {
        writeManifest(R"({"wallpapers":[{"id":"paid_sea","name":"Sea Shore","points":50}]})");
        config()->addPoints(500);
        openShop();
        const QStringList allFood = texts(ShopWindow::Food);
        m_shop->m_searchEdit->setText(QStringLiteral("SEA"));
        // Headers go too: the shore stands alone on its page.
        QCOMPARE(texts(ShopWindow::Wallpapers, true), QStringList{"Sea Shore"});
        QVERIFY(texts(ShopWindow::Food, true).isEmpty());
        m_shop->m_searchEdit->setText(u("免费"));
        QVERIFY(!texts(ShopWindow::Food, true).isEmpty());
        for (const QString& name : texts(ShopWindow::Toys, true))
            QFAIL(qPrintable(name));
        clickCategory(ShopWindow::Food);
        select("cat_fish");
        const QStringList filtered = texts(ShopWindow::Food, true);
        buyButton()->click();
        QCOMPARE(texts(ShopWindow::Food, true), filtered);
        m_shop->m_searchEdit->clear();
        QCOMPARE(texts(ShopWindow::Food, true), allFood);
    }

    void downloads_data()
    {
        QTest::addColumn<int>("status");        // 0: the picture is served
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("reason");
        QTest::newRow("picture") << 0 << pictureBytes(Qt::darkCyan, "JPG") << true << u("当前使用") << QString();
        QTest::newRow("missing") << 404 << QByteArray() << false << u("下载并使用") << QStringLiteral("download_404");
        QTest::newRow("text body") << 0 << QByteArray("not a picture") << false << u("下载并使用")
                                   << QStringLiteral("not_image");
    }
    void downloads()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, served);
        QFETCH(bool, inUse);
        QFETCH(QString, button);
        QFETCH(QString, reason);
        Test::StandInServer server;
        if (!served.isEmpty())
            server.writeDataFile(QStringLiteral("wallpapers/paid_sea.jpg"), served);
        if (status)
            server.setStatus(QStringLiteral("/api/wallpaper"), status);
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        writeManifest(R"({"wallpapers":[{"id":"paid_sea","name":"Sea","points":50,)"
                      R"("file":"resources/wallpapers/paid_sea.jpg"}]})");
        QStringList warnings;
        const auto previous = Logger::instance().setObserver([&warnings](int level, const QString& category,
                                                                         const QString& message) {
            if (level == LogWarning && category == QLatin1String("Shop"))
                warnings << message;
        });
        config()->addPoints(50);
        openShop();
        select("paid_sea");
        QSignalSpy finished(Core::WallpaperStore::instance(), &Core::WallpaperStore::finished);
        answerNextBox(QMessageBox::Yes);
        buyButton()->click();
        QCOMPARE(buyButton()->text(), u("下载中…"));
        QVERIFY(finished.wait(10000));
        Logger::instance().setObserver(previous);
        QCOMPARE(config()->read(Core::Keys::wallpaper) == QLatin1String("paid_sea"), inUse);
        QCOMPARE(buyButton()->text(), button);
        if (reason.isEmpty()) {
            QVERIFY(warnings.isEmpty());
            QCOMPARE(m_shop->findItem("paid_sea")->text().section('\n', 1), u("当前使用"));
            clickCategory(ShopWindow::Wallpapers);
            select("paid_sea");
            save(m_shop, QStringLiteral("pane_wallpaper"));
        } else {
            QCOMPARE(warnings, QStringList{QStringLiteral("wallpaper download failed: paid_sea (%1)").arg(reason)});
            QCOMPARE(m_shop->m_descLabel->text(), u("下载失败，点「下载并使用」重试"));
            QVERIFY(!QFile::exists(Core::WallpaperStore::instance()->localPath("paid_sea")));
        }
    }

    void pictureOnDiskIsUsedAtOnce()
    {
        writeManifest(R"({"wallpapers":[{"id":"paid_sea","name":"Sea","points":50,)"
                      R"("file":"resources/wallpapers/paid_sea.jpg"}]})");
        config()->addPoints(50);
        openShop();
        select("paid_sea");
        QCOMPARE(buyButton()->text(), u("购买"));
        // The painter has looked for the picture and missed it; the file appears only now.
        writeFile(Core::WallpaperStore::instance()->localPath("paid_sea"), pictureBytes(Qt::darkCyan, "JPG"));
        QSignalSpy finished(Core::WallpaperStore::instance(), &Core::WallpaperStore::finished);
        answerNextBox(QMessageBox::Yes);
        buyButton()->click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(config()->read(Core::Keys::wallpaper), QStringLiteral("paid_sea"));
        QCOMPARE(buyButton()->text(), u("当前使用"));
    }

    void progressAndForeignReports()
    {
        writeManifest(R"({"wallpapers":[{"id":"paid_sea","name":"Sea","points":50},)"
                      R"({"id":"paid_hill","name":"Hill","points":50}]})");
        config()->addOwnedWallpaper("paid_sea");
        openShop();
        select("paid_sea");
        auto* store = Core::WallpaperStore::instance();
        emit store->progress("paid_sea", 37, 100);
        QCOMPARE(buyButton()->text(), u("下载中… 37%"));
        emit store->progress("paid_hill", 80, 100);
        emit store->progress("paid_sea", 10, 0);
        QCOMPARE(buyButton()->text(), u("下载中… 37%"));
        emit store->finished("paid_hill", true, QString());
        QCOMPARE(config()->read(Core::Keys::wallpaper), QString());
    }

    void previewStages_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("picture");
        QTest::newRow("gap ends the series") << QStringList{"p_1.png", "p_2.png", "p_4.png"} << 2
                                             << QStringList{u("幼苗期"), u("开花期")} << true;
        QStringList twelve;
        for (int n = 1; n <= 12; ++n)
            twelve << QStringLiteral("p_%1.png").arg(n);
        QTest::newRow("nine at most") << twelve << 9
                                      << QStringList{u("幼苗期"), u("生长期"), u("生长期"), u("生长期"), u("生长期"),
                                                     u("生长期"), u("生长期"), u("生长期"), u("开花期")}
                                      << true;
        QTest::newRow("lone stage and a still") << QStringList{"p_1.png", "p.png"} << 0 << QStringList{} << true;
        QTest::newRow("lone stage") << QStringList{"p_1.png"} << 0 << QStringList{} << false;
    }
    void previewStages()
    {
        QFETCH(QStringList, files);
        QFETCH(int, frames);
        QFETCH(QStringList, captions);
        QFETCH(bool, picture);
        for (int i = 0; i < files.size(); ++i)
            writeProduct(files.at(i), QColor::fromHsv(i * 25, 200, 200));
        ShopPreviewWidget preview;
        preview.setProduct("p");
        QCOMPARE(preview.frameCount(), frames);
        QCOMPARE(preview.hasPicture(), picture);
        QStringList shown;
        for (int i = 0; i < frames; ++i)
            shown << preview.stageLabel(i);
        QCOMPARE(shown, captions);
        if (!picture)
            QCOMPARE(preview.shownPixmap().toImage(), ShopPreviewWidget::placeholderPixmap("p").toImage());
    }

    void previewSlideshowRunsOnlyWhileShown()
    {
        writeProduct("p_1.png", Qt::green);
        writeProduct("p_2.png", Qt::yellow);
        writeProduct("p_3.png", Qt::magenta);
        QWidget window;
        auto* preview = new ShopPreviewWidget(&window);
        preview->setProduct("p");
        QVERIFY(!preview->isSlideshowRunning());
        window.show();
        QVERIFY(preview->isSlideshowRunning());
        QTRY_COMPARE_WITH_TIMEOUT(preview->frameIndex(), 1, 3000);
        QVERIFY(preview->grab().save(QStringLiteral("/tmp/shop_slideshow.png")));
        window.hide();
        QVERIFY(!preview->isSlideshowRunning());
        window.show();
        QVERIFY(preview->isSlideshowRunning());
        QCOMPARE(preview->frameIndex(), 1);
    }

    void workingFolderCopyWins()
    {
        const QString appDir = QCoreApplication::applicationDirPath();
        writeProduct("dup_item.png", Qt::red, appDir);
        writeProduct("dup_item.png", Qt::blue);
        const QString found = ShopPreviewWidget::resolveProductFile("dup_item.png");
        QFile::remove(appDir + QStringLiteral("/resources/products/dup_item.png"));
        QDir().rmdir(appDir + QStringLiteral("/resources/products"));
        QDir().rmdir(appDir + QStringLiteral("/resources"));
        QCOMPARE(found, QStringLiteral("resources/products/dup_item.png"));
        QVERIFY(ShopPreviewWidget::resolveProductFile("nothing.png").isEmpty());
        QVERIFY(ShopPreviewWidget::resolveProductFile(QString()).isEmpty());
    }

    void characterPreview()
    {
        QPointer<CharacterPreview> dialog = new CharacterPreview("cat", "Cat", u("一只猫"));
        QCOMPARE(dialog->size(), QSize(340, 460));
        QPointer<Desktop::CharacterWidget> pet = dialog->petWidget();
        QCOMPARE(dialog->layout()->itemAt(0)->widget(), pet.data());
        QCOMPARE(pet->size(), QSize(260, 300));
        QVERIFY(!pet->isWindow());
        dialog->show();
        const auto drawn = [&pet] {
            const QImage frame = pet->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = 0; x < frame.width(); ++x) {
                    if (qAlpha(frame.pixel(x, y)) == 255)
                        return true;
                }
            }
            return false;
        };
        QTRY_VERIFY(drawn());
        save(dialog, QStringLiteral("character_preview"));
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        QVERIFY(!pet);
    }
};

MB_TEST_MAIN(ShopWindowTest)
#include "ShopWindowTest.moc"
