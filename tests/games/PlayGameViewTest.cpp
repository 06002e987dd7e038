#include "core/ConfigManager.h"
#include "games/PlayGameView.h"
#include "games/RecordBurst.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// The smallest game over the frame: higher is better, the best kept in the object.
class TinyGame : public PlayGameView
{
public:
    TinyGame()
    {
        setTexts(QStringLiteral("小测试"), QStringLiteral("副标题"), QString());
        buildPages();
    }

    using PlayGameView::posterFooter;
    int stored = -1;
    int saves = 0;
    int rounds = 0;

protected:
    QWidget* buildPlayPage() override { return new QWidget; }
    void startRound() override { ++rounds; }
    int loadBest() const override { return stored; }
    void saveBest(int score) override
    {
        stored = score;
        ++saves;
    }
    bool isBetter(int score, int best) const override { return hasNoRecord(best) || score > best; }
    QString bestText(int value) const override { return QStringLiteral("%1 分").arg(value); }
    QString scoreText(int score) const override { return QStringLiteral("得 %1").arg(score); }
};

QString labelText(const QWidget* view, const char* name)
{
    const auto* label = view->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

int page(const QWidget* view)
{
    return view->findChild<QStackedWidget*>(QStringLiteral("playStack"))->currentIndex();
}

// "", "small" or "big": the burst the finished round started.
QString burstAfterRound()
{
    QCoreApplication::processEvents();
    const QList<QWidget*> shown = Test::visibleTopLevels(QStringLiteral("recordBurst"));
    if (shown.isEmpty())
        return QString();
    const auto* burst = dynamic_cast<RecordBurst*>(shown.first());
    return shown.size() == 1 && burst ? (burst->isBig() ? QStringLiteral("big") : QStringLiteral("small"))
                                      : QStringLiteral("several");
}
} // namespace

class PlayGameViewTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("recordBurst"));
        Test::deleteTopLevels(QStringLiteral("playShareDialog"));
        qunsetenv("MB_EYECARE_SPIKE");
        qunsetenv("MB_PLAYSHARE_OUT");
    }

    void finishedRoundIsJudgedRewardedAndShown_data()
    {
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("grantedToday");
        QTest::addColumn<bool>("spike");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<int>("pointsPaid");
        QTest::addColumn<QString>("burst");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("bestLine");

        const QString plus2 = QStringLiteral("新纪录！+2 分");
        const QString capped = QStringLiteral("新纪录！不过今天的积分已经拿满了");
        const QString notBetter = QStringLiteral("没超过最好成绩，这局不加分");
        const QString first = QStringLiteral("第一局就是新纪录，开个好头");
        const QString again = QStringLiteral("又破纪录了，稳");
        const QString plain = QStringLiteral("随手玩一把，下次再战");
        QTest::newRow("first round") << -1 << 0 << false << 5 << plus2 << 5 << 2 << "" << first << "最好成绩：5 分";
        QTest::newRow("beaten by 2") << 5 << 0 << false << 7 << plus2 << 7 << 2 << "big" << again << "最好成绩：7 分";
        QTest::newRow("beaten by 1") << 5 << 0 << false << 6 << plus2 << 6 << 2 << "small" << again << "最好成绩：6 分";
        QTest::newRow("not better") << 5 << 0 << false << 5 << notBetter << 5 << 0 << "" << plain << "最好成绩：5 分";
        QTest::newRow("allowance used up") << 3 << 250 << false << 4 << capped << 4 << 0 << "small" << again
                                           << "最好成绩：4 分";
        QTest::newRow("one point left") << -1 << 249 << false << 1 << plus2 << 1 << 1 << "" << first << "最好成绩：1 分";
        QTest::newRow("eye-care self-test") << -1 << 0 << true << 9 << plus2 << -1 << 0 << "" << first
                                            << "最好成绩：9 分";
    }

    void finishedRoundIsJudgedRewardedAndShown()
    {
        QFETCH(int, best);
        QFETCH(int, grantedToday);
        QFETCH(bool, spike);
        QFETCH(int, score);
        QFETCH(QString, verdict);
        QFETCH(int, storedAfter);
        QFETCH(int, pointsPaid);
        QFETCH(QString, burst);
        QFETCH(QString, footer);
        QFETCH(QString, bestLine);

        if (spike)
            qputenv("MB_EYECARE_SPIKE", "1");
        Test::TestProfile profile;
        Core::ConfigManager* config = Core::ConfigManager::instance();
        if (grantedToday > 0)
            config->awardInteractionPoints(grantedToday);
        const int balance = config->pointsBalance();

        TinyGame game;
        game.stored = best;
        game.showPlayPage();
        QCOMPARE(game.rounds, 1);
        QCOMPARE(page(&game), 1);
        game.finishRound(score);

        QCOMPARE(page(&game), 2);
        QCOMPARE(labelText(&game, "playScore"), QStringLiteral("得 %1").arg(score));
        QCOMPARE(labelText(&game, "playVerdict"), verdict);
        QCOMPARE(labelText(&game, "playResultBest"), bestLine);
        QCOMPARE(game.stored, storedAfter);
        QCOMPARE(game.saves, storedAfter != best ? 1 : 0);
        QCOMPARE(config->pointsBalance() - balance, pointsPaid);
        QCOMPARE(burstAfterRound(), burst);
        QCOMPARE(game.posterFooter(), footer);
        QCOMPARE(game.lastScore(), score);
        QCOMPARE(game.lastBest(), best);
    }

    void probeRoundBeatsTheForcedBestAndIntroShowsTheStoredOne()
    {
        Test::TestProfile profile;
        TinyGame game;
        QCOMPARE(labelText(&game, "playIntroBest"), QStringLiteral("最好成绩：还没玩过"));
        game.stored = 30;
        game.probeFinishRound(12, 5);
        QVERIFY(game.lastBetter());
        QCOMPARE(game.stored, 12);
        QCOMPARE(burstAfterRound(), QStringLiteral("big"));
        game.showIntro();
        QCOMPARE(page(&game), 0);
        QCOMPARE(labelText(&game, "playIntroBest"), QStringLiteral("最好成绩：12 分"));

        // The forced best holds for that one round only.
        game.finishRound(11);
        QVERIFY(!game.lastBetter());
        QCOMPARE(game.lastBest(), 12);
    }

    void photoLeavesTheButtonsOutAndPosterDescribesTheLastRound()
    {
        qputenv("MB_EYECARE_SPIKE", "1");
        Test::TestProfile profile;
        const QString out = profile.root() + QStringLiteral("/out");
        qputenv("MB_PLAYSHARE_OUT", out.toUtf8());
        TinyGame game;
        game.resize(360, 480);
        game.show();
        game.showPlayPage();
        game.finishRound(8);
        auto* actions = game.findChild<QWidget*>(QStringLiteral("playResultActions"));
        QVERIFY(actions->isVisible());

        bool hiddenWhileTaken = false;
        actions->installEventFilter(this);
        m_sawHide = &hiddenWhileTaken;
        game.findChild<QPushButton*>(QStringLiteral("playSnap"))->click();
        m_sawHide = nullptr;
        QVERIFY(hiddenWhileTaken);
        QVERIFY(actions->isVisible());
        QCOMPARE(QDir(out).entryList({QStringLiteral("秀一秀_小测试_*.png")}, QDir::Files).size(), 1);

        game.findChild<QPushButton*>(QStringLiteral("playShare"))->click();
        QVERIFY(QFile::exists(out + QStringLiteral("/playshare_poster_小测试.png")));
        QVERIFY(Test::visibleTopLevels(QStringLiteral("playShareDialog")).isEmpty());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_sawHide && event->type() == QEvent::Hide)
            *m_sawHide = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool* m_sawHide = nullptr;
};

MB_TEST_MAIN(PlayGameViewTest)
#include "PlayGameViewTest.moc"
