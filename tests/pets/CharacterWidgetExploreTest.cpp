#include "animation/AnimationController.h"
#include "animation/PetRenderer.h"
#include "companion/DailyContentLibrary.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetExplore.h"
#include "pets/PetHome.h"
#include "pets/PetPlacement.h"
#include "pets/PetsTexts.h"
#include "platform/DesktopPresence.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;
using Platform::Presence::ForegroundWindow;

namespace {
enum State { Home, Leaving, Away, Returning, BoxWaiting };
const QByteArray Idle = "\"idle_breath\": {\"row\": 0, \"count\": 2}";
const QByteArray IdleAction = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}";
// Returns with a box but has no art to open it.
const QByteArray RoamerSprites = Idle + ", \"explore_leave\": {\"row\": 1, \"count\": 2}, \"explore_return\": {\"row\": 2, \"count\": 2}";
const QByteArray RoamerActions = IdleAction + ", \"explore_leave\": {\"anim\": \"leave\"}, \"explore_return\": {\"anim\": \"back\"}";
// Leaves, but has no art to come back with.
const QByteArray WandererSprites = Idle + ", \"explore_leave\": {\"row\": 1, \"count\": 2}";
const QByteArray WandererActions = IdleAction + ", \"explore_leave\": {\"anim\": \"leave\"}";
const QString Sight = QStringLiteral("河边有只白鹭");
} // namespace

// Explore trips on the pet window: what its playback, clicks, recall and character folder give the trip.
class CharacterWidgetExploreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakeRandom> m_random;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* pet(const QString& character = QStringLiteral("corgi"), const QString& ini = QString())
    {
        m_profile->writeIni(QStringLiteral("[Slots]\nMigrated=true\nList=0\nSlot_0\\Pet=%1\nSlot_0\\X=300\nSlot_0\\Y=200\n")
                                .arg(character) + ini);
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->widgetForSlot(0);
        // Test characters are not in the roster: the slot starts with the corgi.
        if (w->petId() != character)
            w->loadPet(character);
        w->playAction(PetAction::IdleBreath, 0);
        return w;
    }
    static int state(CharacterWidget* w) { return int(Peer::explore(w)->state()); }
    static PetAction current(CharacterWidget* w) { return w->animation()->currentAction(); }
    // Out and back until the box waits (or, without return art, until the reward).
    static void outAndBack(CharacterWidget* w)
    {
        QVERIFY(w->explore().start(false));
        Peer::explore(w)->onTimer();
        QCOMPARE(state(w), int(Away));
        Peer::explore(w)->onTimer();
    }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    // Frame ticks a frame-tick length apart on the fake clock.
    static constexpr int StepMs = 16;
    void steps(CharacterWidget* w, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_clock->advanceMs(StepMs);
            Peer::frameTick(w);
        }
    }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("roamer"), RoamerSprites, RoamerActions);
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("wanderer"), WandererSprites, WandererActions);
    }
    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
        m_random = std::make_unique<Test::FakeRandom>();
        DailyContentLibrary::setItemsForTests({DailyContentItem(Sight, QString(), DailyContentLibrary::CatExplore)});
    }
    void cleanup()
    {
        Platform::Presence::simSetForegroundWindow(nullptr);
        // A box burst still playing on a slow machine would outlive the test.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("boxBurst"))
                delete window;
        }
        m_host.reset();
        CompanionHub::resetInstance();
        DailyContentLibrary::resetForTests(QString());
        m_random.reset();
        m_clock.reset();
        m_profile.reset();
    }

    // The window hands the trip's actions to it, lets only its return play and opens the box on a click.
    void tripWithABox()
    {
        CharacterWidget* w = pet();
        QVERIFY(w->explore().start(false));
        QCOMPARE(current(w), PetAction::ExploreLeave);
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::ExploreLeaving));

        emit Peer::renderer(w)->frameSequenceEnded(PetAction::ExploreLeave);
        QCOMPARE(state(w), int(Away));
        QVERIFY(!w->isVisible());

        Peer::explore(w)->onTimer();
        QCOMPARE(state(w), int(Returning));
        QVERIFY(w->isVisible());
        QCOMPARE(current(w), PetAction::ExploreReturn);
        w->playAction(PetAction::InteractHello, 0);
        QCOMPARE(current(w), PetAction::ExploreReturn);

        emit Peer::renderer(w)->frameSequenceEnded(PetAction::ExploreReturn);
        QCOMPARE(state(w), int(BoxWaiting));

        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
        QCOMPARE(state(w), int(Home));
        QVERIFY(logged(QStringLiteral("explore: box opened")));
        QCOMPARE(current(w), PetAction::ExploreOpen);
        QVERIFY(Peer::explore(w)->openingBox());
        QTRY_COMPARE_WITH_TIMEOUT(w->bubbleText(), QString::fromUtf8(Texts::ExploreSawOutside).arg(Sight), 3000);
    }

    // However the pet was out of sight, a clip that starts once it is back plays from its first
    // frame for its whole length: the corgi's 14 frames at 10 a second take 1.4 s.
    void aClipAfterTimeOutOfSightPlaysWhole_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("explore trip") << "explore";
        QTest::newRow("nest") << "nest";
        QTest::newRow("full screen") << "fullscreen";
        QTest::newRow("hot key") << "hotkey";
    }
    void aClipAfterTimeOutOfSightPlaysWhole()
    {
        QFETCH(QString, way);
        CharacterWidget* w = pet(QStringLiteral("corgi"), QStringLiteral("[Skin]\nBackground=grey_nest\nOwned=grey_nest\n"));
        ForegroundWindow front;
        front.frame = QGuiApplication::primaryScreen()->geometry();
        front.decorated = false;
        Core::ConfigManager::instance()->write(Core::Keys::autoHideOnFullscreen, true);
        steps(w, 10);
        if (way == QLatin1String("explore")) {
            QVERIFY(w->explore().start(true));
            steps(w, 10);
            Peer::explore(w)->onTimer();
        } else if (way == QLatin1String("nest")) {
            Peer::home(w)->enterHome();
            QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 5000);
        } else if (way == QLatin1String("fullscreen")) {
            Platform::Presence::simSetForegroundWindow(&front);
            Peer::placement(w)->fullscreenCheck();
        } else {
            w->hideForHotkey();
        }
        QVERIFY(!w->isVisible());
        m_clock->advanceMs(way == QLatin1String("explore") ? 1230000 : 60000);

        QSignalSpy ended(Peer::renderer(w), &Desktop::PetRenderer::frameSequenceEnded);
        if (way == QLatin1String("explore")) {
            Peer::explore(w)->onTimer();
        } else {
            if (way == QLatin1String("nest")) {
                Peer::home(w)->leaveHome();
            } else if (way == QLatin1String("fullscreen")) {
                Platform::Presence::simSetForegroundWindow(nullptr);
                Peer::placement(w)->fullscreenCheck();
            } else {
                CompanionHub::instance()->showAllPets();
            }
            w->playAction(PetAction::ExploreReturn, 0);
        }
        QVERIFY(w->isVisible());
        QCOMPARE(current(w), PetAction::ExploreReturn);
        int played = 0;
        while (ended.isEmpty() && played < 5000) {
            if (way == QLatin1String("explore"))
                QCOMPARE(state(w), int(Returning));
            steps(w, 1);
            played += StepMs;
        }
        QVERIFY2(played >= 1400 && played < 1400 + 2 * 125, qPrintable(QString::number(played)));
        if (way == QLatin1String("explore"))
            QCOMPARE(state(w), int(BoxWaiting));
    }

    // A clip cut short by hiding goes on where it was left when the pet is back, however long after.
    void aClipHiddenMidwayGoesOnWhereItWasLeft()
    {
        CharacterWidget* w = pet();
        w->playAction(PetAction::ExploreReturn, 0);
        steps(w, 20);
        const int left = Peer::renderer(w)->frameIndex();
        QVERIFY(left > 0);
        w->hideForHotkey();
        m_clock->advanceMs(60000);
        CompanionHub::instance()->showAllPets();
        steps(w, 1);
        QCOMPARE(current(w), PetAction::ExploreReturn);
        QCOMPARE(Peer::renderer(w)->frameIndex(), left);
    }

    // The trip takes the pet out of sight: a full-screen program in front does not hide it as well.
    void aPetLeavingOnATripIsNotHiddenForAFullScreenProgram()
    {
        CharacterWidget* w = pet();
        Core::ConfigManager::instance()->write(Core::Keys::autoHideOnFullscreen, true);
        ForegroundWindow front;
        front.frame = QGuiApplication::primaryScreen()->geometry();
        front.decorated = false;
        Platform::Presence::simSetForegroundWindow(&front);
        QVERIFY(w->explore().start(false));
        QCOMPARE(state(w), int(Leaving));
        Peer::placement(w)->fullscreenCheck();
        QVERIFY(w->isVisible());
    }

    void hotKeyCallsBackWithoutReward()
    {
        CharacterWidget* w = pet();
        QVERIFY(w->explore().start(false));
        Peer::explore(w)->onTimer();
        w->hideForHotkey();
        CompanionHub::instance()->showAllPets();
        QVERIFY(logged(QStringLiteral("hotkey: recall from explore")));
        QVERIFY(logged(QStringLiteral("explore: returning (early=1)")));
        QCOMPARE(state(w), int(Home));
        QVERIFY(w->isVisible());
        QVERIFY(!w->staysHidden());
        QCOMPARE(current(w), PetAction::IdleBreath);
        QVERIFY(!logged(QStringLiteral("explore: reward")));
    }

    void noReturnArtRewardsWithoutBox()
    {
        CharacterWidget* w = pet(QStringLiteral("wanderer"));
        outAndBack(w);
        QCOMPARE(state(w), int(Home));
        QCOMPARE(Peer::explore(w)->stepMs(), -1);
        QVERIFY(logged(QStringLiteral("explore: reward")));
        QVERIFY(!logged(QStringLiteral("explore: waiting for click")));
    }

    void noOpenArtOpensAtOnce()
    {
        CharacterWidget* w = pet(QStringLiteral("roamer"));
        outAndBack(w);
        emit Peer::renderer(w)->frameSequenceEnded(PetAction::ExploreReturn);
        QCOMPARE(state(w), int(BoxWaiting));
        QVERIFY(!w->explore().canOpenBox());
        w->explore().openBox();
        QCOMPARE(state(w), int(Home));
        QCOMPARE(current(w), PetAction::IdleBreath);
        QVERIFY(!Peer::explore(w)->openingBox());
        QVERIFY(logged(QStringLiteral("explore: reward")));
    }

    void refusals()
    {
        CharacterWidget* w = pet(QStringLiteral("cactus"));
        QVERIFY(!w->explore().start(true));
        QVERIFY(logged(QStringLiteral("explore off, skip")));
        w->loadPet(QStringLiteral("corgi"));
        w->playAction(PetAction::InteractClick, 0);
        QVERIFY(!w->explore().start(false));
        QVERIFY(logged(QStringLiteral("explore: skip (busy, playing interact_click)")));
        w->hideForHotkey();
        QVERIFY(!w->explore().start(true));
        QVERIFY(logged(QStringLiteral("explore: skip (visible=0 autoHidden=0 userHidden=1)")));
    }
};

MB_TEST_MAIN(CharacterWidgetExploreTest)
#include "CharacterWidgetExploreTest.moc"
