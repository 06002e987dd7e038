#include "companion/DailyContentLibrary.h"
#include "core/ConfigManager.h"
#include "pets/PetExplore.h"
#include "pets/PetMotion.h"
#include "pets/PetsTexts.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHousehold.h"
#include "tests/support/FakePetView.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <memory>

using Desktop::PetAction;
using Desktop::PetExplore;
using Desktop::PetMotion;
using State = Desktop::PetExplore::State;

namespace {
const QString Sight = QStringLiteral("河边有只白鹭");

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

// Explore trips on a fake window, the fake clock and fixed draws (the lowest of each range): leaving,
// away, returning with a box, the reward and the day's trips of its own.
class PetExploreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakeRandom> m_random;
    std::unique_ptr<Test::FakePetView> m_view;
    Test::FakeHousehold m_household;
    std::unique_ptr<PetMotion> m_motion;
    std::unique_ptr<PetExplore> m_explore;

    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    PetAction lastPlayed() const { return m_view->played.isEmpty() ? PetAction::None : m_view->played.last().first; }
    static int tripsStored() { return Core::ConfigManager::instance()->read(Core::Keys::exploreTrips.count); }
    void build(bool automatic)
    {
        m_explore = std::make_unique<PetExplore>(*m_view, m_household, *m_motion, automatic, nullptr);
    }
    // Out of the door and away, until the timer brings the pet back.
    void outAndBack()
    {
        QVERIFY(m_explore->start(false));
        QVERIFY(m_explore->actionEnded());
        QCOMPARE(m_explore->state(), State::Away);
        m_explore->onTimer();
    }

private slots:
    void init()
    {
        m_household = Test::FakeHousehold();
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
        m_random = std::make_unique<Test::FakeRandom>();
        DailyContentLibrary::setItemsForTests({DailyContentItem(Sight, QString(), DailyContentLibrary::CatExplore)});
        m_view = std::make_unique<Test::FakePetView>();
        m_view->current = PetAction::IdleBreath;
        m_view->declared = {PetAction::ExploreLeave, PetAction::ExploreReturn, PetAction::ExploreOpen};
        m_view->window.show();
        m_motion = std::make_unique<PetMotion>(*m_view, false, nullptr);
        build(false);
    }
    void cleanup()
    {
        // A box burst still playing on a slow machine would outlive the test.
        Test::deleteTopLevels(QStringLiteral("boxBurst"));
        m_explore.reset();
        m_motion.reset();
        m_view.reset();
        DailyContentLibrary::resetForTests(QString());
        m_random.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void aTripGoesOutAndComesBack_data()
    {
        QTest::addColumn<bool>("returnArt");
        QTest::addColumn<bool>("openArt");
        QTest::newRow("a box and its opening") << true << true;
        QTest::newRow("a box without opening art") << true << false;
        QTest::newRow("no return art: no box") << false << false;
    }
    void aTripGoesOutAndComesBack()
    {
        QFETCH(bool, returnArt);
        QFETCH(bool, openArt);
        m_view->declared = {PetAction::ExploreLeave};
        if (returnArt)
            m_view->declared.append(PetAction::ExploreReturn);
        if (openArt)
            m_view->declared.append(PetAction::ExploreOpen);

        QVERIFY(m_explore->start(false));
        QCOMPARE(m_explore->state(), State::Leaving);
        QCOMPARE(lastPlayed(), PetAction::ExploreLeave);
        QCOMPARE(m_view->notes, QStringList{t(Texts::ExploreLeaving)});
        QCOMPARE(m_explore->stepMs(), 8000);
        QVERIFY(!m_explore->start(true));
        QVERIFY(logged(QStringLiteral("explore: skip (already out)")));

        QVERIFY(m_explore->actionEnded());
        QCOMPARE(m_explore->state(), State::Away);
        QVERIFY(m_explore->out());
        QVERIFY(!m_view->window.isVisible());
        QVERIFY(logged(QStringLiteral("explore: away, back in 240s")));
        QCOMPARE(m_explore->stepMs(), 240000);

        m_explore->onTimer();
        QVERIFY(m_view->window.isVisible());
        QVERIFY(m_view->played.contains({PetAction::ExploreReturn, 0}));
        if (!returnArt) {
            QCOMPARE(m_explore->state(), State::Home);
            QCOMPARE(m_explore->stepMs(), -1);
            QVERIFY(logged(QStringLiteral("explore: reward")));
            QVERIFY(!logged(QStringLiteral("explore: waiting for click")));
            return;
        }
        QCOMPARE(m_explore->state(), State::Returning);
        QVERIFY(m_explore->returning());
        QVERIFY(m_explore->actionEnded());
        QCOMPARE(m_explore->state(), State::BoxWaiting);
        QVERIFY(m_explore->returning());
        QVERIFY(logged(QStringLiteral("explore: waiting for click")));
        QCOMPARE(m_view->notes.last(), t(Texts::ExploreBoxWaiting));
        QCOMPARE(m_explore->stepMs(), 180000);

        QCOMPARE(m_explore->canOpenBox(), openArt);
        m_explore->openBox();
        QCOMPARE(m_explore->state(), State::Home);
        QVERIFY(logged(QStringLiteral("explore: box opened")));
        QCOMPARE(lastPlayed(), openArt ? PetAction::ExploreOpen : PetAction::IdleBreath);
        QCOMPARE(m_explore->openingBox(), openArt);
        QVERIFY(logged(QStringLiteral("explore: reward ") + t(Texts::ExplorePointsGain).arg(5) + QStringLiteral(" / ")
                       + t(Texts::ExploreSightGain)));
        QTRY_COMPARE(m_view->notes.last(), t(Texts::ExploreSawOutside).arg(Sight));
        QCOMPARE(m_view->gains.size(), 1);
        QVERIFY(!m_explore->actionEnded());
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("explores");
        QTest::addColumn<bool>("hotkey");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<bool>("userAsked");
        QTest::addColumn<PetAction>("playing");
        QTest::addColumn<QString>("line");
        const PetAction idle = PetAction::IdleBreath;
        QTest::newRow("explore off") << false << false << false << true << idle << "explore off, skip";
        QTest::newRow("hidden by the hot key")
            << true << true << false << true << idle << "explore: skip (visible=0 autoHidden=0 userHidden=1)";
        QTest::newRow("behind a full-screen program")
            << true << false << true << false << idle << "explore: skip (visible=0 autoHidden=1 userHidden=0)";
        QTest::newRow("busy by itself")
            << true << false << false << false << PetAction::InteractClick << "explore: skip (busy, playing interact_click)";
        QTest::newRow("busy, but the user asked") << true << false << false << true << PetAction::InteractClick << "";
        QTest::newRow("idle, by itself") << true << false << false << false << idle << "";
    }
    void refusals()
    {
        QFETCH(bool, explores);
        QFETCH(bool, hotkey);
        QFETCH(bool, fullscreen);
        QFETCH(bool, userAsked);
        QFETCH(PetAction, playing);
        QFETCH(QString, line);
        m_view->explores = explores;
        m_view->hotkeyHidden = hotkey;
        m_view->fullscreenHidden = fullscreen;
        m_view->window.setVisible(!hotkey && !fullscreen);
        m_view->current = playing;
        QCOMPARE(m_explore->start(userAsked), line.isEmpty());
        if (!line.isEmpty()) {
            QVERIFY2(logged(line), qPrintable(m_profile->logText()));
            QCOMPARE(m_explore->state(), State::Home);
            QVERIFY(m_view->played.isEmpty());
            return;
        }
        QCOMPARE(m_explore->state(), State::Leaving);
        QCOMPARE(m_view->wakes, userAsked ? 1 : 0);
    }

    void theDaysOwnTrips_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<int>("count");
        const int sometimes = int(Core::WalkMode::Sometimes);
        QTest::newRow("the third of the day") << "Date=2026-03-14\nCount=2\n" << sometimes << true << 3;
        QTest::newRow("three made today") << "Date=2026-03-14\nCount=3\n" << sometimes << false << 3;
        QTest::newRow("a new day counts afresh") << "Date=2026-03-13\nCount=3\n" << int(Core::WalkMode::Often) << true << 1;
        QTest::newRow("walk mode off") << "Date=2026-03-14\nCount=0\n" << int(Core::WalkMode::Off) << false << 0;
    }
    void theDaysOwnTrips()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QFETCH(bool, starts);
        QFETCH(int, count);
        m_profile->writeIni(QStringLiteral("[Explore]\n") + stored);
        m_motion->setWalkMode(Core::WalkMode(mode));
        build(true);
        m_explore->onIdleTimer();
        QCOMPARE(m_explore->state(), starts ? State::Leaving : State::Home);
        QCOMPARE(tripsStored(), count);
        QCOMPARE(m_explore->idleTimerActive(), Core::WalkMode(mode) != Core::WalkMode::Off);
        // The day stays text in the file, as it always was.
        const QVariant day = Core::ConfigManager::instance()->stored(Core::Keys::exploreTrips.date);
        QCOMPARE(day.userType(), int(QMetaType::QString));
        QCOMPARE(day.toString(), QStringLiteral("2026-03-14"));
        // A trip the user asks for is not one of the day's own.
        m_explore->returnHome(true);
        QVERIFY(m_explore->start(true));
        QCOMPARE(tripsStored(), count);
    }

    void rewardLines_data()
    {
        QTest::addColumn<bool>("capReached");
        QTest::addColumn<bool>("sights");
        QTest::addColumn<QString>("lines");
        const QString points = t(Texts::ExplorePointsGain).arg(5);
        const QString sight = QStringLiteral(" / ") + t(Texts::ExploreSightGain);
        QTest::newRow("points and a sight") << false << true << points + sight;
        QTest::newRow("cap reached, still a sight") << true << true << t(Texts::ExplorePointsCapped) + sight;
        QTest::newRow("empty library") << false << false << points;
    }
    void rewardLines()
    {
        QFETCH(bool, capReached);
        QFETCH(bool, sights);
        QFETCH(QString, lines);
        if (!sights)
            DailyContentLibrary::setItemsForTests({});
        if (capReached)
            QCOMPARE(Core::ConfigManager::instance()->awardExplorePoints(20), 20);
        const int balance = Core::ConfigManager::instance()->pointsBalance();
        m_explore->reward(0);
        QVERIFY(logged(QStringLiteral("explore: reward ") + lines + QStringLiteral("\r\n")));
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance(), balance + (capReached ? 0 : 5));
        QTRY_COMPARE(m_view->gains.size(), 1);
        QCOMPARE(m_view->gains.first().join(QStringLiteral(" / ")), lines);
    }

    // The box that nobody clicked opens by itself, but only where the user can see it.
    void aHiddenBoxWaitsToBeSeen()
    {
        outAndBack();
        QVERIFY(m_explore->actionEnded());
        m_view->fullscreenHidden = true;
        m_view->window.hide();
        m_explore->onTimer();
        QCOMPARE(m_explore->state(), State::BoxWaiting);
        QCOMPARE(m_explore->stepMs(), 180000);
        m_view->fullscreenHidden = false;
        m_view->window.show();
        m_explore->onTimer();
        QCOMPARE(m_explore->state(), State::Home);
        QVERIFY(logged(QStringLiteral("explore: box opened")));
    }

    // Called back by the user: in sight at once, without a box or a reward.
    void anEarlyReturnBringsNothing()
    {
        QVERIFY(m_explore->start(false));
        QVERIFY(m_explore->actionEnded());
        m_view->hotkeyHidden = true;
        m_explore->returnHome(true);
        QCOMPARE(m_explore->state(), State::Home);
        QVERIFY(m_view->window.isVisible());
        QVERIFY(!m_view->hotkeyHidden);
        QCOMPARE(lastPlayed(), PetAction::IdleBreath);
        QCOMPARE(m_explore->stepMs(), -1);
        QVERIFY(logged(QStringLiteral("explore: returning (early=1)")));
        QVERIFY(!logged(QStringLiteral("explore: reward")));
    }
};

MB_TEST_MAIN(PetExploreTest)
#include "PetExploreTest.moc"
