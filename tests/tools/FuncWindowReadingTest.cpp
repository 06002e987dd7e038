#include "companion/DailyContentLibrary.h"
#include "core/ConfigManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ListRows.h"
#include "tests/support/TestProfile.h"
#include "tools/FuncWindow.h"
#include "tools/DailyReadPage.h"
#include "tools/FavoriteCardDelegate.h"
#include "tools/FavoritesModel.h"
#include "tools/FavoritesPage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QListView>
#include <QSettings>

Q_DECLARE_METATYPE(DailyContentItem)

using namespace DailyContentLibrary;

namespace {
// Two texts of each kind the page rotates through, and one of another kind it never shows.
QList<DailyContentItem> fixtureLibrary()
{
    return {
        DailyContentItem(QStringLiteral("床前明月光，疑是地上霜。举头望明月，低头思故乡。"), QString(), CatPoem,
                         QStringLiteral("李白"), QStringLiteral("静夜思")),
        DailyContentItem(QStringLiteral("白日依山尽，黄河入海流。"), QString(), CatPoem, QStringLiteral("王之涣"),
                         QStringLiteral("登鹳雀楼")),
        DailyContentItem(QStringLiteral("蜂鸟是唯一能倒着飞的鸟。"), QString(), CatTrivia),
        DailyContentItem(QStringLiteral("章鱼有三颗心脏。"), QString(), CatTrivia),
        DailyContentItem(QStringLiteral("锲而不舍，金石可镂。"), QStringLiteral("荀子"), CatQuote),
        DailyContentItem(QStringLiteral("天行健，君子以自强不息。"), QStringLiteral("《周易》"), CatQuote),
        DailyContentItem(QStringLiteral("早起三光，晚起三慌。"), QString(), CatProverb),
        DailyContentItem(QStringLiteral("一年之计在于春。"), QString(), CatProverb),
        DailyContentItem(QStringLiteral("什么东西越洗越脏？"), QStringLiteral("水"), CatRiddle),
    };
}

QJsonObject favorite(const QString& text, const QString& category)
{
    return {{"text", text}, {"category", category}, {"time", "2026-03-14"}};
}
} // namespace

class FuncWindowReadingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<FuncWindow> m_window;

    FuncWindow* window()
    {
        if (!m_window)
            m_window = std::make_unique<FuncWindow>();
        return m_window.get();
    }
    DailyReadPage* page() { return window()->findChild<DailyReadPage*>(); }
    Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    int points() { return config()->pointsBalance(); }
    // The library category of the text on the card.
    int itemCategory()
    {
        return fixtureLibrary().value(config()->read(Core::Keys::dailyReadIndex)).category;
    }
    QListView* favoritesList() { return window()->findChild<QListView*>(QStringLiteral("favoritesList")); }
    // The quotes the favourites page lists, in its order.
    QStringList cards()
    {
        QStringList out;
        const QAbstractItemModel* model = favoritesList()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data().toString();
        return out;
    }
    // On the favourites page as the user opens it.
    void clickCard(int row, FavoriteCardDelegate::Part part)
    {
        FuncWindow::openFavorites(nullptr);
        Test::clickListRow(favoritesList(), row,
                           [part](const QRect& rowRect) { return FavoriteCardDelegate::partRect(rowRect, part); });
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        setItemsForTests(fixtureLibrary());
    }
    void cleanup()
    {
        m_window.reset();
        resetForTests(QString());
        m_clock.reset();
        m_profile.reset();
    }

    void firstShowingOfADay()
    {
        const int before = points();
        QVERIFY(page()->m_dailyBody->text().isEmpty());
        window()->findChild<QWidget*>(QStringLiteral("funcSideBar"))->findChildren<QPushButton*>().at(3)->click();
        const int slot = config()->read(Core::Keys::dailyReadCategory);
        QVERIFY(slot >= 0 && slot < 4);
        QCOMPARE(config()->read(Core::Keys::dailyReadDate), QDate(2026, 3, 14));
        QCOMPARE(points(), before + 1);
        QCOMPARE(config()->stored(Core::Keys::readStreak).toInt(), 1);
        const int category = itemCategory();
        const int categories[] = {CatPoem, CatTrivia, CatQuote, CatProverb};
        QCOMPARE(category, categories[slot]);
        QCOMPARE(page()->m_dailyHeader->text(), QStringLiteral("03-14 · ") + categoryName(category));

        // Again the same day: the same category, the other text, no point.
        const int index = config()->read(Core::Keys::dailyReadIndex);
        page()->showDailyRead();
        QCOMPARE(config()->read(Core::Keys::dailyReadCategory), slot);
        QCOMPARE(itemCategory(), category);
        QVERIFY(config()->read(Core::Keys::dailyReadIndex) != index);
        QCOMPARE(points(), before + 1);

        // Every new day moves to another category and gives its point.
        int yesterday = slot;
        for (int day = 1; day <= 6; ++day) {
            m_clock->setWall(QDateTime(QDate(2026, 3, 14 + day), QTime(9, 0)));
            page()->showDailyRead();
            QVERIFY(config()->read(Core::Keys::dailyReadCategory) != yesterday);
            yesterday = config()->read(Core::Keys::dailyReadCategory);
            QCOMPARE(points(), before + 1 + day);
        }
        QCOMPARE(config()->stored(Core::Keys::readStreak).toInt(), 7);

        // With a preference every day shows that kind.
        page()->m_dailyPrefs->button(1)->click();
        QCOMPARE(config()->read(Core::Keys::dailyReadPref), 1);
        QCOMPARE(itemCategory(), int(CatPoem));
        for (int day = 7; day <= 9; ++day) {
            m_clock->setWall(QDateTime(QDate(2026, 3, 14 + day), QTime(9, 0)));
            page()->showDailyRead();
            QCOMPARE(itemCategory(), int(CatPoem));
            page()->nextDailyItem();
            QCOMPARE(itemCategory(), int(CatPoem));
        }
    }

    void nextCategoryTakesThePreference()
    {
        config()->write(Core::Keys::dailyReadDate, QDate(2026, 3, 14));
        config()->write(Core::Keys::dailyReadCategory, 3);
        const int before = points();
        page()->nextDailyCategory();
        QCOMPARE(config()->read(Core::Keys::dailyReadCategory), 0);
        QCOMPARE(config()->read(Core::Keys::dailyReadPref), 1);
        QVERIFY(page()->m_dailyPrefs->button(1)->isChecked());
        QCOMPARE(page()->m_dailyPrefs->button(1)->text(), QStringLiteral("只看诗词"));
        QCOMPARE(itemCategory(), int(CatPoem));
        page()->nextDailyItem();
        QCOMPARE(itemCategory(), int(CatPoem));
        QCOMPARE(points(), before);

        // Under rotation "换一条" moves to another category.
        page()->m_dailyPrefs->button(0)->click();
        page()->nextDailyItem();
        QVERIFY(config()->read(Core::Keys::dailyReadCategory) != 0);
    }

    void cardText_data()
    {
        QTest::addColumn<DailyContentItem>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("centred");
        QTest::newRow("poem") << fixtureLibrary().at(0) << QStringLiteral("《静夜思》") << QStringLiteral("李白")
                              << QStringLiteral("床前明月光，\n疑是地上霜。\n举头望明月，\n低头思故乡。") << true;
        QTest::newRow("quote with author") << fixtureLibrary().at(4) << QString() << QString()
                                           << QStringLiteral("锲而不舍，金石可镂。 —— 荀子") << true;
        QTest::newRow("60 characters") << DailyContentItem(QString(60, QChar(u'知')), QString(), CatTrivia) << QString()
                                       << QString() << QString(60, QChar(u'知')) << true;
        QTest::newRow("61 characters") << DailyContentItem(QString(61, QChar(u'知')), QString(), CatTrivia) << QString()
                                       << QString() << QString(61, QChar(u'知')) << false;
        QTest::newRow("markup stays text") << DailyContentItem(QStringLiteral("<b>粗</b>"), QString(), CatTrivia)
                                           << QString() << QString() << QStringLiteral("<b>粗</b>") << true;
    }
    void cardText()
    {
        QFETCH(DailyContentItem, item);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, body);
        QFETCH(bool, centred);
        page()->renderDailyItem(item);
        QCOMPARE(page()->m_dailyTitle->text(), title);
        QCOMPARE(page()->m_dailyTitle->isHidden(), title.isEmpty());
        QCOMPARE(page()->m_dailySubtitle->text(), subtitle);
        QCOMPARE(page()->m_dailySubtitle->isHidden(), subtitle.isEmpty());
        QCOMPARE(page()->m_dailyBody->text(), body);
        QCOMPARE(page()->m_dailyBody->textFormat(), Qt::PlainText);
        QCOMPARE(page()->m_dailyBody->alignment(), Qt::AlignTop | (centred ? Qt::AlignHCenter : Qt::AlignLeft));
    }

    void emptySlotFallsBack()
    {
        // Only poems: any day's slot finds its text in the first slot's category, named as what it is.
        setItemsForTests({fixtureLibrary().at(0)});
        config()->write(Core::Keys::dailyReadDate, QDate(2026, 3, 13));
        config()->write(Core::Keys::dailyReadCategory, 0);
        page()->showDailyRead();
        QVERIFY(config()->read(Core::Keys::dailyReadCategory) != 0);
        QCOMPARE(config()->read(Core::Keys::dailyReadDate), QDate(2026, 3, 14));
        QCOMPARE(page()->m_dailyHeader->text(), QStringLiteral("03-14 · 古诗词"));
        page()->m_dailyFav->click();
        QCOMPARE(config()->favorites().at(0).toObject().value("category").toString(), QStringLiteral("古诗词"));
        page()->showDailyRead();
        QCOMPARE(page()->m_dailyHeader->text(), QStringLiteral("03-14 · 古诗词"));
    }

    void emptyLibrary()
    {
        setItemsForTests({});
        const int before = points();
        page()->showDailyRead();
        QCOMPARE(page()->m_dailyBody->text(), QStringLiteral("内容库还是空的，等主人补充~"));
        QVERIFY(!page()->m_dailyFav->isEnabled());
        QCOMPARE(page()->m_dailyFav->text(), QStringLiteral("♥ 收藏"));
        QVERIFY(page()->m_dailyTitle->isHidden());
        QCOMPARE(points(), before);
        QVERIFY(!config()->read(Core::Keys::dailyReadDate).isValid());
        page()->nextDailyItem();
        page()->nextDailyCategory();
        page()->toggleDailyFavorite();
        QCOMPARE(page()->m_dailyBody->text(), QStringLiteral("内容库还是空的，等主人补充~"));
        QVERIFY(config()->favorites().isEmpty());
        QCOMPARE(config()->read(Core::Keys::dailyReadPref), 0);
    }

    void heartKeepsTheText()
    {
        config()->write(Core::Keys::dailyReadPref, 3);
        page()->showDailyRead();
        QCOMPARE(page()->m_dailyFav->text(), QStringLiteral("♥ 收藏"));
        page()->m_dailyFav->click();
        QCOMPARE(page()->m_dailyFav->text(), QStringLiteral("♥ 已收藏"));
        QCOMPARE(config()->favorites().size(), 1);
        const QJsonObject kept = config()->favorites().at(0).toObject();
        QCOMPARE(kept.value("text").toString(), page()->m_dailyText);
        QVERIFY(page()->m_dailyText.contains(QStringLiteral(" —— ")));
        QCOMPARE(kept.value("category").toString(), QStringLiteral("名人名言"));
        // The favourites page follows at once.
        QCOMPARE(cards().size(), 1);
        page()->m_dailyFav->click();
        QCOMPARE(page()->m_dailyFav->text(), QStringLiteral("♥ 收藏"));
        QVERIFY(config()->favorites().isEmpty());
        QVERIFY(cards().isEmpty());
    }

    void favouriteCards()
    {
        FuncWindow* w = window();
        QVERIFY(!window()->findChild<QLabel*>(QStringLiteral("favoritesEmpty"))->isHidden());
        QVERIFY(!window()->findChild<QPushButton*>(QStringLiteral("favoritesShare"))->isEnabled());
        QVERIFY(cards().isEmpty());

        config()->addFavorite(QStringLiteral("第一句"), QStringLiteral("治愈"));
        config()->addFavorite(QStringLiteral("<i>第二句</i>"), QStringLiteral("搞笑"));
        QCOMPARE(cards(), (QStringList{QStringLiteral("第一句"), QStringLiteral("<i>第二句</i>")}));
        QVERIFY(window()->findChild<QLabel*>(QStringLiteral("favoritesEmpty"))->isHidden());
        QVERIFY(window()->findChild<QPushButton*>(QStringLiteral("favoritesShare"))->isEnabled());
        QCOMPARE(favoritesList()->model()->index(1, 0).data(FavoritesModel::CategoryRole).toString(), QStringLiteral("搞笑"));

        QStringList replayed;
        connect(w, &FuncWindow::favoriteReplay, this, [&replayed](const QString& text) { replayed << text; });
        clickCard(0, FavoriteCardDelegate::Replay);
        QCOMPARE(replayed, QStringList{QStringLiteral("第一句")});

        clickCard(0, FavoriteCardDelegate::Share);
        auto* dialog = w->findChild<QDialog*>();
        QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("一句喜欢的话"));
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        dialog->close();
        QTRY_VERIFY(!w->findChild<QDialog*>());

        clickCard(0, FavoriteCardDelegate::Delete);
        QCOMPARE(cards(), QStringList{QStringLiteral("<i>第二句</i>")});
        QVERIFY(!config()->isFavorite(QStringLiteral("第一句")));
        clickCard(0, FavoriteCardDelegate::Delete);
        QVERIFY(cards().isEmpty());
        QVERIFY(!window()->findChild<QLabel*>(QStringLiteral("favoritesEmpty"))->isHidden());
        QVERIFY(!window()->findChild<QPushButton*>(QStringLiteral("favoritesShare"))->isEnabled());
        window()->findChild<QPushButton*>(QStringLiteral("favoritesShare"))->click();
        QVERIFY(!w->findChild<QDialog*>());
    }

    // A collection of hundreds holds the widgets of a short one, and a card far down acts on its own
    // quote.
    void aLongCollectionIsShownWithoutAWidgetPerCard()
    {
        const int shortCollection = window()->findChild<FavoritesPage*>()->findChildren<QWidget*>().size();
        m_window.reset();
        for (int i = 0; i < 600; ++i)
            config()->addFavorite(QStringLiteral("第%1句").arg(i), QStringLiteral("治愈"));
        FuncWindow* w = window();
        QCOMPARE(w->findChild<FavoritesPage*>()->findChildren<QWidget*>().size(), shortCollection);
        QCOMPARE(cards().size(), 600);
        QStringList replayed;
        connect(w, &FuncWindow::favoriteReplay, this, [&replayed](const QString& text) { replayed << text; });
        clickCard(599, FavoriteCardDelegate::Replay);
        QCOMPARE(replayed, QStringList{QStringLiteral("第599句")});
        clickCard(598, FavoriteCardDelegate::Delete);
        QCOMPARE(cards().size(), 599);
        QVERIFY(!config()->isFavorite(QStringLiteral("第598句")));
        QCOMPARE(cards().last(), QStringLiteral("第599句"));
    }

    void favouritesPoster()
    {
        QJsonArray favorites;
        for (const char* category : {"励志", "治愈", "搞笑", "冷知识", "名人名言", "古诗词"})
            favorites.append(favorite(QStringLiteral("一句"), QString::fromUtf8(category)));
        favorites.append(favorite(QStringLiteral("又一句"), QStringLiteral("冷知识")));
        favorites.append(favorite(QStringLiteral("  最近 ") + QString(28, QChar(u'字')), QStringLiteral("冷知识")));
        const PosterSpec spec = FavoritesPage::favoritesPosterSpec(favorites);
        QCOMPARE(spec.title, QStringLiteral("我的积累 · 收藏"));
        QCOMPARE(spec.bigValue, QStringLiteral("8"));
        QCOMPARE(spec.bigLabel, QStringLiteral("收藏的内容"));
        QStringList sorted{QStringLiteral("励志"), QStringLiteral("治愈"), QStringLiteral("搞笑"),
                           QStringLiteral("冷知识"), QStringLiteral("名人名言"), QStringLiteral("古诗词")};
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(spec.rows.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(spec.rows.at(i).first, sorted.at(i));
        QCOMPARE(sorted.last(), QStringLiteral("治愈"));
        QCOMPARE(spec.rows.at(0), qMakePair(QStringLiteral("冷知识"), QStringLiteral("3 条")));
        QCOMPARE(spec.rows.at(1).second, QStringLiteral("1 条"));
        // 31 characters once its blanks are simplified: the first 30 and "…".
        QCOMPARE(spec.footer, QStringLiteral("最近收藏：『最近 ") + QString(27, QChar(u'字')) + QStringLiteral("…』"));

        const QJsonArray exact{favorite(QString(30, QChar(u'字')), QStringLiteral("治愈"))};
        QCOMPARE(FavoritesPage::favoritesPosterSpec(exact).footer,
                 QStringLiteral("最近收藏：『") + QString(30, QChar(u'字')) + QStringLiteral("』"));
    }
};

MB_TEST_MAIN(FuncWindowReadingTest)
#include "FuncWindowReadingTest.moc"
