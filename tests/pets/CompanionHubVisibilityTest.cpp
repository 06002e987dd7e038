#include "pets/CharacterWidget.h"
#include "pets/PetExplore.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetHome.h"
#include "platform/DesktopPresence.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Peer = Test::PetWindowPeer;

// Showing, hiding, lining up and parking every companion of a host window over a settings fixture.
class CompanionHubVisibilityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;

    CompanionHub* hub() { return CompanionHub::instance(); }

    void startDesktop(const QString& slotLines)
    {
        m_profile->writeIni(QStringLiteral("[Slots]\nMigrated=true\n") + slotLines);
        m_host = std::make_unique<MainWindow>();
    }

    QString lastToggleLine() const
    {
        const QString log = m_profile->logText();
        const int at = log.lastIndexOf(QStringLiteral("toggleAllPetsVisible: "));
        return at < 0 ? QString() : log.mid(at, log.indexOf(QLatin1Char('\r'), at) - at);
    }

    static QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        Platform::Presence::simSetWindows({});
    }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        Platform::Presence::simSetWindows({});
        m_profile.reset();
    }

    void withoutCompanionsTheToggleShows()
    {
        hub()->toggleAllPetsVisible();
        QCOMPARE(lastToggleLine(), QStringLiteral("toggleAllPetsVisible: show, n=0 hidden=0 vis=0 obscured=0"));
    }

    void toggleHidesThenShows()
    {
        startDesktop(QStringLiteral("List=0, 2\nSlot_0\\Pet=corgi\nSlot_2\\Pet=cat\n"));
        hub()->toggleAllPetsVisible();
        QCOMPARE(lastToggleLine(), QStringLiteral("toggleAllPetsVisible: hide, n=2 hidden=0 vis=1 obscured=0"
                                                  " [0:vis=1 resurface=0,ref] [1:null] [2:vis=1 resurface=0]"));
        QVERIFY(!hub()->anyPetVisible());
        QVERIFY(m_profile->logText().contains(QStringLiteral("hideAllPets: n=2")));
        hub()->toggleAllPetsVisible();
        QVERIFY(lastToggleLine().startsWith(QStringLiteral("toggleAllPetsVisible: show, n=2 hidden=1 vis=0")));
        QVERIFY(hub()->widgetForSlot(0)->isVisible() && hub()->widgetForSlot(2)->isVisible());
        QCOMPARE(hub()->slotIds(), QList<int>({0, 2}));
        QVERIFY(!hub()->widgetForSlot(1));
    }

    void anExplorerOrACoveringWindowMakesItShow()
    {
        startDesktop(QStringLiteral("List=0, 1\nSlot_0\\Pet=corgi\nSlot_1\\Pet=cat\n"));
        CharacterWidget* explorer = hub()->widgetForSlot(1);
        QVERIFY(explorer->explore().start(true));
        Peer::explore(explorer)->onTimer();
        QVERIFY(Peer::explore(explorer)->out());
        hub()->toggleAllPetsVisible();
        QVERIFY(lastToggleLine().startsWith(QStringLiteral("toggleAllPetsVisible: show, n=2 hidden=1 vis=1 obscured=0")));
        QVERIFY(hub()->widgetForSlot(0)->isVisible());
        QVERIFY(!Peer::explore(explorer)->exploring());

        Platform::Presence::StackedWindow cover;
        cover.id = 99;
        cover.frame = hub()->widgetForSlot(0)->frameGeometry().adjusted(-5, -5, 5, 5);
        cover.above = true;
        Platform::Presence::simSetWindows({cover});
        hub()->toggleAllPetsVisible();
        QVERIFY(lastToggleLine().startsWith(QStringLiteral("toggleAllPetsVisible: show, n=2 hidden=0 vis=1 obscured=1")));
        QVERIFY(hub()->anyPetVisible());
    }

    void repositionLinesUpFromTheCorner()
    {
        startDesktop(QStringLiteral("List=0, 1, 2\nSlot_0\\Pet=corgi\nSlot_1\\Pet=cat\nSlot_2\\Pet=rabbit\n"));
        for (int slot : {0, 1, 2})
            hub()->widgetForSlot(slot)->setFixedSize(100, 100);
        hub()->repositionAll();
        const QRect a = workArea();
        QCOMPARE(hub()->widgetForSlot(0)->pos(), QPoint(a.right() - 100, a.bottom() - 100));
        QCOMPARE(hub()->widgetForSlot(1)->pos(), QPoint(a.right() - 216, a.bottom() - 100));
        QCOMPARE(hub()->widgetForSlot(2)->pos(), QPoint(a.right() - 332, a.bottom() - 100));

        // A row that does not fit starts a new one above, 16 px over the tallest pet below.
        hub()->widgetForSlot(1)->setFixedSize(a.width() - 150, 120);
        hub()->lineUpAtScreenCorner();
        QCOMPARE(hub()->widgetForSlot(1)->pos(), QPoint(a.right() - 116 - (a.width() - 150), a.bottom() - 120));
        QCOMPARE(hub()->widgetForSlot(2)->pos(), QPoint(a.right() - 100, a.bottom() - 16 - 120 - 100));
    }

    void aLonePetMovesToTheCornerStillHidden()
    {
        startDesktop(QStringLiteral("List=0\nSlot_0\\Pet=corgi\n"));
        CharacterWidget* pet = hub()->widgetForSlot(0);
        pet->move(10, 10);
        hub()->hideAllPets();
        hub()->repositionAll();
        const QRect a = workArea();
        QCOMPARE(pet->pos(), QPoint(a.right() - pet->width(), a.bottom() - pet->height()));
        QVERIFY(!pet->isVisible());
    }

    void parkingSkipsASettledCompanion()
    {
        startDesktop(QStringLiteral("List=0, 1\nSlot_0\\Pet=corgi\nSlot_1\\Pet=cat\n[Skin]\nBackground=grey_nest\n"
                                    "Owned=grey_nest\n"));
        CharacterWidget* pet = hub()->widgetForSlot(1);
        Peer::home(pet)->enterHome();
        QVERIFY(pet->home().atHome() && !pet->home().settledAtHome());
        QTRY_VERIFY_WITH_TIMEOUT(pet->home().settledAtHome(), 5000);
        pet->move(5, 5);
        hub()->parkAtCorner(1);
        QCOMPARE(pet->pos(), QPoint(5, 5));

        Peer::home(pet)->leaveHome();
        Peer::home(pet)->enterHome(); // still walking in
        hub()->parkAtCorner(1);
        const QPoint spot = pet->pos();
        QVERIFY(spot != QPoint(5, 5));
        bool saved = false;
        QCOMPARE(hub()->slotPos(1, &saved), spot);
        QVERIFY(saved);
        QVERIFY(m_profile->logText().contains(
            QStringLiteral("slot 1 parked at the corner (%1,%2)").arg(spot.x()).arg(spot.y())));
        hub()->parkAtCorner(4); // no such companion
    }
};

MB_TEST_MAIN(CompanionHubVisibilityTest)
#include "CompanionHubVisibilityTest.moc"
