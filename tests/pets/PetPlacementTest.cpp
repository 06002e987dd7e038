#include "core/ConfigManager.h"
#include "pets/PetMotion.h"
#include "pets/PetPlacement.h"
#include "platform/DesktopPresence.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHousehold.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

using Desktop::PetAction;
using Platform::Presence::ForegroundWindow;

// Where a pet window first stands and when it saves its spot, and its hiding behind full-screen
// programs on the sim desktop, on a fake window of slot 0.
class PetPlacementTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakePetView> m_view;
    Test::FakeHousehold m_household;
    std::unique_ptr<Desktop::PetMotion> m_motion;
    std::unique_ptr<Desktop::PetPlacement> m_placement;

    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    int count(const QString& text) const { return m_profile->logText().count(text); }
    QPoint savedSpot() const { return m_household.positions.value(0, QPoint(-1, -1)); }
    void build()
    {
        m_placement = std::make_unique<Desktop::PetPlacement>(*m_view, m_household, *m_motion, nullptr);
    }

private slots:
    void init()
    {
        m_household = Test::FakeHousehold();
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
        m_view = std::make_unique<Test::FakePetView>();
        m_motion = std::make_unique<Desktop::PetMotion>(*m_view, false, nullptr);
        build();
    }
    void cleanup()
    {
        Platform::Presence::simSetForegroundWindow(nullptr);
        m_placement.reset();
        m_motion.reset();
        m_view.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void theFirstShowPlacesTheWindow_data()
    {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<bool>("hinted");
        QTest::addColumn<QString>("expected");
        const QPoint none(-1, -1);
        QTest::newRow("the saved spot") << QPoint(300, 200) << true << "saved";
        QTest::newRow("a saved spot on no screen, the hint") << QPoint(9000, 9000) << true << "hint";
        QTest::newRow("nothing saved, the hint") << none << true << "hint";
        QTest::newRow("nothing saved, no hint: the corner") << none << false << "corner";
        QTest::newRow("the hint over the edge, pulled in") << none << true << "edge";
    }
    void theFirstShowPlacesTheWindow()
    {
        QFETCH(QPoint, saved);
        QFETCH(bool, hinted);
        QFETCH(QString, expected);
        if (saved != QPoint(-1, -1))
            m_household.positions.insert(0, saved);
        const QPoint before = savedSpot();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint hint = expected == QLatin1String("edge") ? QPoint(area.right() - 50, 40) : QPoint(120, 90);
        if (hinted)
            m_placement->setHint(hint);
        QVERIFY(m_placement->firstShowDue());
        m_placement->shown();
        const QWidget& w = m_view->window;
        QPoint spot = QPoint(300, 200);
        if (expected == QLatin1String("hint"))
            spot = hint;
        else if (expected == QLatin1String("corner"))
            spot = QPoint(area.right() - w.width(), area.bottom() - w.height());
        else if (expected == QLatin1String("edge"))
            spot = QPoint(area.right() + 1 - w.width(), 40);
        QCOMPARE(w.pos(), spot);
        // Later shows keep the place the window has, and the first placement stays unsaved.
        m_view->window.move(10, 20);
        QVERIFY(!m_placement->firstShowDue());
        m_placement->shown();
        QCOMPARE(w.pos(), QPoint(10, 20));
        m_placement->savePending();
        QCOMPARE(savedSpot(), before);
    }

    void aSpotIsSavedOnceTheMoveIsOver_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<bool>("wand");
        QTest::addColumn<bool>("savedAtEnd");
        QTest::newRow("the user's drag, after its delay") << true << true << false << true;
        QTest::newRow("a trip's end") << false << true << false << true;
        QTest::newRow("a trip's end while the wand is out") << false << true << true << false;
        QTest::newRow("a window the hub let go of") << true << false << false << false;
    }
    void aSpotIsSavedOnceTheMoveIsOver()
    {
        QFETCH(bool, byUser);
        QFETCH(bool, holds);
        QFETCH(bool, wand);
        QFETCH(bool, savedAtEnd);
        m_view->holds = holds;
        m_view->art = {PetAction::MoveRunLoop};
        m_view->catWand = wand;
        const QPoint spot(400, 300);
        if (byUser) {
            m_placement->moveByUser(spot);
            QVERIFY(m_placement->saveWaiting());
            QCOMPARE(m_view->window.pos(), spot);
            QCOMPARE(savedSpot(), QPoint(-1, -1));
            QTRY_VERIFY(!m_placement->saveWaiting());
        } else {
            m_view->window.move(spot);
            emit m_motion->moved();
            QVERIFY(!m_placement->saveWaiting());
            emit m_motion->settled();
        }
        QCOMPARE(savedSpot(), savedAtEnd ? spot : QPoint(-1, -1));
        if (!wand)
            return;
        // The chase is over: the outing's end is saved.
        m_view->catWand = false;
        m_placement->saveTripEnd();
        QCOMPARE(savedSpot(), spot);
    }

    // A move waiting for its delay, or one an outing left unsaved, is saved at once at shutdown.
    void pendingSpotsAreSavedAtOnce()
    {
        m_placement->moveByUser(QPoint(50, 60));
        m_placement->savePending();
        QCOMPARE(savedSpot(), QPoint(50, 60));
        QVERIFY(!m_placement->saveWaiting());
        m_view->window.move(70, 80);
        m_placement->savePending();
        QCOMPARE(savedSpot(), QPoint(50, 60));
        emit m_motion->moved();
        m_placement->savePending();
        QCOMPARE(savedSpot(), QPoint(70, 80));
    }

    void hidesBehindAFullscreenProgram_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("away");
        QTest::addColumn<bool>("hides");
        QTest::newRow("full screen in front") << true << false << true;
        QTest::newRow("the setting off") << false << false << false;
        QTest::newRow("out exploring") << true << true << false;
    }
    void hidesBehindAFullscreenProgram()
    {
        QFETCH(bool, setting);
        QFETCH(bool, away);
        QFETCH(bool, hides);
        m_view->window.show();
        m_view->onTrip = away;
        const bool wasVisible = m_view->window.isVisible();
        Core::ConfigManager::instance()->write(Core::Keys::autoHideOnFullscreen, setting);
        ForegroundWindow front;
        front.frame = QGuiApplication::primaryScreen()->geometry();
        front.decorated = false;
        Platform::Presence::simSetForegroundWindow(&front);
        m_placement->fullscreenCheck();
        m_placement->fullscreenCheck();
        QCOMPARE(m_view->fullscreenHidden, hides);
        QCOMPARE(m_view->window.isVisible(), wasVisible && !hides);
        QCOMPARE(count(QStringLiteral("fullscreen: auto-hide")), hides ? 1 : 0);

        // The setting switched off strands no pet it hid, nor does the program going away.
        Core::ConfigManager::instance()->write(Core::Keys::autoHideOnFullscreen, false);
        m_placement->fullscreenCheck();
        QVERIFY(!m_view->fullscreenHidden);
        QCOMPARE(m_view->window.isVisible(), wasVisible);
        QCOMPARE(count(QStringLiteral("fullscreen: restore")), hides ? 1 : 0);
    }
};

MB_TEST_MAIN(PetPlacementTest)
#include "PetPlacementTest.moc"
