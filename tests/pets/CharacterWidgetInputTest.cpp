#include "animation/AnimationController.h"
#include "announce/AnnounceCard.h"
#include "command/BrightnessOverlay.h"
#include "command/CommandInput.h"
#include "command/RulerOverlay.h"
#include "core/ConfigManager.h"
#include "effects/FoodDropOverlay.h"
#include "pets/CameraButton.h"
#include "pets/CharacterWidget.h"
#include "pets/PetCommands.h"
#include "pets/PetExplore.h"
#include "pets/CompanionHub.h"
#include "pets/NestWidget.h"
#include "pets/MainWindow.h"
#include "pets/PetGroundFood.h"
#include "pets/PetHome.h"
#include "pets/PetToys.h"
#include "platform/DesktopPresence.h"
#include "platform/GlobalHotkeys.h"
#include "platform/WindowFocus.h"
#include "platform/Microphone.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"
#include "ui/BubbleLook.h"
#include "ui/Toast.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Platform::Presence::StackedWindow;
using Peer = Test::PetWindowPeer;

Q_DECLARE_METATYPE(QList<StackedWindow>)

// The pet answering the hand: clicks, drags, drops, keys, moves, and the presence tests.
class CharacterWidgetInputTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* desktopPet()
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* pet = CompanionHub::instance()->primaryWidget();
        pet->loadPet(QStringLiteral("runner"));
        pet->move(300, 300);
        return pet;
    }

    static void send(CharacterWidget* pet, QEvent::Type type, const QPoint& global, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pet->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(pet, &event);
    }

    // Press at `from`, moves through `path`, release at the last point, in global pixels.
    static void gesture(CharacterWidget* pet, const QPoint& from, const QList<QPoint>& path)
    {
        send(pet, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (const QPoint& p : path)
            send(pet, QEvent::MouseMove, p, Qt::LeftButton);
        send(pet, QEvent::MouseButtonRelease, path.isEmpty() ? from : path.last(), Qt::NoButton);
    }

    int count(const QString& text) const { return m_profile->logText().count(text); }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Platform::Focus::keepKeyboardWithTheUser();
        Test::writeCharacterFolder(
            m_workDir.path(), QStringLiteral("runner"),
            "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"idle_sleep\": {\"row\": 1, \"count\": 2},"
            "\"emotion_happy\": {\"row\": 2, \"count\": 2}, \"move_run_loop\": {\"row\": 3, \"count\": 2},"
            "\"interact_click\": {\"row\": 0, \"count\": 2}",
            "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"idle_sleep\": {\"anim\": \"sleep\", \"loop\": true},"
            "\"emotion_happy\": {\"anim\": \"happy\", \"loop\": true}, \"move_run_loop\": {\"anim\": \"run\", \"loop\": true},"
            "\"interact_click\": {\"anim\": \"click\"}");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void theGateToTheSpeakingBudget()
    {
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("mute"), "\"idle_breath\": {\"row\": 0, \"count\": 2}",
                                   "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}",
                                   ", \"capabilities\": {\"speak\": false}");
        {
            CharacterWidget preview;
            QVERIFY(!Peer::tryCast(&preview, QStringLiteral("ambient.happy"), false));
            QVERIFY(!m_profile->logText().contains(QStringLiteral("[Cast]")));
        }
        CharacterWidget* pet = desktopPet();
        pet->loadPet(QStringLiteral("mute"));
        QVERIFY(!Peer::tryCast(pet, QStringLiteral("ambient.happy"), false));
        QCOMPARE(count(QStringLiteral("[Cast] speak off, skip ambient.happy")), 1);
        QVERIFY(Peer::tryCast(pet, QStringLiteral("reminder.user"), true));
        QCOMPARE(count(QStringLiteral("slot=0 key=reminder.user -> ok(important)")), 1);
    }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        Platform::Presence::simSetWindows({});
        Platform::Presence::simSetLeftButtonHeld(false);
        Platform::Microphone::simSetSessions({});
        Platform::Focus::simSetActiveWindow(0);
        m_profile.reset();
    }

    void aSmallMoveIsAClickALargerOneADrag()
    {
        CharacterWidget* pet = desktopPet();
        const QPoint grab = pet->pos() + QPoint(20, 20);
        gesture(pet, grab, {grab + QPoint(3, 2)});
        QCOMPARE(count(QStringLiteral("commandInput shown")), 1);
        QCOMPARE(pet->animation()->currentAction(), PetAction::InteractClick);
        QCOMPARE(pet->pos(), QPoint(300, 300));

        gesture(pet, grab, {grab + QPoint(3, 0), grab + QPoint(6, 0)});
        QCOMPARE(count(QStringLiteral("commandInput shown")), 1);
        QCOMPARE(pet->pos(), QPoint(306, 300));
        QVERIFY(QSettings(m_profile->iniPath(), QSettings::IniFormat).value(QStringLiteral("Slots/Slot_0/X")).toInt() == 306);
    }

    // The window hands a drop to its home; which drops go in is the home's own table.
    void dropOntoTheNestGoesIn()
    {
        CharacterWidget* pet = desktopPet();
        Core::ConfigManager::instance()->addOwnedSkin(QStringLiteral("grey_nest"));
        Core::ConfigManager::instance()->setSkinBackground(QStringLiteral("grey_nest"));
        pet->show();
        pet->move(300, 300);
        Desktop::NestWidget* nest = pet->home().nest();
        QVERIFY(nest && nest->isVisible());
        const QPoint grab = pet->pos() + QPoint(10, 10);
        // The pet's centre lands on the nest's centre.
        const QPoint target = nest->frameGeometry().center() - QPoint(pet->width() / 2, pet->height() / 2) + QPoint(10, 10);
        gesture(pet, grab, {target});
        QCOMPARE(count(QStringLiteral("home: dropped onto the nest, going in")), 1);
        // In by the same door as the menu's: with a rest before the pet comes out again.
        QCOMPARE(count(QStringLiteral("home: rest ")), 1);
        QVERIFY(pet->home().atHome());
        QCOMPARE(QSettings(m_profile->iniPath(), QSettings::IniFormat).value(QStringLiteral("Slots/Slot_0/X")).toInt(),
                 pet->x());
    }

    // The box asks the desktop for the keyboard with the time of the press that opened it, again at
    // a second press of the hot key and at a click on the pet while it is open, and hands the
    // keyboard back to the window that had it when it closes.
    void theCommandBoxAsksForTheKeyboard()
    {
        CharacterWidget* pet = desktopPet();
        int boxKey = -1;
        for (const Platform::Hotkeys::Grab& grab : Platform::Hotkeys::simGrabs()) {
            if (grab.modifiers == (Platform::Hotkeys::Control | Platform::Hotkeys::Alt) && grab.vk == 'C')
                boxKey = grab.id;
        }
        QVERIFY(boxKey >= 0);
        const quint64 other = 4242;
        Platform::Focus::simSetActiveWindow(other);
        QVERIFY(Platform::Hotkeys::simPress(boxKey));
        CommandInput* box = Peer::commands(pet)->commandInput();
        QVERIFY(box && box->isVisible());
        const auto asked = [box](quint32 time) {
            return QStringList{QStringLiteral("activate %1 %2").arg(box->winId()).arg(time)};
        };
        QCOMPARE(Platform::Focus::simRequests(), asked(Platform::Hotkeys::lastPressTime()));
        QTRY_VERIFY(box->isActiveWindow());

        Platform::Focus::simSetActiveWindow(other);
        QVERIFY(Platform::Hotkeys::simPress(boxKey));
        QCOMPARE(Platform::Focus::simRequests(), asked(Platform::Hotkeys::lastPressTime()));
        Platform::Focus::simSetActiveWindow(quint64(pet->winId()));
        const QPoint at = pet->pos() + QPoint(20, 20);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, QPointF(pet->mapFromGlobal(at)), QPointF(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            click.setTimestamp(5000);
            QApplication::sendEvent(pet, &click);
        }
        QVERIFY(box->isVisible());
        QCOMPARE(Platform::Focus::simRequests(), asked(5000));

        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        escape.setTimestamp(6000);
        QApplication::sendEvent(box->findChild<QLineEdit*>(), &escape);
        QVERIFY(!box->isVisible());
        QCOMPARE(Platform::Focus::simRequests().last(), QStringLiteral("activate %1 6000").arg(other));
        QCOMPARE(Platform::Focus::activeWindow(), other);
    }

    // The keyboard goes back to the window that had it before the click that opened the box, even
    // when the window manager handed it to the clicked pet or a bubble in between; never to one of
    // the program's unframed windows, and to nothing when none had it.
    void theBoxGivesTheKeyboardBackToTheWindowBeforeTheClick_data()
    {
        QTest::addColumn<QString>("atPress");
        QTest::addColumn<QString>("givenBack");
        QTest::newRow("another program") << "later" << "later";
        QTest::newRow("the pet") << "pet" << "other";
        QTest::newRow("a bubble") << "bubble" << "other";
        QTest::newRow("a framed window") << "dialog" << "dialog";
        QTest::newRow("none") << "none" << "none";
    }

    void theBoxGivesTheKeyboardBackToTheWindowBeforeTheClick()
    {
        QFETCH(QString, atPress);
        QFETCH(QString, givenBack);
        CharacterWidget* pet = desktopPet();
        QDialog dialog;
        pet->showBubble(QStringLiteral("亮度已调好啦~"));
        QWidget* bubble = Test::visibleTopLevels(QStringLiteral("lineBubble")).value(0);
        QVERIFY(bubble);
        const quint64 other = 4242;
        const QHash<QString, quint64> windows{{QStringLiteral("later"), 4343},
                                              {QStringLiteral("other"), other},
                                              {QStringLiteral("pet"), quint64(pet->winId())},
                                              {QStringLiteral("bubble"), quint64(bubble->winId())},
                                              {QStringLiteral("dialog"), quint64(dialog.winId())},
                                              {QStringLiteral("none"), 0}};
        // Noted at an earlier press, as the keyboard was with another program.
        Platform::Focus::simSetActiveWindow(other);
        Platform::Focus::noteKeyboardOwner();

        Platform::Focus::simSetActiveWindow(windows.value(atPress));
        const QPoint at = pet->pos() + QPoint(20, 20);
        send(pet, QEvent::MouseButtonPress, at, Qt::LeftButton);
        // The window manager moves the keyboard to the clicked pet as the press reaches it.
        Platform::Focus::simSetActiveWindow(quint64(pet->winId()));
        send(pet, QEvent::MouseButtonRelease, at, Qt::NoButton);
        CommandInput* box = Peer::commands(pet)->commandInput();
        QTRY_VERIFY(box && box->isActiveWindow());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        escape.setTimestamp(7000);
        QApplication::sendEvent(box->findChild<QLineEdit*>(), &escape);
        QVERIFY(!box->isVisible());
        const QString last = Platform::Focus::simRequests().last();
        if (givenBack == QLatin1String("none"))
            QVERIFY2(last.startsWith(QStringLiteral("activate %1 ").arg(box->winId())), qPrintable(last));
        else
            QCOMPARE(last, QStringLiteral("activate %1 7000").arg(windows.value(givenBack)));
    }

    // A desktop that hands the keyboard on its own to a window that takes none (i3 as the pointer
    // enters the pet or a bubble) has it given back to the window the user typed into.
    void aWindowThatTakesNoKeyboardGivesBackWhatTheDesktopHandedIt()
    {
        CharacterWidget* pet = desktopPet();
        pet->showBubble(QStringLiteral("亮度已调好啦~"));
        QWidget* bubble = Test::visibleTopLevels(QStringLiteral("lineBubble")).value(0);
        QVERIFY(bubble);
        const quint64 other = 4242;
        Platform::Focus::simSetActiveWindow(other);
        Platform::Focus::noteKeyboardOwner();
        for (const QWidget* taker : {static_cast<QWidget*>(pet), bubble}) {
            Platform::Focus::simDesktopActivates(quint64(taker->winId()));
            QTRY_COMPARE(Platform::Focus::activeWindow(), other);
            QCOMPARE(Platform::Focus::simRequests().last(), QStringLiteral("activate %1 0").arg(other));
        }
    }

    // Every kind of window the program shows, as the window manager reads it: only the command box,
    // the windows typed into and the framed ones take the keyboard.
    void onlyTheBoxAndFramedWindowsTakeTheKeyboard()
    {
        Core::ConfigManager::instance()->addOwnedSkin(QStringLiteral("grey_nest"));
        Core::ConfigManager::instance()->setSkinBackground(QStringLiteral("grey_nest"));
        CharacterWidget* pet = desktopPet();
        pet->show();
        std::unique_ptr<QToolButton> badge(Desktop::BubbleLook::makeFloatingButton(QStringLiteral("badge"), true));
        std::unique_ptr<QToolButton> pill(Desktop::BubbleLook::makeFloatingButton(QStringLiteral("pill"), false));
        Ui::AnnounceCard card;
        Desktop::CameraButton camera;
        QDialog dialog;
        const auto shown = [](const char* name) { return Test::visibleTopLevels(QLatin1String(name)).value(0); };
        const struct
        {
            const char* kind;
            std::function<QWidget*()> show;
            bool takesKeyboard;
        } kinds[] = {
            {"pet", [pet] { return pet; }, false},
            {"nest", [pet] { return pet->home().nest(); }, false},
            {"translucent badge", [&badge] { badge->show(); return badge.get(); }, false},
            {"letter pill", [&pill] { pill->show(); return pill.get(); }, false},
            {"line bubble", [pet, shown] { pet->showBubble(QStringLiteral("亮度已调好啦~")); return shown("lineBubble"); }, false},
            {"quote bubble", [pet, shown] { pet->showQuoteBubble(QStringLiteral("你好呀"), 0); return shown("bubbleLabel"); }, false},
            {"card", [&card] { card.show(); return &card; }, false},
            {"toast", [pet, shown] { showToast(pet, QStringLiteral("好"), true); return shown("mbToast"); }, false},
            {"gain toast", [pet, shown] { pet->showGainToast({QStringLiteral("+2")}); return shown("gainToast"); }, false},
            {"camera button", [&camera] { camera.show(); return &camera; }, false},
            {"effect", [shown] {
                 QPixmap food(24, 24);
                 food.fill(Qt::red);
                 Desktop::FoodDropOverlay::start(food, QStringLiteral("food"), 24, 20000);
                 return shown("foodDropOverlay");
             }, false},
            {"dimmer", [] { BrightnessOverlay::instance()->setLevel(50); return BrightnessOverlay::instance(); }, false},
            {"command box", [pet] { pet->commands().showCommandInput(0); return static_cast<QWidget*>(Peer::commands(pet)->commandInput()); }, true},
            {"ruler", [] { RulerOverlay::open(false); return RulerOverlay::current(); }, true},
            {"framed dialog", [&dialog] { dialog.show(); return &dialog; }, true},
        };
        for (const auto& k : kinds) {
            QWidget* window = k.show();
            QVERIFY2(window && window->isVisible() && window->windowHandle(), k.kind);
            QVERIFY2(Platform::Focus::refusesKeyboard(window) == !k.takesKeyboard, k.kind);
            const bool refused = window->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus;
            QVERIFY2(refused == !k.takesKeyboard, k.kind);
        }
        // A window shown again keeps the rule after its flags were set anew.
        pill->hide();
        pill->setWindowFlags(Desktop::BubbleLook::FloatingFlags);
        pill->show();
        QVERIFY(pill->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
        BrightnessOverlay::instance()->setLevel(100);
        if (RulerOverlay* ruler = RulerOverlay::current())
            ruler->close();
    }

    void aClickOpensTheWaitingExploreBox()
    {
        CharacterWidget* pet = desktopPet();
        // The test runner has no art to come back with a box.
        pet->loadPet(QStringLiteral("corgi"));
        QVERIFY(pet->explore().start(true));
        Peer::explore(pet)->onTimer();
        Peer::explore(pet)->onTimer();
        QVERIFY(Peer::explore(pet)->actionEnded());
        QVERIFY(Peer::explore(pet)->boxWaiting());
        const QPoint grab = pet->pos() + QPoint(20, 20);
        gesture(pet, grab, {});
        QCOMPARE(count(QStringLiteral("explore: box opened")), 1);
        QCOMPARE(count(QStringLiteral("commandInput shown")), 0);
    }

    void keysPlayTheirActions()
    {
        CharacterWidget* pet = desktopPet();
        QTest::keyClick(pet, Qt::Key_S);
        QTest::keyClick(pet, Qt::Key_S, Qt::ShiftModifier);
        QCOMPARE(count(QStringLiteral("playAction idle_sleep")), 2);
        const int before = count(QStringLiteral("playAction "));
        QTest::keyClick(pet, Qt::Key_7);
        QCOMPARE(count(QStringLiteral("playAction ")), before);
    }

    void movesStayOnTheScreen()
    {
        CharacterWidget* pet = desktopPet();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        pet->move(area.right(), 200);
        QCOMPARE(pet->x(), area.right() - pet->width());
        pet->move(-40, -40);
        QCOMPARE(pet->pos(), area.topLeft());
        // A 300 px window at x 1900 whose centre lies on a second screen beginning at x 1920.
        QCOMPARE(Desktop::BubbleLook::keptOnScreen(QPoint(1900, 100), QSize(300, 200), QRect(1920, 0, 1920, 1080)),
                 QPoint(1920, 100));
    }

    void busyReasons()
    {
        CharacterWidget* pet = desktopPet();
        pet->playAction(PetAction::IdleBreath, 0);
        QCOMPARE(pet->busyReason(false), nullptr);

        pet->showQuoteBubble(QStringLiteral("hi"), 0);
        QCOMPARE(QString::fromLatin1(pet->busyReason(false)), QStringLiteral("bubble"));
        Peer::setHotkeyHidden(pet, true);
        QCOMPARE(QString::fromLatin1(pet->busyReason(false)), QStringLiteral("hidden"));
        Peer::setHotkeyHidden(pet, false);
        Peer::setSceneBusy(pet, true);
        Peer::groundFood(pet)->place(QStringLiteral("corgi_bone"), pet->pos() + QPoint(600, 0));
        Peer::setSceneBusy(pet, false);
        QCOMPARE(QString::fromLatin1(pet->busyReason(false)), QStringLiteral("groundfood"));
        Peer::toys(pet)->startCatWand();
        QCOMPARE(QString::fromLatin1(pet->busyReason(false)), QStringLiteral("catwand"));
        Peer::toys(pet)->stopCatWand("test");
        Peer::groundFood(pet)->remove("test");
        pet->hideBubbles();

        // The box the user is typing into holds the pet where it is.
        pet->commands().showCommandInput();
        QCOMPARE(QString::fromLatin1(pet->busyReason(false)), QStringLiteral("command"));
        QCOMPARE(QString::fromLatin1(pet->busyReason(true)), QStringLiteral("command"));
        Peer::commands(pet)->commandInput()->hide();

        Platform::Presence::simSetLeftButtonHeld(true);
        QCOMPARE(QString::fromLatin1(pet->busyReason(false)), QStringLiteral("button-held"));
        Platform::Presence::simSetLeftButtonHeld(false);

        pet->playAction(PetAction::EmotionHappy, 0);
        QCOMPARE(QString::fromLatin1(pet->busyReason(false)), QStringLiteral("busy"));
        QCOMPARE(pet->busyReason(true), nullptr);
        pet->animation()->stop();
        pet->playAction(PetAction::IdleSleep, 0);
        QCOMPARE(pet->animation()->currentAction(), PetAction::IdleSleep);
        QCOMPARE(QString::fromLatin1(pet->busyReason(false)), QStringLiteral("sleeping"));
    }

    void cornerModeFollowsTheMicrophone()
    {
        Test::FakeClock clock;
        CharacterWidget* pet = desktopPet();
        Platform::Microphone::simSetSessions({{4242, QStringLiteral("/usr/bin/zoom"), true}});
        pet->updateCornerMode();
        QVERIFY(pet->cornerMode());
        QCOMPARE(count(QStringLiteral("corner: enter (mic=zoom)")), 1);
        Platform::Microphone::simSetSessions({});
        clock.advanceMs(179000);
        pet->updateCornerMode();
        QVERIFY(pet->cornerMode());
        clock.advanceMs(1000);
        pet->updateCornerMode();
        QVERIFY(!pet->cornerMode());
        QCOMPARE(count(QStringLiteral("corner: exit (last mic=zoom, held 180s)")), 1);
    }

    void underAnotherProgramsTopmostWindow_data()
    {
        QTest::addColumn<QList<StackedWindow>>("stack");
        QTest::addColumn<bool>("covered");
        const QRect over(0, 0, 800, 600);
        const QRect elsewhere(0, 0, 50, 50);
        QTest::newRow("nothing known") << QList<StackedWindow>{} << false;
        QTest::newRow("topmost other") << QList<StackedWindow>{{7, over, true, false, true}} << true;
        QTest::newRow("plain other") << QList<StackedWindow>{{7, over, true, false, false}} << false;
        QTest::newRow("topmost elsewhere") << QList<StackedWindow>{{7, elsewhere, true, false, true}} << false;
        QTest::newRow("hidden and unmapped skipped")
            << QList<StackedWindow>{{8, over, true, true, false}, {9, over, false, false, false}, {7, over, true, false, true}}
            << true;
        QTest::newRow("own window first") << QList<StackedWindow>{{0, over, true, false, true}, {7, over, true, false, true}}
                                          << false;
    }
    void underAnotherProgramsTopmostWindow()
    {
        QFETCH(QList<StackedWindow>, stack);
        QFETCH(bool, covered);
        CharacterWidget* pet = desktopPet();
        pet->show();
        for (StackedWindow& w : stack) {
            if (w.id == 0)
                w.id = pet->winId();
        }
        Platform::Presence::simSetWindows(stack);
        QCOMPARE(pet->isUnderTopmostWindow(), covered);
    }

    void premiumStarsNeedAPresentUser()
    {
        CharacterWidget* pet = desktopPet();
        pet->show();
        Platform::Presence::simSetMsSinceLastInput(59999);
        QVERIFY(pet->canShowPremiumStars());
        Platform::Presence::simSetMsSinceLastInput(60000);
        QVERIFY(!pet->canShowPremiumStars());
        Platform::Presence::simSetMsSinceLastInput(-1);
        QVERIFY(pet->canShowPremiumStars());
    }
};


MB_TEST_MAIN(CharacterWidgetInputTest)
#include "CharacterWidgetInputTest.moc"
