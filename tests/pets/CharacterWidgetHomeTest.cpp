#include "animation/AnimationController.h"
#include "command/CommandInput.h"
#include "core/ConfigManager.h"
#include "pets/CameraButton.h"
#include "pets/CharacterWidget.h"
#include "pets/PetCommands.h"
#include "pets/PetHome.h"
#include "pets/PetMotion.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/NestWidget.h"
#include "platform/WindowStack.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::NestWidget;
using Peer = Test::PetWindowPeer;

namespace {
const QString OneCorgi = QStringLiteral("[Slots]\nMigrated=true\nList=0\nSlot_0\\Pet=corgi\nSlot_0\\X=400\nSlot_0\\Y=150\n");
const QString CorgiAndCat = QStringLiteral("[Slots]\nMigrated=true\nList=0, 1\nSlot_0\\Pet=corgi\nSlot_0\\X=100\n"
                                           "Slot_0\\Y=150\nSlot_1\\Pet=cat\nSlot_1\\X=450\nSlot_1\\Y=150\n");
const QString WithCactus = QStringLiteral("[Slots]\nMigrated=true\nList=0, 1\nSlot_0\\Pet=corgi\nSlot_0\\X=100\n"
                                          "Slot_0\\Y=150\nSlot_1\\Pet=cactus\nSlot_1\\X=450\nSlot_1\\Y=150\n");
QString room(const QString& id)
{
    return QStringLiteral("[Skin]\nBackground=%1\nOwned=%1\n").arg(id);
}
// Waits for the 650 ms entry; the wait ends as soon as the pet is in.
constexpr int PastEntryMs = 5000;
} // namespace

// The pet's side of the home and the hub's household, on the sim desktop.
class CharacterWidgetHomeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;

    CompanionHub* hub() { return CompanionHub::instance(); }
    Core::ConfigManager* cfg() { return Core::ConfigManager::instance(); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    int count(const QString& text) const { return m_profile->logText().count(text); }
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    CharacterWidget* start(const QString& ini)
    {
        m_profile->writeIni(ini);
        m_host = std::make_unique<MainWindow>();
        return hub()->widgetForSlot(0);
    }

    static quint64 id(QWidget* w) { return quint64(w->winId()); }

    // Goes in at the door and waits until the pet is tucked in.
    static void tuckIn(CharacterWidget* w)
    {
        QVERIFY(w->home().goHome(false));
        QTRY_VERIFY_WITH_TIMEOUT(w->home().settledAtHome(), PastEntryMs);
    }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void noRoomNoNest()
    {
        CharacterWidget* w = start(OneCorgi);
        QVERIFY(!w->home().nest());
        QCOMPARE(w->home().nestWinId(), WId(0));
        QVERIFY(!w->home().goHome(true));
        QVERIFY(w->home().nestRect().isEmpty());
    }

    // The first nest is anchored under the pet and kept there when the pet moves on; folded, the
    // badge sits in the middle of the open square.
    void firstNestAnchorsUnderThePet()
    {
        CharacterWidget* w = start(OneCorgi + room(QStringLiteral("grey_nest")));
        QVERIFY(w->home().nest() && w->home().nest()->isVisible());
        const double feet = w->footLineRatio();
        const QPoint anchor(w->x() + (w->width() - 320) / 2, w->y() + int(w->height() * feet) - int(320 * feet));
        QVERIFY(logged(QStringLiteral("home: anchored at (%1,%2) feetF=%3").arg(anchor.x()).arg(anchor.y()).arg(feet, 0, 'f', 3)));
        bool ok = false;
        QCOMPARE(hub()->homeAnchor(&ok), anchor);
        QVERIFY(ok);
        QCOMPARE(w->home().nestRect(), QRect(anchor + QPoint(112, 112), QSize(96, 96)));
        QCOMPARE(w->home().nest()->pos(), anchor + QPoint(112, 112));
        QVERIFY(w->home().nestWinId() != 0);
        w->move(w->pos() + QPoint(-200, 0));
        QCOMPARE(Peer::home(w)->nestAnchor(), anchor);
        QCOMPARE(count(QStringLiteral("home: anchored")), 1);
    }

    void anchorReading()
    {
        m_profile->writeIni(QStringLiteral("[Skin]\nHomeX=40\n"));
        bool ok = true;
        QCOMPARE(hub()->homeAnchor(&ok), QPoint(0, 0));
        QVERIFY(!ok);
    }

    void anchorOffEveryScreenIsClamped()
    {
        CharacterWidget* w = start(OneCorgi + room(QStringLiteral("grey_nest")) + QStringLiteral("HomeX=-5000\nHomeY=90000\n"));
        const QPoint clamped(area().left(), area().bottom() + 1 - 320);
        QVERIFY(logged(QStringLiteral("home: off-screen, clamped to (%1,%2)").arg(clamped.x()).arg(clamped.y())));
        QCOMPARE(hub()->homeAnchor(), clamped);
        QCOMPARE(w->home().nest()->pos(), clamped + QPoint(112, 112));
    }

    // At the door the pet goes in at once, hides 650 ms later and rests 180 to 600 s; the hot key
    // brings it out again.
    void inAtTheDoorRestAndRecall()
    {
        Test::FakeRandom random;
        random.setHighest(true);
        CharacterWidget* w = start(OneCorgi + room(QStringLiteral("grey_nest")));
        QVERIFY(w->home().goHome(true));
        QVERIFY(logged(QStringLiteral("home: at the door dist=")));
        QVERIFY(logged(QStringLiteral("home: rest 600s")));
        QVERIFY(w->home().atHome() && !w->home().settledAtHome());
        QVERIFY(!hub()->anyPetInHome());
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("home: tucked in (desktop hidden)")), PastEntryMs);
        QVERIFY(!w->isVisible());
        QVERIFY(w->home().nest()->isVisible());
        QVERIFY(hub()->anyPetInHome());
        QVERIFY(logged(QStringLiteral("home occupied")));
        QVERIFY(Peer::home(w)->homeTimerLeftMs() > 590000 && Peer::home(w)->homeTimerLeftMs() <= 600000);
        hub()->summonHome();
        QVERIFY(logged(QStringLiteral("home: summoned, 0 on the way")));

        w->recallToDesktop();
        QVERIFY(!w->home().atHome());
        QVERIFY(w->isVisible());
        QVERIFY(logged(QStringLiteral("home: out")));
        QVERIFY(logged(QStringLiteral("home empty")));
        QVERIFY(Platform::WindowStack::simRequests().contains(QStringLiteral("raise %1").arg(id(w))));

        random.setHighest(false);
        tuckIn(w);
        QVERIFY(logged(QStringLiteral("home: rest 180s")));
    }

    // The motion's walk home hands the pet to its home at the door; how near is near enough is
    // PetHomeTest's.
    void theWalkHomeEndsInTheNest()
    {
        CharacterWidget* w = start(OneCorgi + room(QStringLiteral("grey_nest")));
        const QPoint door = Peer::home(w)->doorPoint();
        w->move(door - (w->frameGeometry().center() - w->pos()));
        emit Peer::motion(w)->homeRunEnded(true);
        QVERIFY(w->home().atHome());
        QVERIFY(logged(QStringLiteral("home: arrived dist=0")));
    }

    // While the user types into the command box the home timer passes the pet by; once the box is
    // gone the same timer sends it home.
    void anOpenCommandBoxKeepsThePetOut()
    {
        CharacterWidget* w =
            start(OneCorgi + room(QStringLiteral("grey_nest")) + QStringLiteral("[Character]\nHomeMode=1\n"));
        w->move(w->pos() + QPoint(-300, 0));
        w->commands().showCommandInput();
        Peer::home(w)->onHomeTimer();
        QVERIFY(!w->home().atHome() && !w->motion().isRunning());
        QVERIFY(!logged(QStringLiteral("home: going home")));
        QVERIFY(Peer::commands(w)->commandInput()->isVisible());
        QVERIFY(Peer::home(w)->homeTimerLeftMs() >= 0);

        Peer::commands(w)->commandInput()->hide();
        Peer::home(w)->onHomeTimer();
        QVERIFY(logged(QStringLiteral("home: going home")));
    }

    void homeModeOffNeverGoesAlone()
    {
        CharacterWidget* w = start(OneCorgi + room(QStringLiteral("grey_nest")) + QStringLiteral("[Character]\nHomeMode=0\n"));
        w->move(w->pos() + QPoint(-300, 0));
        Peer::home(w)->onHomeTimer();
        QVERIFY(!w->home().atHome());
        QVERIFY(!w->motion().isRunning());
        QVERIFY(!logged(QStringLiteral("home: going home")));
        // A coarse timer fires within 5 % of its interval.
        const int left = Peer::home(w)->homeTimerLeftMs();
        QVERIFY2(left >= 57000 && left <= 63000, qPrintable(QString::number(left)));
    }

    // The user's hidden home keeps every nest hidden, and a pet inside stays out of sight in the
    // show-all toggle; a plant inside stays there when the pets are recalled.
    void hiddenHomeAndPlantsStayInside()
    {
        CharacterWidget* w = start(WithCactus + room(QStringLiteral("hillside_cottage_1")));
        CharacterWidget* plant = hub()->widgetForSlot(1);
        QVERIFY(plant->isPlant());
        plant->home().movePlantInside();
        QVERIFY(plant->home().atHome() && !plant->isVisible());
        QVERIFY(logged(QStringLiteral("plant: moved inside")));
        QCOMPARE(cfg()->stored(Core::Keys::slotValue.at(1, QStringLiteral("InHome"))).toBool(), true);
        tuckIn(w);

        hub()->showAllPets();
        QVERIFY(w->isVisible() && !w->home().atHome());
        QVERIFY(plant->home().atHome() && !plant->isVisible());
        QVERIFY(plant->home().nest()->isVisible());

        tuckIn(w);
        Core::ConfigManager::instance()->write(Core::Keys::homeSkinHidden, true);
        hub()->syncAllNests();
        QVERIFY(!w->home().nest()->isVisible());
        QVERIFY(!plant->home().nest()->isVisible());
        QVERIFY(w->staysHidden());
        QVERIFY(!plant->staysHidden());

        // The home menu lists who is settled inside; its entry brings that one out afterwards.
        std::unique_ptr<QMenu> menu(hub()->buildHomeMenu());
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0]->text(), QStringLiteral("屋里"));
        QVERIFY(!actions[0]->isEnabled());
        QVERIFY(actions[1]->isSeparator());
        QCOMPARE(actions[3]->text(), hub()->slotDisplayName(1) + QStringLiteral(" 出来"));
        actions[3]->trigger();
        QVERIFY(plant->home().atHome());
        QTRY_VERIFY(!plant->home().atHome());
        QVERIFY(logged(QStringLiteral("plant: moved outside")));
        QCOMPARE(cfg()->stored(Core::Keys::slotValue.at(1, QStringLiteral("InHome"))).toBool(), false);
    }

    // A plant moved inside is inside again at the next start; a room without a yard has no place for
    // it, so it stands at the corner.
    void aPlantInsideStaysInside_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("inside");
        QTest::newRow("room with a yard") << "hillside_cottage_1" << true;
        QTest::newRow("room without") << "grey_nest" << false;
    }
    void aPlantInsideStaysInside()
    {
        QFETCH(QString, skin);
        QFETCH(bool, inside);
        start(WithCactus + QStringLiteral("Slot_1\\InHome=true\n") + room(skin));
        CharacterWidget* plant = hub()->widgetForSlot(1);
        QVERIFY(plant->isPlant());
        QCOMPARE(plant->home().atHome(), inside);
        QCOMPARE(plant->isVisible(), !inside);
        QCOMPARE(logged(QStringLiteral("plant: moved inside")), inside);
        QCOMPARE(logged(QStringLiteral("slot 1 parked at the corner")), !inside);
    }

    void homeMenuLeavesOutPetsStillWalkingIn()
    {
        CharacterWidget* w = start(OneCorgi + room(QStringLiteral("grey_nest")));
        QVERIFY(w->home().goHome(false));
        std::unique_ptr<QMenu> menu(hub()->buildHomeMenu());
        QCOMPARE(menu->actions().size(), 2);
    }

    // Expanding needs a yard; asking for the state the nest has logs nothing. The folded badge sits
    // in the middle of the open square.
    void expandingAndFolding()
    {
        CharacterWidget* w = start(OneCorgi + room(QStringLiteral("grey_nest")));
        const QString ignored = QStringLiteral("expand ignored: this room has no yard (the nest stays folded)");
        hub()->setNestExpanded(true);
        QVERIFY(logged(ignored));
        QVERIFY(!w->home().nest()->isExpanded());
        hub()->setNestExpanded(false);
        QCOMPARE(count(QStringLiteral("home collapsed")), 0);

        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->addOwnedSkin(QStringLiteral("hillside_cottage_1"));
        config->setSkinBackground(QStringLiteral("hillside_cottage_1"));
        const QPoint anchor = hub()->homeAnchor();
        QCOMPARE(w->home().nest()->pos(), anchor + QPoint(112, 112));
        hub()->setNestExpanded(true);
        QVERIFY(logged(QStringLiteral("home expanded")));
        QCOMPARE(w->home().nest()->geometry(), QRect(anchor, QSize(320, 320)));
        QCOMPARE(w->home().nestRect(), w->home().nest()->geometry());
        hub()->foldNest();
        QCOMPARE(w->home().nest()->geometry(), QRect(anchor + QPoint(112, 112), QSize(96, 96)));
        QCOMPARE(count(ignored), 1);
    }

    // A pet inside a room with a yard comes out and is parked when the new room has none.
    void roomWithoutYardSendsThePetOut()
    {
        CharacterWidget* w = start(OneCorgi + room(QStringLiteral("hillside_cottage_1")));
        tuckIn(w);
        QPointer<NestWidget> before = w->home().nest();
        Core::ConfigManager::instance()->setSkinBackground(QStringLiteral("grey_nest"));
        QVERIFY(!w->home().atHome() && w->isVisible());
        QVERIFY(logged(QStringLiteral("slot 0 parked at the corner (%1,%2)").arg(w->x()).arg(w->y())));
        QVERIFY(!before);
        QVERIFY(w->home().nest() && w->home().nest()->isVisible() && !w->home().nest()->isExpanded());
    }

    // The scene shows who is settled inside, rebuilt only when a signature changes, with a
    // dragged place saved and pushed to every nest.
    void homeSceneAndPositions()
    {
        CharacterWidget* w = start(CorgiAndCat + room(QStringLiteral("hillside_cottage_1")));
        CharacterWidget* cat = hub()->widgetForSlot(1);
        QVERIFY(hub()->homeScene().isEmpty());
        QVERIFY(!logged(QStringLiteral("home scene:")));
        tuckIn(w);
        QCOMPARE(hub()->homeScene().size(), 1);
        QCOMPARE(count(QStringLiteral("home scene: 1/1 frame(s)")), 1);
        hub()->homeFrames();
        QCOMPARE(count(QStringLiteral("home scene: 1/1 frame(s)")), 1);
        QCOMPARE(cat->home().nest()->homeCharacters().size(), 1);

        hub()->assignHomePosition(0, 0.95);
        QVERIFY(logged(QStringLiteral("slot 0 home position 0.9500")));
        QCOMPARE(cfg()->stored(Core::Keys::slotValue.at(0, QStringLiteral("HomeX"))).toDouble(), 0.95);
        QCOMPARE(cat->home().nest()->homeCharacters().first().centerFrac, 0.95);
        QCOMPARE(count(QStringLiteral("home scene: 1/1 frame(s)")), 2);

        w->recallToDesktop();
        QVERIFY(hub()->homeScene().isEmpty());
        QVERIFY(logged(QStringLiteral("home scene: 0/0 frame(s)")));
    }

    // Two characters stand on the cottage's floor line at the yard's base height.
    void cottagePicture()
    {
        CharacterWidget* w = start(CorgiAndCat + room(QStringLiteral("hillside_cottage_1")));
        CharacterWidget* cat = hub()->widgetForSlot(1);
        Peer::home(cat)->enterHomeRest();
        tuckIn(w);
        QTRY_VERIFY_WITH_TIMEOUT(cat->home().settledAtHome(), PastEntryMs);
        hub()->setNestExpanded(true);
        NestWidget* nest = cat->home().nest();
        QCOMPARE(nest->homeCharacters().size(), 2);
        const QImage picture = nest->grab().toImage();
        const QString dir = qEnvironmentVariable("MB_TEST_PICTURES");
        if (!dir.isEmpty())
            picture.save(dir + QStringLiteral("/nest-cottage-pets.png"));
        const QVector<QRect> rects = Desktop::lineUpCharacters(nest->homeCharacters(), 320, 0.13);
        QImage room(320, 320, QImage::Format_ARGB32_Premultiplied);
        room.fill(Qt::transparent);
        QPainter painter(&room);
        Desktop::drawRoomBackground(&painter, room.rect());
        painter.end();
        for (const QRect& r : rects) {
            QCOMPARE(r.height(), 41);
            QCOMPARE(r.bottom() + 1, 211);
            int differing = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                differing += picture.pixel(r.center().x(), y) != room.pixel(r.center().x(), y);
            QVERIFY(differing > 10);
        }
    }

    void restackPutsEveryNestBelowTheLowestPet()
    {
        CharacterWidget* w = start(CorgiAndCat + room(QStringLiteral("grey_nest")));
        CharacterWidget* cat = hub()->widgetForSlot(1);
        QVERIFY(w->home().nest()->isVisible() && cat->home().nest()->isVisible());
        const quint64 n0 = id(w->home().nest()), n1 = id(cat->home().nest());
        Platform::WindowStack::simSetStack({n0, id(w), n1, id(cat), 7});
        hub()->restackWindows();
        const QList<quint64> stack = Platform::WindowStack::simStack();
        QCOMPARE(stack.mid(0, 2), (QList<quint64>{id(w), id(cat)}));
        QCOMPARE(QSet<quint64>(stack.begin() + 2, stack.begin() + 4), (QSet<quint64>{n0, n1}));
        QCOMPARE(stack.last(), quint64(7));

        hub()->hideAllPets();
        QVERIFY(!w->home().nest()->isVisible());
        Platform::WindowStack::simSetStack({n0, id(w), n1, id(cat)});
        hub()->restackWindows();
        QVERIFY(Platform::WindowStack::simRequests().isEmpty());
    }

    // A desktop that restacks on its own (i3 as it takes a window in or focuses another) may put a
    // nest back over its pet: told of the restack, the hub lays it below again; a desktop that keeps
    // undoing that is answered a few times in a row, then once a second.
    void aNestTheDesktopStacksOverItsPetGoesBackBelow()
    {
        Test::FakeClock clock;
        CharacterWidget* w = start(CorgiAndCat + room(QStringLiteral("grey_nest")));
        CharacterWidget* cat = hub()->widgetForSlot(1);
        QVERIFY(w->home().nest()->isVisible() && cat->home().nest()->isVisible());
        const quint64 n0 = id(w->home().nest()), n1 = id(cat->home().nest());
        const QList<quint64> nestOverPet{n0, id(w), id(cat), n1, 7};

        // Another window of ours below a nest (an overlay the desktop keeps in a lower layer) stays.
        QWidget overlay(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        overlay.show();
        Platform::WindowStack::simSetStack({id(w), id(cat), n0, n1, id(&overlay), 7});
        Platform::WindowStack::simRestacked();
        QVERIFY(Platform::WindowStack::simRequests().isEmpty());
        overlay.hide();

        for (int time = 0; time < 4; ++time) {
            Platform::WindowStack::simSetStack(nestOverPet);
            Platform::WindowStack::simRestacked();
            QCOMPARE(Platform::WindowStack::simStack().mid(0, 2), (QList<quint64>{id(w), id(cat)}));
        }
        Platform::WindowStack::simSetStack(nestOverPet);
        clock.advanceMs(500);
        Platform::WindowStack::simRestacked();
        QVERIFY(Platform::WindowStack::simRequests().isEmpty());
        clock.advanceMs(500);
        Platform::WindowStack::simRestacked();
        QCOMPARE(Platform::WindowStack::simStack().mid(0, 2), (QList<quint64>{id(w), id(cat)}));
        QCOMPARE(Platform::WindowStack::simStack().last(), quint64(7));
    }

    void cameraButtonBesideTheNest()
    {
        const QRect a = area();
        const QRect middle(400, 300, 96, 96);
        QCOMPARE(CompanionHub::cameraButtonSpot(middle), QPoint(middle.right() - 15, middle.top() - 23));
        QCOMPARE(CompanionHub::cameraButtonSpot(QRect(a.right() - 95, a.top(), 96, 96)),
                 QPoint(a.right() - 46, a.top()));
        const QRect away(a.right() + 5000, -8000, 96, 96);
        QCOMPARE(CompanionHub::cameraButtonSpot(away), QPoint(away.right() - 15, away.top() - 23));

        hub()->placeCameraButton();
        QVERIFY(logged(QStringLiteral("camera: no nest on screen, skipped")));
        CharacterWidget* w = start(OneCorgi + room(QStringLiteral("grey_nest")));
        hub()->placeCameraButton();
        QVERIFY(hub()->cameraButton() && hub()->cameraButton()->isVisible());
        QCOMPARE(hub()->cameraButton()->pos(), CompanionHub::cameraButtonSpot(w->home().nestRect()));
        QCOMPARE(hub()->cameraButton()->toolTip(), QStringLiteral("给全家福拍张照"));
    }
};

MB_TEST_MAIN(CharacterWidgetHomeTest)
#include "CharacterWidgetHomeTest.moc"
