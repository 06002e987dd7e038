#include "animation/AnimationController.h"
#include "companion/NeedModel.h"
#include "pets/CharacterWidget.h"
#include "pets/PetMotion.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetNaps.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;

// What the window adds to its naps, on the corgi: the pointer's coming, the character's resume
// frame, and a run taking over from sleep.
class CharacterWidgetNapTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;

    CharacterWidget* pet()
    {
        m_profile->writeIni(QStringLiteral("[Slots]\nMigrated=true\nList=0\nSlot_0\\Pet=corgi\nSlot_0\\X=300\nSlot_0\\Y=200\n"));
        m_host = std::make_unique<MainWindow>();
        return CompanionHub::instance()->widgetForSlot(0);
    }
    static PetAction current(CharacterWidget* w) { return w->animation()->currentAction(); }
    static void setEnergy(CharacterWidget* w, int value)
    {
        Core::NeedModel* model = w->needModel();
        model->change(QStringLiteral("energy"), value - model->value(QStringLiteral("energy"), 0));
    }
    static CharacterWidget* asleep(CharacterWidget* w)
    {
        w->playAction(PetAction::IdleSleep, 0);
        return w;
    }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    // The pointer over a sleeping corgi: a short look, then back to sleep where the sleep left off.
    void peekAndSleepAgain()
    {
        CharacterWidget* w = asleep(pet());
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w, &enter);
        QVERIFY(logged(QStringLiteral("snooze: peek (snooze_peek)")));
        QCOMPARE(current(w), PetAction::SnoozePeek);
        bool answer = false;
        QVERIFY(QMetaObject::invokeMethod(w, "isSnoozing", Q_RETURN_ARG(bool, answer)));
        QVERIFY(answer);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
        QVERIFY(Peer::naps(w)->peeking());
        Peer::naps(w)->finishPeek();
        QVERIFY(logged(QStringLiteral("snooze: back to sleep (idle_sleep from frame 11)")));
        QCOMPARE(current(w), PetAction::IdleSleep);
        QVERIFY(!Peer::naps(w)->peeking());
        QVERIFY(!logged(QStringLiteral("snooze: wake")));
    }

    void energyFromTheNeedsEndsTheNap()
    {
        CharacterWidget* w = pet();
        setEnergy(w, 20);
        Peer::naps(w)->startTiredNap();
        setEnergy(w, 31);
        QVERIFY(logged(QStringLiteral("tired: nap end (energy=31)")));
        QVERIFY(!Peer::naps(w)->tiredNap());
        QCOMPARE(current(w), PetAction::IdleBreath);
    }

    void aRunWakesWithoutTheClip()
    {
        CharacterWidget* w = asleep(pet());
        setEnergy(w, 20);
        Peer::naps(w)->startTiredNap();
        Peer::motion(w)->startRun(true);
        QVERIFY(logged(QStringLiteral("snooze: wake (no scene_wakeup, running instead)")));
        QVERIFY(current(w) != PetAction::SceneWakeup);
        QVERIFY(!Peer::naps(w)->tiredNap());
    }
};

MB_TEST_MAIN(CharacterWidgetNapTest)
#include "CharacterWidgetNapTest.moc"
