#include "content/AssetManager.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetHotSwap.h"
#include "pets/PetMotion.h"
#include "pets/PetPlacement.h"
#include "pets/PetToys.h"
#include "pets/PetsTexts.h"
#include "platform/DesktopPresence.h"
#include "platform/PetWindowFlags.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Platform::Presence::ForegroundWindow;
using Peer = Test::PetWindowPeer;

namespace {
QString slotAt(int x, int y)
{
    return QStringLiteral("[Slots]\nMigrated=true\nList=0\nSlot_0\\Pet=corgi\nSlot_0\\X=%1\nSlot_0\\Y=%2\n").arg(x).arg(y);
}
const QString TwoSlots = QStringLiteral("[Slots]\nMigrated=true\nList=0, 1\nSlot_0\\Pet=corgi\nSlot_0\\X=100\n"
                                        "Slot_0\\Y=150\nSlot_1\\Pet=cat\nSlot_1\\X=450\nSlot_1\\Y=150\n");
QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
} // namespace

// Where a pet window first stands and what it saves, hiding behind full-screen programs on the
// sim desktop, and silent updates of its character.
class CharacterWidgetPlacementTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CompanionHub* hub() { return CompanionHub::instance(); }
    CharacterWidget* start(const QString& ini)
    {
        m_profile->writeIni(ini);
        m_host = std::make_unique<MainWindow>();
        return hub()->widgetForSlot(0);
    }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    int count(const QString& text) const { return m_profile->logText().count(text); }
    static void foreground(const QRect& frame, bool decorated = false)
    {
        ForegroundWindow w;
        w.frame = frame;
        w.decorated = decorated;
        Platform::Presence::simSetForegroundWindow(&w);
    }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup()
    {
        Platform::Presence::simSetForegroundWindow(nullptr);
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void savedSpotAtTheFirstShowOnly()
    {
        CharacterWidget* w = start(slotAt(300, 200));
        QVERIFY(w->isVisible());
        QCOMPARE(w->pos(), QPoint(300, 200));
        w->move(120, 90);
        w->hide();
        w->show();
        QCOMPARE(w->pos(), QPoint(120, 90));
        QVERIFY(logged(QStringLiteral("showEvent firstShow=0")));
    }

    // A window manager taking the window in may report another place (a frame's corner, the client's
    // spot inside a frame, a corner it would have chosen): after every show the pet stands where it
    // was put, and the desktop is asked to hold it there; a move made before the window shows counts.
    void standsWhereItWasPutOnceShown()
    {
        CharacterWidget* w = start(slotAt(300, 200));
        QTRY_VERIFY(w->windowHandle()->isExposed());
        QCOMPARE(w->pos(), QPoint(300, 200));
        for (const QPoint& reported : {QPoint(302, 218), QPoint(0, 0)}) {
            w->hide();
            Platform::simSetDesktopPosition(w, reported);
            w->show();
            QTRY_VERIFY(w->windowHandle()->isExposed());
            QTRY_VERIFY(logged(QStringLiteral("the desktop has it at %1,%2").arg(reported.x()).arg(reported.y())));
            QCOMPARE(w->pos(), QPoint(300, 200));
        }
        const int asked = count(QStringLiteral("the desktop has it at"));
        w->hide();
        w->show();
        QTRY_VERIFY(w->windowHandle()->isExposed());
        QCOMPARE(count(QStringLiteral("the desktop has it at")), asked);

        w->hide();
        Platform::simSetDesktopPosition(w, QPoint(0, 0));
        w->show();
        w->moveByUser(QPoint(150, 100));
        QTRY_VERIFY(w->windowHandle()->isExposed());
        QTRY_COMPARE(count(QStringLiteral("the desktop has it at")), asked + 1);
        QCOMPARE(w->pos(), QPoint(150, 100));
    }

    void savedSpotOnNoScreenGivesTheCorner()
    {
        m_profile->writeIni(slotAt(9000, 9000));
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = hub()->widgetForSlot(0);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(w->pos(), QPoint(area.right() - w->width(), area.bottom() - w->height()));
    }

    // A window the hub has let go of cannot overwrite the spot of the companion now in its slot.
    void removedWindowLeavesTheNewSpotAlone()
    {
        start(TwoSlots);
        QPointer<CharacterWidget> old = hub()->widgetForSlot(1);
        QVERIFY(hub()->removeSlot(1));
        old->moveByUser(QPoint(20, 20));
        QCOMPARE(hub()->addSlot(1, QStringLiteral("cat")), 1);
        CharacterWidget* fresh = hub()->widgetForSlot(1);
        QVERIFY(fresh != old);
        fresh->moveByUser(QPoint(400, 300));
        fresh->savePendingPosition();
        bool ok = false;
        QCOMPARE(hub()->slotPos(1, &ok), QPoint(400, 300));
        QTRY_VERIFY(!old);
        QCOMPARE(hub()->slotPos(1, &ok), QPoint(400, 300));
    }

    // A cat-wand chase is one outing: its stops stay unsaved, the spot it ends at is kept.
    void aCatWandChaseIsSavedWhereItEnds()
    {
        CharacterWidget* w = start(slotAt(300, 200));
        Peer::toys(w)->startCatWand();
        QVERIFY(Peer::toys(w)->catWandActive());
        w->move(400, 300);
        emit Peer::motion(w)->moved();
        emit Peer::motion(w)->settled();
        bool ok = false;
        QCOMPARE(hub()->slotPos(0, &ok), QPoint(300, 200));
        Peer::toys(w)->stopCatWand("test");
        QCOMPARE(hub()->slotPos(0, &ok), QPoint(400, 300));
    }

    void fullscreenRule_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("decorated");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("state");
        QTest::addColumn<bool>("fullscreen");
        const QRect m(0, 0, 800, 600);
        QTest::newRow("captionless, the whole monitor") << m << false << 0 << false << true;
        QTest::newRow("captionless, beyond the monitor") << m.adjusted(-4, -4, 4, 4) << false << 0 << false << true;
        // A tiling desktop fills the work area with every window, within a border and a bar.
        QTest::newRow("tiled in the work area") << m.adjusted(2, 18, -4, -24) << false << 0 << false << false;
        QTest::newRow("1 px short on the left") << m.adjusted(1, 0, 0, 0) << false << 0 << false << false;
        QTest::newRow("1 px short at the bottom") << m.adjusted(0, 0, 0, -1) << false << 0 << false << false;
        QTest::newRow("decorated and covering") << m << true << 0 << false << false;
        QTest::newRow("full-screen state, any size") << QRect(10, 10, 100, 100) << true << 0 << true << true;
        QTest::newRow("the desktop's own window") << m << false << int(ForegroundWindow::Desktop) << true << false;
        QTest::newRow("a dock") << m << false << int(ForegroundWindow::Dock) << false << false;
    }

    void fullscreenRule()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, decorated);
        QFETCH(int, type);
        QFETCH(bool, state);
        QFETCH(bool, fullscreen);
        ForegroundWindow w;
        w.frame = frame;
        w.decorated = decorated;
        w.type = ForegroundWindow::Type(type);
        w.fullscreenState = state;
        QCOMPARE(Platform::Presence::coversMonitor(w, QRect(0, 0, 800, 600)), fullscreen);
    }

    void hidesBehindAFullscreenProgramAndComesBack()
    {
        CharacterWidget* w = start(slotAt(300, 200));
        Core::ConfigManager::instance()->write(Core::Keys::autoHideOnFullscreen, true);
        foreground(screen().adjusted(2, 18, -4, -24));
        Peer::placement(w)->fullscreenCheck();
        QVERIFY(w->isVisible());
        foreground(screen(), true);
        Peer::placement(w)->fullscreenCheck();
        QVERIFY(w->isVisible());
        QVERIFY(!logged(QStringLiteral("fullscreen: auto-hide")));

        foreground(screen());
        Peer::placement(w)->fullscreenCheck();
        QVERIFY(!w->isVisible());
        Peer::placement(w)->fullscreenCheck();
        QCOMPARE(count(QStringLiteral("fullscreen: auto-hide")), 1);
        QVERIFY(w->staysHidden());

        // The same program leaving full screen for a tile of the work area.
        foreground(screen().adjusted(2, 18, -4, -24));
        Peer::placement(w)->fullscreenCheck();
        QVERIFY(logged(QStringLiteral("fullscreen: restore")));
        QVERIFY(w->isVisible());
    }

    // Switching the setting off does not strand a pet it hid.
    void settingOffRestoresAtTheNextTick()
    {
        CharacterWidget* w = start(slotAt(300, 200));
        Core::ConfigManager::instance()->write(Core::Keys::autoHideOnFullscreen, true);
        foreground(screen());
        Peer::placement(w)->fullscreenCheck();
        QVERIFY(!w->isVisible());
        Core::ConfigManager::instance()->write(Core::Keys::autoHideOnFullscreen, false);
        Peer::placement(w)->fullscreenCheck();
        QVERIFY(w->isVisible());
        QVERIFY(!w->staysHidden());
        QCOMPARE(count(QStringLiteral("fullscreen: restore")), 1);
    }

    void silentUpdateWaitsUntilThePetIsFree()
    {
        CharacterWidget* w = start(slotAt(300, 200));
        // The ball's play is one of the things the loaded character is busy with.
        Peer::toys(w)->startSelfPlayBall(true);
        QVERIFY(Peer::toys(w)->selfPlaying());
        emit Core::AssetManager::instance()->silentUpdateReady(QStringLiteral("corgi"), QStringLiteral("1.2"));
        QTRY_COMPARE(Peer::hotSwap(w)->retryMs(), 3000);
        QVERIFY(!logged(QStringLiteral("hot swap")));
        Peer::toys(w)->selfPlayEnded();
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("hot swap corgi -> v1.2")), 5000);
        QVERIFY(!Peer::hotSwap(w)->pending());
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PetHotSwapped));
    }

    // The update replaced the package's pictures: the swapped pet shows the new ones, not the
    // pictures decoded before.
    void silentUpdateShowsTheNewPictures()
    {
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("repainted"), "\"idle_breath\": {\"row\": 0, \"count\": 2}",
                                   "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}");
        CharacterWidget* w = start(slotAt(300, 200));
        w->loadPet(QStringLiteral("repainted"));
        const auto centre = [w] {
            const QImage photo = w->checkInPhoto();
            return QColor(photo.pixel(photo.width() / 2, photo.height() / 2));
        };
        QCOMPARE(centre().blue(), 200);
        QImage sheet(QStringLiteral("resources/pets/repainted/sheet.png"));
        QVERIFY(!sheet.isNull());
        QPainter p(&sheet);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(sheet.rect(), QColor(230, 20, 20));
        p.end();
        QVERIFY(sheet.save(QStringLiteral("resources/pets/repainted/sheet.png")));
        emit Core::AssetManager::instance()->silentUpdateReady(QStringLiteral("repainted"), QStringLiteral("2"));
        QTRY_VERIFY(logged(QStringLiteral("hot swap repainted -> v2")));
        QCOMPARE(centre().red(), 230);
    }

    void silentUpdateOfAnotherCharacterOrAfterASwitch()
    {
        CharacterWidget* w = start(slotAt(300, 200));
        emit Core::AssetManager::instance()->silentUpdateReady(QStringLiteral("cat"), QStringLiteral("2.0"));
        QVERIFY(!Peer::hotSwap(w)->pending());
        emit Core::AssetManager::instance()->silentUpdateReady(QStringLiteral("corgi"), QStringLiteral("2.0"));
        w->loadPet(QStringLiteral("cat"));
        QTRY_VERIFY(!Peer::hotSwap(w)->pending());
        QVERIFY(!logged(QStringLiteral("hot swap")));
    }
};

MB_TEST_MAIN(CharacterWidgetPlacementTest)
#include "CharacterWidgetPlacementTest.moc"
