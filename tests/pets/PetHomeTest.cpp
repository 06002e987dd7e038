#include "core/Clock.h"
#include "pets/NestWidget.h"
#include "pets/PetHome.h"
#include "pets/PetMotion.h"
#include "pets/PetsTexts.h"
#include "tests/support/FakeHousehold.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

using Desktop::PetAction;
using Desktop::PetHome;

namespace {
const QString Room = QStringLiteral("[Skin]\nBackground=grey_nest\nOwned=grey_nest\n");
} // namespace

// The pet's home beside a fake pet window: when the home timer sends the pet home, what a walk
// home's end and a drop onto the nest do.
class PetHomeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<Test::FakeHousehold> m_household;
    std::unique_ptr<Desktop::PetMotion> m_motion;
    std::unique_ptr<PetHome> m_home;

    // The home of a shown pet on a profile of `ini`; a room in it brings the nest.
    PetHome* makeHome(const QString& ini)
    {
        m_profile->writeIni(ini);
        m_view = std::make_unique<Test::FakePetView>();
        m_household = std::make_unique<Test::FakeHousehold>();
        m_motion = std::make_unique<Desktop::PetMotion>(*m_view, true, nullptr);
        m_home = std::make_unique<PetHome>(*m_view, *m_household, *m_motion, nullptr);
        // As the pet's own: no frame, so the window's centre is the picture's.
        m_view->window.setWindowFlags(Qt::FramelessWindowHint);
        m_view->window.show();
        m_home->syncNest();
        return m_home.get();
    }

    // Puts the fake window's centre at `at`.
    void centreAt(const QPoint& at)
    {
        QWidget& w = m_view->window;
        w.move(at - (w.frameGeometry().center() - w.pos()));
    }

    int count(const QString& text) const { return m_profile->logText().count(text); }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_home.reset();
        m_motion.reset();
        m_household.reset();
        m_view.reset();
        m_profile.reset();
    }

    void homeTimerSendsThePetHome_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("nest");
        QTest::addColumn<bool>("resting");
        QTest::addColumn<QString>("busy");
        QTest::addColumn<bool>("corner");
        QTest::addColumn<bool>("goes");
        QTest::newRow("sometimes") << 1 << true << false << "" << false << true;
        QTest::newRow("often") << 2 << true << false << "" << false << true;
        QTest::newRow("mode off") << 0 << true << false << "" << false << false;
        QTest::newRow("no nest") << 2 << false << false << "" << false << false;
        QTest::newRow("home rest pending") << 2 << true << true << "" << false << false;
        QTest::newRow("food on the ground") << 2 << true << false << "groundfood" << false << false;
        QTest::newRow("cat wand out") << 2 << true << false << "catwand" << false << false;
        QTest::newRow("microphone corner") << 2 << true << false << "" << true << false;
    }

    void homeTimerSendsThePetHome()
    {
        QFETCH(int, mode);
        QFETCH(bool, nest);
        QFETCH(bool, resting);
        QFETCH(QString, busy);
        QFETCH(bool, corner);
        QFETCH(bool, goes);
        PetHome* h = makeHome((nest ? Room : QString()) + QStringLiteral("[Character]\nHomeMode=%1\n").arg(mode));
        QCOMPARE(bool(h->nest()), nest);
        m_view->art = {PetAction::MoveRunLoop};
        centreAt(h->doorPoint() + QPoint(300, 0));
        if (resting)
            m_motion->restAtHomeUntil(Core::Clock::elapsedMs() + 100000);
        const QByteArray reason = busy.toUtf8();
        m_view->busyWith = busy.isEmpty() ? nullptr : reason.constData();
        m_view->corner = corner;
        h->onHomeTimer();
        QCOMPARE(count(QStringLiteral("home: going home")), goes ? 1 : 0);
        QCOMPARE(m_motion->isRunning(), goes);
        // Passed by, the pet is asked again later; without a nest nothing is timed.
        if (!goes)
            QCOMPARE(h->homeTimerLeftMs() >= 0, nest);
        QVERIFY(!h->atHome());
    }

    // Sent home by the user, a sleeping pet wakes to set off; sent by its own home mode, it is not
    // woken for it.
    void aSleeperSentHomeByTheUserWakesFirst_data()
    {
        QTest::addColumn<bool>("sleeping");
        QTest::addColumn<bool>("userAsked");
        QTest::addColumn<bool>("wakes");
        QTest::newRow("asleep, the user asks") << true << true << true;
        QTest::newRow("asleep, its own way home") << true << false << false;
        QTest::newRow("awake, the user asks") << false << true << false;
    }

    void aSleeperSentHomeByTheUserWakesFirst()
    {
        QFETCH(bool, sleeping);
        QFETCH(bool, userAsked);
        QFETCH(bool, wakes);
        PetHome* h = makeHome(Room);
        m_view->art = {PetAction::MoveRunLoop};
        m_view->sleeping = sleeping;
        centreAt(h->doorPoint() + QPoint(300, 0));
        QVERIFY(h->goHome(userAsked));
        QCOMPARE(m_view->wokenToGo, wakes ? 1 : 0);
        QVERIFY(m_motion->isRunning());
    }

    void walkHomeArrivesWithinTwentyFivePixels_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<bool>("art");
        QTest::addColumn<bool>("home");
        QTest::newRow("24 px") << 24 << true << true;
        QTest::newRow("24 px, no look-around art") << 24 << false << true;
        QTest::newRow("25 px") << 25 << true << false;
    }

    void walkHomeArrivesWithinTwentyFivePixels()
    {
        QFETCH(int, dx);
        QFETCH(bool, art);
        QFETCH(bool, home);
        PetHome* h = makeHome(Room);
        if (art)
            m_view->art = {PetAction::IdleLookaround};
        centreAt(h->doorPoint() + QPoint(dx, 0));
        h->walkEnded(true);
        QCOMPARE(h->atHome(), home);
        QCOMPARE(h->entering(), home);
        const Test::FakePetView::Cards arrived{{QString::fromUtf8(Texts::HomeArrived), false, Desktop::PetView::LightCard}};
        QCOMPARE(m_view->cards, home ? arrived : Test::FakePetView::Cards());
        QCOMPARE(m_view->current == PetAction::IdleLookaround, home && art);
        QCOMPARE(count(QStringLiteral("home: rest ")), home ? 1 : 0);
        QVERIFY(h->homeTimerLeftMs() >= 0);
    }

    void dropOntoTheNest_data()
    {
        QTest::addColumn<bool>("nestVisible");
        QTest::addColumn<bool>("atHome");
        QTest::addColumn<bool>("plant");
        QTest::addColumn<bool>("goesIn");
        QTest::newRow("visible nest") << true << false << false << true;
        QTest::newRow("hidden nest") << false << false << false << false;
        QTest::newRow("already at home") << true << true << false << false;
        QTest::newRow("plant") << true << false << true << false;
    }

    void dropOntoTheNest()
    {
        QFETCH(bool, nestVisible);
        QFETCH(bool, atHome);
        QFETCH(bool, plant);
        QFETCH(bool, goesIn);
        PetHome* h = makeHome(Room);
        QVERIFY(h->nest()->isVisible());
        h->nest()->setVisible(nestVisible);
        if (atHome)
            h->enterHome();
        m_view->plant = plant;
        centreAt(h->nest()->frameGeometry().center());
        h->dropped();
        QCOMPARE(count(QStringLiteral("home: dropped onto the nest, going in")), goesIn ? 1 : 0);
        // In by the same door as the menu's: with a rest before the pet comes out again.
        QCOMPARE(count(QStringLiteral("home: rest ")), goesIn ? 1 : 0);
        QCOMPARE(h->atHome(), goesIn || atHome);
    }

    // An anchor by the screen's edge: the open room is pushed inside the work area no further than
    // it must, and folds back onto the badge's place.
    void theOpenNestStaysOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("past");
        QTest::addColumn<QPoint>("push");
        QTest::newRow("inside") << QPoint(-100, -100) << QPoint(0, 0);
        QTest::newRow("past the right and bottom") << QPoint(59, 30) << QPoint(-59, -30);
        QTest::newRow("past the right only") << QPoint(1, -100) << QPoint(-1, 0);
    }

    void theOpenNestStaysOnTheScreen()
    {
        QFETCH(QPoint, past);
        QFETCH(QPoint, push);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const int open = Desktop::NestWidget::openSize();
        const QPoint anchor = area.bottomRight() + QPoint(1, 1) - QPoint(open, open) + past;
        PetHome* h = makeHome(Room);
        m_household->anchor = anchor;
        h->syncNest();
        Desktop::NestWidget* nest = h->nest();
        QVERIFY(nest->isVisible());
        const QRect badge = nest->geometry();
        QVERIFY(area.contains(badge));
        h->setNestExpanded(true);
        QCOMPARE(nest->geometry(), QRect(anchor + push, QSize(open, open)));
        QCOMPARE(h->nestRect(), nest->geometry());
        QVERIFY(area.contains(nest->geometry()));
        h->setNestExpanded(false);
        QCOMPARE(nest->geometry(), badge);
        QCOMPARE(m_household->anchor, std::optional<QPoint>(anchor));
    }
};

MB_TEST_MAIN(PetHomeTest)
#include "PetHomeTest.moc"
