#include "companion/FeedLogManager.h"
#include "companion/FoodCatalog.h"
#include "content/GalleryStore.h"
#include "core/ConfigManager.h"
#include "stats/FoodTile.h"
#include "stats/GalleryCard.h"
#include "stats/StatsPanel.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "ui/ShareDialog.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using FeedCounts = QList<QPair<QString, int>>;
Q_DECLARE_METATYPE(FeedCounts)

namespace {

Core::ConfigManager* config()
{
    return Core::ConfigManager::instance();
}

QByteArray png(const QColor& color, int w = 60, int h = 40)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// One line per item of a pet list: a label's text, or "name|status|value/max" for a row.
QStringList describe(QVBoxLayout* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        QWidget* widget = list->itemAt(i)->widget();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            lines << label->text();
            continue;
        }
        QStringList texts;
        for (QLabel* label : widget->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        if (auto* bar = widget->findChild<QProgressBar*>())
            texts << QStringLiteral("%1/%2").arg(bar->value()).arg(bar->maximum());
        lines << texts.join(QLatin1Char('|'));
    }
    return lines;
}

// Answers the next modal boxes in turn as they show: before pressing the first button runs `meanwhile`;
// each box's text goes to *seen.
void answerBoxes(QList<QMessageBox::StandardButton> buttons, QStringList* seen, std::function<void()> meanwhile = {})
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto answered = std::make_shared<QMessageBox*>(nullptr);
    QObject::connect(poll, &QTimer::timeout, [=]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == *answered)
            return;
        *answered = box;
        seen->append(box->text());
        if (meanwhile && seen->size() == 1)
            meanwhile();
        const QMessageBox::StandardButton button = buttons.takeFirst();
        if (buttons.isEmpty()) {
            poll->stop();
            poll->deleteLater();
        }
        box->button(button)->click();
    });
    poll->start();
}

QStringList toastTexts()
{
    QStringList texts;
    for (QWidget* toast : Test::visibleTopLevels(QStringLiteral("mbToast")))
        for (QLabel* label : toast->findChildren<QLabel*>())
            texts << label->text();
    return texts;
}

struct CardView
{
    QString name;
    QString tag;
    bool hover = false;
    bool clicks = false;
    QLabel* image = nullptr;
};

} // namespace

class StatsPetTabsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;

    static qint64 nowSecs() { return Core::Clock::now().toSecsSinceEpoch(); }

    static CardView card(StatsPanel& panel, int index)
    {
        auto* widget = qobject_cast<Ui::GalleryCard*>(panel.m_galleryGrid->itemAt(index)->widget());
        CardView view;
        if (!widget)
            return view;
        const QList<QLabel*> labels = widget->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        view.image = labels.value(0);
        view.name = labels.value(1) ? labels.value(1)->text() : QString();
        view.tag = labels.value(2) ? labels.value(2)->text() : QString();
        view.hover = widget->testAttribute(Qt::WA_Hover) && widget->styleSheet().contains(":hover");
        view.clicks = bool(widget->m_onClick);
        return view;
    }

    static Ui::GalleryCard* cardWidget(StatsPanel& panel, int index)
    {
        return qobject_cast<Ui::GalleryCard*>(panel.m_galleryGrid->itemAt(index)->widget());
    }

    static Core::GalleryItem galleryItem(const QString& id, const QString& name, int cost, qint64 start, qint64 end)
    {
        Core::GalleryItem item;
        item.id = id;
        item.name = name;
        item.season = 20261;
        item.cost = cost;
        item.sale_start = start;
        item.sale_end = end;
        return item;
    }

    static const Core::GalleryMeta* metaOf(const QString& id, const QList<Core::GalleryMeta>& all)
    {
        for (const Core::GalleryMeta& meta : all)
            if (meta.id == id)
                return &meta;
        return nullptr;
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
    }

    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("mbToast"));
        m_clock.reset();
        m_profile.reset();
    }

    void feedingPage()
    {
        StatsPanel panel;
        panel.onNavClicked(3);
        QCOMPARE(panel.m_pages->currentIndex(), 3);
        QVERIFY(panel.m_feedScroll->isHidden());
        QVERIFY(!panel.m_feedEmpty->isHidden());
        QCOMPARE(panel.m_feedEmpty->text(), QString("还没有喂食记录，去商店买个好吃的喂给糯糯吧~"));
        QCOMPARE(panel.m_feedListLayout->count(), 0);

        // 24 known meals, then one of a food the table does not know; the log signal refreshes the page.
        const FoodItem* steak = FoodCatalog::find("corgi_steak");
        QVERIFY(steak);
        for (int i = 0; i < 24; ++i) {
            m_clock->advanceMs(60'000);
            Core::FeedLogManager::instance()->logFeed(*steak, i % 2 ? "fox" : "corgi", false);
        }
        FoodItem unknown;
        unknown.id = "retired_snack";
        unknown.name = "旧日零食";
        unknown.type = 2;
        m_clock->advanceMs(60'000);
        Core::FeedLogManager::instance()->logFeed(unknown, "no_such_pet", false);

        QVERIFY(!panel.m_feedScroll->isHidden());
        QVERIFY(panel.m_feedEmpty->isHidden());
        QCOMPARE(panel.m_feedListLayout->count(), 20);
        const QStringList rows = describe(panel.m_feedListLayout);
        QCOMPARE(rows.first(), QString("旧日零食|03-14 12:25 · no_such_pet"));
        QCOMPARE(rows.at(1), QString("豪华牛排大餐|03-14 12:24 · 小狐狸"));
        QCOMPARE(rows.last(), QString("豪华牛排大餐|03-14 12:06 · 小狐狸"));

        // The unknown food's tile stays empty (white centre), the known one shows its icon; badges carry the level.
        auto tileCentre = [&](int row) {
            QWidget* widget = panel.m_feedListLayout->itemAt(row)->widget();
            const QList<QLabel*> labels = widget->findChildren<QLabel*>();
            return labels.first()->pixmap(Qt::ReturnByValue).toImage().pixelColor(20, 20);
        };
        QCOMPARE(tileCentre(0), QColor(Qt::white));
        QVERIFY(tileCentre(1) != QColor(Qt::white));
        auto badge = [&](int row) {
            return panel.m_feedListLayout->itemAt(row)->widget()->findChildren<QLabel*>().last()->pixmap(
                Qt::ReturnByValue).toImage();
        };
        QCOMPARE(badge(0), levelBadgePixmap(2).toImage());
        QCOMPARE(badge(1), levelBadgePixmap(3).toImage());
    }

    void tasteSections_data()
    {
        QTest::addColumn<FeedCounts>("feeds");
        QTest::addColumn<QStringList>("expected");
        const QString favHint = "还没有——喂 L3/L4 食物满 3 次，解锁唯一最爱的食物";
        const QString likedHint = "还没有——L2 满 5 次或 L3/L4 满 3 次解锁喜欢";
        const QString learningHint = "还没有到喜欢/最爱的程度";

        QTest::newRow("nothing fed") << FeedCounts{} << QStringList{};
        QTest::newRow("tier 2 fed 4 times")
            << FeedCounts{{"starlight_cookie", 4}}
            << QStringList{"👑 最爱的食物", favHint, "❤️ 喜欢的食物", likedHint, "🍽 还在了解中",
                           "星光小饼干|喂了 4 次 / 满 5 次解锁喜欢|4/5"};
        QTest::newRow("tier 2 fed a 5th time")
            << FeedCounts{{"starlight_cookie", 5}}
            << QStringList{"👑 最爱的食物", favHint, "❤️ 喜欢的食物", "星光小饼干|❤️ 喜欢的食物|5/5",
                           "🍽 还在了解中", learningHint};
        QTest::newRow("fed 9 times, need 5")
            << FeedCounts{{"corgi_bone", 9}}
            << QStringList{"👑 最爱的食物", favHint, "❤️ 喜欢的食物", "香脆狗粮|❤️ 喜欢的食物|5/5",
                           "🍽 还在了解中", learningHint};
        // The tuna became the favourite first: the steak at 3 is liked, and neither shows twice.
        QTest::newRow("second tier 3 food is liked, not a favourite")
            << FeedCounts{{"cat_tuna", 3}, {"corgi_steak", 3}, {"fox_chicken", 1}}
            << QStringList{"👑 最爱的食物", "金枪鱼盛宴|👑 最爱的食物|3/3", "❤️ 喜欢的食物",
                           "豪华牛排大餐|❤️ 喜欢的食物|3/3", "🍽 还在了解中", "香烤鸡腿|喂了 1 次 / 满 3 次解锁喜欢|1/3"};
    }

    void tasteSections()
    {
        QFETCH(FeedCounts, feeds);
        for (const auto& [id, count] : feeds)
            for (int i = 0; i < count; ++i)
                config()->recordFeeding(id, FoodCatalog::tier(*FoodCatalog::find(id)));
        StatsPanel panel;
        panel.m_navGroup->button(4)->click();
        QTEST(describe(panel.m_tasteListLayout), "expected");
        QCOMPARE(panel.m_tasteEmpty->isHidden(), !feeds.isEmpty());
        QCOMPARE(panel.m_tasteScroll->isHidden(), feeds.isEmpty());
    }

    void tasteFavouriteMissingFromTheTable()
    {
        config()->recordFeeding("corgi_bone", 1);
        config()->setStored(Core::Keys::greatFavoriteFood, "gone_food");
        StatsPanel panel;
        panel.refreshTastePage();
        QCOMPARE(describe(panel.m_tasteListLayout).mid(0, 2),
                 QStringList({"👑 最爱的食物", "还没有——喂 L3/L4 食物满 3 次，解锁唯一最爱的食物"}));
        // The favourite's row has the large tile and the warm frame.
        QWidget* row = makeTasteRow(FoodCatalog::find("cat_tuna"), 3, 3, true);
        QCOMPARE(row->findChildren<QLabel*>().first()->size(), QSize(56, 56));
        QVERIFY(row->styleSheet().contains("#ffd166"));
        delete row;
    }

    void levelBadge_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QColor>("outline");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("L2 grey") << 2 << QColor(180, 180, 180) << QColor(238, 238, 238);
        QTest::newRow("L3 gold") << 3 << QColor(184, 134, 11) << QColor(245, 215, 110);
        QTest::newRow("L4 gold") << 4 << QColor(184, 134, 11) << QColor(245, 215, 110);
    }

    void levelBadge()
    {
        QFETCH(int, level);
        QFETCH(QColor, outline);
        QFETCH(QColor, fill);
        const QImage badge = levelBadgePixmap(level).toImage();
        QCOMPARE(badge.size(), QSize(40, 20));
        QCOMPARE(badge.pixelColor(20, 0).rgb(), outline.rgb());   // top edge of the pill
        QCOMPARE(badge.pixelColor(4, 10).rgb(), fill.rgb());      // left of the text
        QCOMPARE(badge.pixelColor(0, 0).alpha(), 0);              // rounded corner stays clear
        // The text "L<level>" is drawn in the middle.
        int textPixels = 0;
        for (int x = 8; x < 32; ++x)
            for (int y = 4; y < 16; ++y)
                textPixels += badge.pixelColor(x, y).rgb() != fill.rgb() ? 1 : 0;
        QVERIFY(textPixels > 10);
    }

    void petNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("corgi") << "corgi" << "柯基";
        QTest::newRow("rabbit") << "rabbit" << "小兔子";
        QTest::newRow("hamster") << "hamster" << "小仓鼠";
        QTest::newRow("fox") << "fox" << "小狐狸";
        QTest::newRow("red_panda") << "red_panda" << "小熊猫";
        QTest::newRow("cat") << "cat" << "猫咪";
        QTest::newRow("anime_girl") << "anime_girl" << "二次元少女";
        QTest::newRow("swordsman") << "swordsman" << "武侠剑客";
        QTest::newRow("limited_santa") << "limited_santa" << "圣诞限定";
        QTest::newRow("unknown") << "cactus" << "cactus";
    }

    void petNames()
    {
        QFETCH(QString, id);
        QTEST(petDisplayName(id), "name");
    }

    void everyFoodAndToyHasAnIcon()
    {
        for (const FoodItem& food : FoodCatalog::all()) {
            const QImage icon(food.icon);
            QVERIFY2(icon.size() == QSize(64, 64), qPrintable(food.icon));
        }
        QVERIFY(QImage(":/icons/toy_yarn_ball.png").size() == QSize(64, 64));
    }

    void galleryStates()
    {
        const qint64 now = nowSecs();
        Core::GalleryStore* store = Core::GalleryStore::instance();
        store->setCatalog({
            galleryItem("owned_old", "旧相册", 50, 0, 0),
            galleryItem("closed", "错过的", 50, 0, now - 1),
            galleryItem("edge", "最后一秒", 50, 0, now),
            galleryItem("free", "免费的", 0, 0, 0),
            galleryItem("future", "未开售", 50, now + 60, 0),
            galleryItem("html", "<b>粗体</b>", 50, 0, 0),
        });
        for (const char* id : {"owned_old", "closed", "html"})
            store->storeImage(id, false, png(QColor(200, 40, 40)));
        QVERIFY(config()->unlockGalleryItem("owned_old", 20254, QDate(2026, 3, 13)));
        QVERIFY(config()->unlockGalleryItem("html", 20261, QDate()));
        QVERIFY(config()->unlockGalleryItem("gallery_anniversary", 20261, QDate()));

        StatsPanel panel;
        panel.resize(420, 500);
        panel.show();
        panel.m_navGroup->button(5)->click();
        QCOMPARE(panel.m_galleryGrid->count(), 7);

        struct Expect
        {
            const char* name;
            const char* tag;
            bool hover;
            bool clicks;
        };
        const Expect expected[] = {
            {"旧相册", "已成回忆", false, true},     // owned, its period ended yesterday: still previews
            {"错过的", "已成回忆", false, false},    // sale over
            {"最后一秒", "期待与你相遇", true, true}, // ends exactly now: still open
            {"免费的", "期待与你相遇", false, false}, // cost 0: nothing to buy
            {"未开售", "已成回忆", false, false},    // not yet on sale
            {"<b>粗体</b>", "", false, true},       // owned, shown literally
            {"🎉 七日庆典", "", false, true},        // owned, not in the catalogue
        };
        for (int i = 0; i < 7; ++i) {
            const CardView view = card(panel, i);
            QCOMPARE(view.name, QString(expected[i].name));
            QCOMPARE(view.tag, QString(expected[i].tag));
            QCOMPARE(view.hover, expected[i].hover);
            QCOMPARE(view.clicks, expected[i].clicks);
        }
        QCOMPARE(metaOf("owned_old", config()->galleryMeta())->state, 2);
        QCOMPARE(card(panel, 5).image->parentWidget()->findChildren<QLabel*>().at(1)->textFormat(), Qt::PlainText);

        // Owned pictures keep their colour; a picture whose sale is over is greyed.
        const QImage owned = card(panel, 0).image->pixmap(Qt::ReturnByValue).toImage();
        const QImage closed = card(panel, 1).image->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(owned.pixelColor(owned.width() / 2, owned.height() / 2).rgb(), QColor(200, 40, 40).rgb());
        const int gray = (11 * 200 + 16 * 40 + 5 * 40) / 32;
        QCOMPARE(closed.pixelColor(closed.width() / 2, closed.height() / 2).rgb(), QColor(gray, gray, gray).rgb());
        QCOMPARE(card(panel, 3).image->text(), QString("..."));
        // Three columns fit the 420 px panel's viewport.
        const int columns = galleryColumnCount(panel.m_galleryScroll->viewport()->width());
        int row = 0, column = 0, span = 0;
        panel.m_galleryGrid->getItemPosition(columns, &row, &column, &span, &span);
        QCOMPARE(row, 1);
        QCOMPARE(column, 0);
    }

    void galleryEmpty()
    {
        StatsPanel panel;
        panel.refreshGalleryPage();
        QVERIFY(panel.m_galleryScroll->isHidden());
        QVERIFY(!panel.m_galleryEmpty->isHidden());
        QCOMPARE(panel.m_galleryEmpty->text(), QString("达成里程碑解锁图鉴：7天 / 30天 / 100天…"));
    }

    void galleryColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("200") << 200 << 2;
        QTest::newRow("600") << 600 << 3;
        QTest::newRow("647") << 647 << 3;
        QTest::newRow("648") << 648 << 4;
        QTest::newRow("1000") << 1000 << 4;
    }

    void galleryColumns()
    {
        QFETCH(int, width);
        QTEST(galleryColumnCount(width), "columns");
    }

    void grayPixel()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixelColor(0, 0, QColor(10, 200, 90, 128));
        image.setPixelColor(1, 0, QColor(255, 255, 255));
        const QImage gray = toGrayPixmap(QPixmap::fromImage(image)).toImage();
        const int expected = (11 * 10 + 16 * 200 + 5 * 90) / 32;
        QCOMPARE(gray.pixelColor(0, 0), QColor(expected, expected, expected));
        QCOMPARE(gray.pixelColor(1, 0), QColor(255, 255, 255));
        QCOMPARE(galleryDisplayName("gallery_anniversary"), QString("🎉 七日庆典"));
        QCOMPARE(galleryDisplayName("g7"), QString("g7"));
    }

    void unlock_data()
    {
        QTest::addColumn<int>("balance");
        QTest::addColumn<QString>("race");   // what happens while the question is open
        QTest::addColumn<int>("balanceAfter");
        QTest::addColumn<bool>("toast");
        QTest::newRow("exactly the cost") << 50 << "" << 0 << true;
        QTest::newRow("too few points") << 30 << "" << 30 << false;
        QTest::newRow("bought meanwhile") << 80 << "owned" << 80 << false;
        QTest::newRow("unlock refused after spending") << 80 << "refuse" << 80 << false;
    }

    void unlock()
    {
        QFETCH(int, balance);
        QFETCH(QString, race);
        const qint64 end = nowSecs() + 86'400;
        Core::GalleryStore::instance()->setCatalog({galleryItem("spring", "<i>春</i>", 50, 0, end)});
        config()->addPoints(balance);
        QCOMPARE(config()->pointsBalance(), balance);

        StatsPanel panel;
        panel.refreshGalleryPage();
        QMetaObject::Connection refuse;
        if (race == "refuse") {
            // Someone else unlocks it as the points go: the unlock itself then fails.
            refuse = connect(config(), &Core::ConfigManager::pointsChanged, this, [] {
                config()->unlockGalleryItem("spring", 1, QDate());
            });
        }
        QStringList boxes;
        QList<QMessageBox::StandardButton> answers{QMessageBox::Yes};
        if (balance < 50)
            answers << QMessageBox::Ok;
        answerBoxes(answers, &boxes, [race] {
            if (race == "owned")
                QVERIFY(config()->unlockGalleryItem("spring", 1, QDate()));
        });
        QTest::mouseClick(cardWidget(panel, 0), Qt::LeftButton);
        QTRY_COMPARE(boxes.size(), answers.size());
        disconnect(refuse);

        QCOMPARE(boxes.first(), QString("花费 50 积分解锁《<i>春</i>》？"));
        QTEST(config()->pointsBalance(), "balanceAfter");
        QFETCH(bool, toast);
        QCOMPARE(toastTexts().contains("已解锁《<i>春</i>》，收进图鉴啦~"), toast);
        if (balance < 50) {
            QCOMPARE(boxes.last(), QString("积分不足，还差 20 积分才能解锁《<i>春</i>》"));
            QVERIFY(!config()->read(Core::Keys::unlockedGalleryIds).contains("spring"));
        } else {
            QVERIFY(config()->read(Core::Keys::unlockedGalleryIds).contains("spring"));
        }
        if (toast) {
            const QList<Core::GalleryMeta> metas = config()->galleryMeta();
            const Core::GalleryMeta* meta = metaOf("spring", metas);
            QVERIFY(meta);
            QCOMPARE(meta->expiresOn, QDate(2026, 3, 15));
            // The refreshed card is owned now: it previews instead of asking.
            QCOMPARE(card(panel, 0).tag, QString());
        }
    }

    void everyShareClickOpensItsOwnPoster()
    {
        StatsPanel panel;
        panel.show();
        const QList<QPushButton*> shares = [&] {
            QList<QPushButton*> found;
            for (QPushButton* button : panel.findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("分享"))
                    found << button;
            return found;
        }();
        QCOMPARE(shares.size(), 3);   // today, history and companion headers
        QPushButton* todayShare = nullptr;
        for (QPushButton* share : shares) {
            share->click();
            if (share->parentWidget() == panel.m_keyViews->widget(0))
                todayShare = share;
        }
        QVERIFY(todayShare);
        todayShare->click();
        const QList<ShareDialog*> dialogs = panel.findChildren<ShareDialog*>();
        QCOMPARE(dialogs.size(), 4);
        QStringList titles;
        for (ShareDialog* dialog : dialogs) {
            QVERIFY(dialog->isVisible());
            QVERIFY(!dialog->isModal());
            QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
            titles << dialog->windowTitle();
        }
        titles.sort();
        QCOMPARE(titles, QStringList({"我的积累 · 今日", "我的积累 · 今日", "我的积累 · 历史", "我的积累 · 陪伴"}));
        QPointer<ShareDialog> closed = dialogs.first();
        closed->close();
        QTRY_VERIFY(closed.isNull());
    }

    void imageBurstRefreshesOnce()
    {
        Core::GalleryStore* store = Core::GalleryStore::instance();
        QList<Core::GalleryItem> items;
        for (int i = 0; i < 5; ++i)
            items << galleryItem(QStringLiteral("g%1").arg(i), QString(), 10, 0, 0);
        store->setCatalog(items);
        StatsPanel panel;
        panel.refreshGalleryPage();
        QCOMPARE(card(panel, 0).image->text(), QString("..."));
        QWidget* first = cardWidget(panel, 0);
        for (int i = 0; i < 5; ++i)
            store->storeImage(QStringLiteral("g%1").arg(i), false, png(Qt::blue));
        QVERIFY(panel.m_galleryRefreshTimer->isActive());
        QCOMPARE(cardWidget(panel, 0), first);   // nothing rebuilt yet
        QTRY_VERIFY(cardWidget(panel, 0) != first);
        QVERIFY(!panel.m_galleryRefreshTimer->isActive());
        QVERIFY(card(panel, 4).image->text().isEmpty());
    }
};

MB_TEST_MAIN(StatsPetTabsTest)
#include "StatsPetTabsTest.moc"
