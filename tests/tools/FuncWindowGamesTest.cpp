#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/EyeCareView.h"
#include "games/PlayGameView.h"
#include "tests/support/TestProfile.h"
#include "tools/FuncWindow.h"
#include "tools/GamesPage.h"
#include "tools/ToolsTexts.h"
#include "ui/ShareDialog.h"
#include "ui/SharePoster.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {
using Texts::text;

using Rows = QList<QPair<QString, QString>>;
using Record = std::function<void(Core::ConfigManager*)>;

// Which page of its own a game view shows: 0 is its intro.
int viewPage(QWidget* view)
{
    auto* stack = view->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return stack ? stack->currentIndex() : -1;
}

int shareDialogs()
{
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        count += qobject_cast<ShareDialog*>(top) && !top->isHidden() ? 1 : 0;
    return count;
}
} // namespace

Q_DECLARE_METATYPE(Record)

class FuncWindowGamesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<FuncWindow> m_window;

    FuncWindow* window()
    {
        if (!m_window)
            m_window = std::make_unique<FuncWindow>();
        return m_window.get();
    }
    GamesPage* page() { return window()->findChild<GamesPage*>(); }

    bool onGrid()
    {
        return page()->m_gamesStack->currentIndex() == 0 && page()->m_gamesBackButton->isHidden()
               && !page()->m_gamesTitle->isHidden() && !page()->m_gamesShareButton->isHidden();
    }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_window.reset();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<ShareDialog*>(top))
                delete top;
        }
        qunsetenv("MB_EYECARE_SPIKE");
        qunsetenv("MB_PLAYSHARE_OUT");
        m_profile.reset();
    }

    void cardsFillRowsOfThree()
    {
        FuncWindow* w = window();
        auto* first = w->findChild<QPushButton*>(QStringLiteral("playCard0"));
        QVERIFY(first);
        auto* grid = qobject_cast<QGridLayout*>(first->parentWidget()->layout());
        QVERIFY(grid);
        QVector<int> perRow(grid->rowCount(), 0);
        for (int i = 0; i < 10; ++i) {
            auto* card = w->findChild<QPushButton*>(QStringLiteral("playCard%1").arg(i));
            QVERIFY(card);
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(card), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(column, i % 3);
            ++perRow[row];
            QCOMPARE(page()->m_gamesStack->widget(i + 1)->objectName(), QStringLiteral("playGame%1").arg(i));
        }
        QCOMPARE(perRow, (QVector<int>{3, 3, 3, 1}));
        QCOMPARE(page()->m_gamesStack->count(), 11);
        QCOMPARE(page()->m_playGameViews.size(), 9);
        QVERIFY(!page()->m_playGameViews.contains(nullptr));
        QVERIFY(onGrid());
        // An idle hub costs nothing: no game keeps a timer running on its intro.
        for (const QTimer* timer : page()->m_gamesStack->findChildren<QTimer*>())
            QVERIFY2(!timer->isActive(), qPrintable(timer->parent()->metaObject()->className()));
    }

    void everyWayBackReturnsToIntros_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("way");
        // 0 the back button, 1 a page switch, 2 closing the window, 3 a static opener
        for (int way = 0; way < 4; ++way) {
            QTest::addRow("card 2, way %d", way) << 2 << way;
            QTest::addRow("card 5, way %d", way) << 5 << way;
        }
        QTest::newRow("vision test, back") << 0 << 0;
    }

    void everyWayBackReturnsToIntros()
    {
        QFETCH(int, card);
        QFETCH(int, way);
        FuncWindow* w = window();
        w->show();
        w->findChild<QPushButton*>(QStringLiteral("playCard%1").arg(card))->click();
        QWidget* view = page()->m_gamesStack->currentWidget();
        QCOMPARE(view->objectName(), QStringLiteral("playGame%1").arg(card));
        QVERIFY(!page()->m_gamesBackButton->isHidden());
        QVERIFY(page()->m_gamesTitle->isHidden());
        QVERIFY(page()->m_gamesShareButton->isHidden());
        if (auto* game = qobject_cast<PlayGameView*>(view)) {
            game->showPlayPage();
            QCOMPARE(viewPage(game), 1);
        }

        const std::function<void()> ways[] = {
            [this] { page()->m_gamesBackButton->click(); },
            [w] { w->switchFeature(2); },
            [w] { w->close(); },
            [w] { FuncWindow::openFavorites(nullptr); },
        };
        ways[way]();
        QVERIFY(onGrid());
        for (PlayGameView* game : qAsConst(page()->m_playGameViews))
            QCOMPARE(viewPage(game), 0);
    }

    void posterRows_data()
    {
        QTest::addColumn<Record>("record");
        QTest::addColumn<QString>("bigValue");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("nothing played") << Record([](Core::ConfigManager*) {}) << "0 / 8" << 2 << "舒尔特方格"
                                        << "还没玩过";
        QTest::newRow("schulte 7x7 only") << Record([](Core::ConfigManager* c) { c->setSchulteBestMs(7, 12345); })
                                          << "1 / 8" << 2 << "舒尔特 7×7" << "12.3 秒";
        QTest::newRow("smallest grid first") << Record([](Core::ConfigManager* c) {
            c->setSchulteBestMs(8, 30000);
            c->setSchulteBestMs(6, 9960);
        }) << "1 / 8" << 2 << "舒尔特 6×6" << "10.0 秒";
        QTest::newRow("2048 best of 0 counts")
            << Record([](Core::ConfigManager* c) { c->write(Core::Keys::game2048Best, 0); }) << "1 / 8" << 5
            << "2048 微版"
            << "0 分";
        QTest::newRow("levels, answers and bubbles") << Record([](Core::ConfigManager* c) {
            c->write(Core::Keys::eyeCareBest, 4);
            c->write(Core::Keys::colorBlockBest, 12);
            c->write(Core::Keys::flashDigitBest, 3);
            c->write(Core::Keys::mentalMathBest, 21);
            c->write(Core::Keys::rhythmBest, 880);
            c->write(Core::Keys::bubbleGameBest, 140);
            c->write(Core::Keys::snakeBest, 9);
            c->write(Core::Keys::stickBest, 7);
        }) << "6 / 8" << 7 << "捏泡泡纸" << "140 个";
    }

    void posterRows()
    {
        QFETCH(Record, record);
        QFETCH(QString, bigValue);
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(QString, value);
        record(Core::ConfigManager::instance());
        const PosterSpec spec = GamesPage::gamesPosterSpec();
        QCOMPARE(spec.title, text(Texts::GamesPosterTitle));
        QCOMPARE(spec.bigLabel, text(Texts::GamesPosterBigLabel));
        QCOMPARE(spec.footer, text(Texts::GamesLine));
        QCOMPARE(spec.bigValue, bigValue);
        QCOMPARE(spec.rows.size(), 8);
        QCOMPARE(spec.rows.at(row), qMakePair(label, value));
        if (bigValue == QLatin1String("0 / 8")) {
            for (const auto& entry : spec.rows)
                QCOMPARE(entry.second, text(Texts::PlayNotPlayed));
        }
    }

    void posterLabelsInOrder()
    {
        Core::ConfigManager::instance()->write(Core::Keys::eyeCareBest, 4);
        Core::ConfigManager::instance()->write(Core::Keys::mentalMathBest, 21);
        Rows expected{{"好视力", "第 4 关"},      {"色块辨识", "还没玩过"}, {"舒尔特方格", "还没玩过"},
                      {"看闪烁数字", "还没玩过"}, {"心算快答", "21 题"},    {"2048 微版", "还没玩过"},
                      {"节奏点击", "还没玩过"},   {"捏泡泡纸", "还没玩过"}};
        QCOMPARE(GamesPage::gamesPosterSpec().rows, expected);
    }

    void shareButtonOpensTheDialog()
    {
        page()->m_gamesShareButton->click();
        QCOMPARE(shareDialogs(), 1);
        page()->m_gamesShareButton->click();
        QCOMPARE(shareDialogs(), 2);
    }

    void spikeDumpsThePosterInstead()
    {
        QTemporaryDir out;
        qputenv("MB_EYECARE_SPIKE", "1");
        qputenv("MB_PLAYSHARE_OUT", out.path().toUtf8());
        Core::ConfigManager::instance()->write(Core::Keys::game2048Best, 512);
        page()->m_gamesShareButton->click();
        QCOMPARE(shareDialogs(), 0);
        const QImage dumped(out.filePath(QStringLiteral("playshare_poster_hub.png")));
        QVERIFY(!dumped.isNull());
        const QImage expected =
            paintSharePoster(GamesPage::gamesPosterSpec(), ShareDialog::defaultShareLink(), 480, 720);
        QCOMPARE(dumped.size(), expected.size());
        QCOMPARE(dumped.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }
};

MB_TEST_MAIN(FuncWindowGamesTest)
#include "FuncWindowGamesTest.moc"
