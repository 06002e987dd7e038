#include "animation/AnimationController.h"
#include "companion/NeedModel.h"
#include "effects/SleepZzz.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "tests/support/TestProfile.h"

#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;

// Naps when tired, peeking and waking under the pointer, and the sleep glyphs, on the corgi.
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

    void napsOnlyWhenTiredEnough_data()
    {
        QTest::addColumn<int>("energy");
        QTest::addColumn<bool>("naps");
        QTest::newRow("30") << 30 << true;
        QTest::newRow("31") << 31 << false;
    }

    void napsOnlyWhenTiredEnough()
    {
        QFETCH(int, energy);
        QFETCH(bool, naps);
        CharacterWidget* w = pet();
        setEnergy(w, energy);
        w->arrangeTiredNap();
        QTest::qWait(2000);
        QCOMPARE(w->tiredNap(), naps);
        QCOMPARE(logged(QStringLiteral("tired: nap start 600s")), naps);
        QCOMPARE(current(w) == PetAction::SleepStart, naps);
        if (naps) {
            QVERIFY(w->m_napTimer->isActive());
            QCOMPARE(w->m_napTimer->interval(), 600000);
        }
    }

    void napEndsWhenRested()
    {
        CharacterWidget* w = pet();
        setEnergy(w, 20);
        w->startTiredNap();
        setEnergy(w, 30);
        QVERIFY(w->tiredNap());
        setEnergy(w, 31);
        QVERIFY(logged(QStringLiteral("tired: nap end (energy=31)")));
        QVERIFY(!w->tiredNap());
        QVERIFY(!w->m_napTimer->isActive());
        QCOMPARE(current(w), PetAction::IdleBreath);
    }

    // A short look under the pointer, then back to sleep where the sleep left off.
    void peekAndSleepAgain()
    {
        CharacterWidget* w = asleep(pet());
        QVERIFY(w->beginPeekIfSnoozing());
        QVERIFY(logged(QStringLiteral("snooze: peek (snooze_peek)")));
        QCOMPARE(current(w), PetAction::SnoozePeek);
        bool answer = false;
        QVERIFY(QMetaObject::invokeMethod(w, "isSnoozing", Q_RETURN_ARG(bool, answer)));
        QVERIFY(answer);
        QTest::qWait(1000);
        w->endPeek();
        QVERIFY(w->m_snoozing);
        w->onSequenceEnded(PetAction::SnoozePeek);
        QVERIFY(logged(QStringLiteral("snooze: back to sleep (idle_sleep from frame 11)")));
        QCOMPARE(current(w), PetAction::IdleSleep);
        QVERIFY(!w->m_snoozing);
        QVERIFY(!logged(QStringLiteral("snooze: wake")));
    }

    void pointerStayingWakes()
    {
        CharacterWidget* w = asleep(pet());
        QVERIFY(w->beginPeekIfSnoozing());
        w->onSequenceEnded(PetAction::SnoozePeek);
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("snooze: wake (scene_wakeup)")), 3000);
        QCOMPARE(current(w), PetAction::SceneWakeup);
        bool answer = true;
        QVERIFY(QMetaObject::invokeMethod(w, "isSnoozing", Q_RETURN_ARG(bool, answer)));
        QVERIFY(!answer);
    }

    void dwellDuringThePeekClip_data()
    {
        QTest::addColumn<bool>("leavesFirst");
        QTest::newRow("pointer stays") << false;
        QTest::newRow("pointer leaves before the clip ends") << true;
    }

    // The dwell elapses while the clip plays: the clip's end wakes the pet, unless the pointer has gone.
    void dwellDuringThePeekClip()
    {
        QFETCH(bool, leavesFirst);
        CharacterWidget* w = asleep(pet());
        QVERIFY(w->beginPeekIfSnoozing());
        w->onWakeDwell();
        QVERIFY(logged(QStringLiteral("snooze: wake arming (wait for snooze_peek to finish)")));
        QCOMPARE(current(w), PetAction::SnoozePeek);
        if (leavesFirst)
            w->endPeek();
        w->onSequenceEnded(PetAction::SnoozePeek);
        QCOMPARE(logged(QStringLiteral("snooze: wake (scene_wakeup)")), !leavesFirst);
        QCOMPARE(current(w), leavesFirst ? PetAction::IdleSleep : PetAction::SceneWakeup);
    }

    void aRunWakesWithoutTheClip()
    {
        CharacterWidget* w = asleep(pet());
        setEnergy(w, 20);
        w->startTiredNap();
        w->startRun(true);
        QVERIFY(logged(QStringLiteral("snooze: wake (no scene_wakeup, running instead)")));
        QVERIFY(current(w) != PetAction::SceneWakeup);
        QVERIFY(!w->tiredNap());
    }

    void glyphsFollowSleepStart()
    {
        CharacterWidget* w = pet();
        w->playAction(PetAction::SleepStart, 0);
        QTest::qWait(3000);
        QVERIFY(!w->m_sleepZzz);
        QTRY_VERIFY_WITH_TIMEOUT(w->m_sleepZzz, 2000);
        QVERIFY(w->m_sleepZzz->isVisible());
        w->playAction(PetAction::IdleBreath, 0);
        QTRY_VERIFY(!w->m_sleepZzz);
    }
};

MB_TEST_MAIN(CharacterWidgetNapTest)
#include "CharacterWidgetNapTest.moc"
