#include "pets/PetNaps.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"

#include <cmath>
#include <memory>

using Desktop::PetAction;
using Desktop::PetNaps;

// Naps when tired, peeking and waking under the pointer, and the sleep glyphs, on a fake window.
class PetNapsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<PetNaps> m_naps;

    // A sleeping pet with the art of a sleeper.
    void asleep()
    {
        m_view->art = {PetAction::SnoozePeek, PetAction::SleepStart, PetAction::IdleSleep, PetAction::SceneWakeup};
        m_view->current = PetAction::IdleSleep;
    }
    PetAction lastPlayed() const { return m_view->played.isEmpty() ? PetAction::None : m_view->played.last().first; }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_view = std::make_unique<Test::FakePetView>();
        m_naps = std::make_unique<PetNaps>(*m_view, nullptr);
    }
    void cleanup()
    {
        m_naps.reset();
        m_view.reset();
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
        m_view->levels.insert(QStringLiteral("energy"), energy);
        m_naps->arrangeTiredNap();
        QVERIFY(!m_naps->tiredNap());
        QTRY_VERIFY(m_view->levelReads > 0);
        QCOMPARE(m_naps->tiredNap(), naps);
        QCOMPARE(logged(QStringLiteral("tired: nap start 600s")), naps);
        QCOMPARE(lastPlayed() == PetAction::SleepStart, naps);
        // Ten minutes on a coarse timer, which may fall up to 5% either side.
        if (naps)
            QVERIFY2(std::abs(m_naps->napLeftMs() - 600000) <= 30000, qPrintable(QString::number(m_naps->napLeftMs())));
        else
            QCOMPARE(m_naps->napLeftMs(), -1);
    }

    void napEnds_data()
    {
        QTest::addColumn<int>("energy");
        QTest::addColumn<bool>("lowSatiety");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<PetAction>("shows");
        QTest::newRow("still tired") << 30 << false << false << PetAction::SleepStart;
        QTest::newRow("rested") << 31 << false << true << PetAction::IdleBreath;
        QTest::newRow("rested but hungry: the rest goes on") << 31 << true << true << PetAction::SleepStart;
    }

    void napEnds()
    {
        QFETCH(int, energy);
        QFETCH(bool, lowSatiety);
        QFETCH(bool, ends);
        QFETCH(PetAction, shows);
        m_view->lowSatiety = lowSatiety;
        m_naps->startTiredNap();
        m_naps->evaluateTiredNap(energy);
        QCOMPARE(m_naps->tiredNap(), !ends);
        QCOMPARE(logged(QStringLiteral("tired: nap end (energy=%1)").arg(energy)), ends);
        QCOMPARE(m_naps->napLeftMs() >= 0, !ends);
        QCOMPARE(m_view->current, shows);
    }

    void noNapWithoutACharacter()
    {
        m_view->character = false;
        m_naps->startTiredNap();
        QVERIFY(!m_naps->tiredNap());
        QVERIFY(m_view->played.isEmpty());
    }

    void snoozing_data()
    {
        QTest::addColumn<PetAction>("action");
        QTest::addColumn<bool>("peeking");
        QTest::addColumn<bool>("snoozing");
        QTest::newRow("falling asleep") << PetAction::SleepStart << false << true;
        QTest::newRow("asleep") << PetAction::IdleSleep << false << true;
        QTest::newRow("peek clip of a sleeper") << PetAction::SnoozePeek << true << true;
        QTest::newRow("peek clip on its own") << PetAction::SnoozePeek << false << false;
        QTest::newRow("awake") << PetAction::IdleBreath << false << false;
    }

    void snoozing()
    {
        QFETCH(PetAction, action);
        QFETCH(bool, peeking);
        QFETCH(bool, snoozing);
        asleep();
        if (peeking)
            QVERIFY(m_naps->beginPeekIfSnoozing());
        m_view->current = action;
        QCOMPARE(m_naps->isSnoozing(), snoozing);
    }

    void awakePetDoesNotPeek()
    {
        asleep();
        m_view->current = PetAction::IdleBreath;
        QVERIFY(!m_naps->beginPeekIfSnoozing());
        QVERIFY(!m_naps->peeking());
        QVERIFY(m_view->played.isEmpty());
    }

    void peekEnds_data()
    {
        QTest::addColumn<int>("resume");
        QTest::addColumn<bool>("sleepArt");
        QTest::addColumn<bool>("tired");
        QTest::addColumn<bool>("dwelt");
        QTest::addColumn<bool>("leftFirst");
        QTest::addColumn<PetAction>("shows");
        QTest::addColumn<QString>("line");
        QTest::newRow("back where the sleep left off") << 11 << true << false << false << false << PetAction::IdleSleep
                                                       << "snooze: back to sleep (idle_sleep from frame 11)";
        QTest::newRow("no resume frame: falls asleep again") << -1 << true << false << false << false
                                                             << PetAction::SleepStart << "snooze: peek end -> sleep_start";
        QTest::newRow("no resume frame, no sleep art") << -1 << false << false << false << false << PetAction::IdleBreath
                                                       << "";
        QTest::newRow("no resume frame, napping: stays") << -1 << true << true << false << false << PetAction::SnoozePeek
                                                         << "";
        QTest::newRow("pointer stayed through the clip") << 11 << true << false << true << false << PetAction::SceneWakeup
                                                         << "snooze: wake (scene_wakeup)";
        QTest::newRow("pointer stayed, then left before the end") << 11 << true << false << true << true
                                                                  << PetAction::IdleSleep
                                                                  << "snooze: back to sleep (idle_sleep from frame 11)";
    }

    // The peek clip's end decides between sleeping on and waking.
    void peekEnds()
    {
        QFETCH(int, resume);
        QFETCH(bool, sleepArt);
        QFETCH(bool, tired);
        QFETCH(bool, dwelt);
        QFETCH(bool, leftFirst);
        QFETCH(PetAction, shows);
        QFETCH(QString, line);
        asleep();
        if (!sleepArt)
            m_view->art.removeAll(PetAction::SleepStart);
        if (resume > 0)
            m_view->resumeFrames.insert(PetAction::IdleSleep, resume);
        if (tired) {
            m_naps->startTiredNap();
            m_view->current = PetAction::IdleSleep;
        }
        QVERIFY(m_naps->beginPeekIfSnoozing());
        QVERIFY(logged(QStringLiteral("snooze: peek (snooze_peek)")));
        QCOMPARE(m_view->current, PetAction::SnoozePeek);
        if (dwelt) {
            m_naps->onWakeDwell();
            QVERIFY(logged(QStringLiteral("snooze: wake arming (wait for snooze_peek to finish)")));
        }
        if (leftFirst)
            m_naps->endPeek();
        QVERIFY(m_naps->peeking());
        m_naps->finishPeek();
        QVERIFY(!m_naps->peeking());
        QCOMPARE(m_view->current, shows);
        if (!line.isEmpty())
            QVERIFY(logged(line));
        QCOMPARE(m_view->resumedAt.second, shows == PetAction::IdleSleep ? resume : 0);
    }

    void pointerStayingWakes_data()
    {
        QTest::addColumn<bool>("wakeArt");
        QTest::addColumn<PetAction>("shows");
        QTest::newRow("with scene_wakeup") << true << PetAction::SceneWakeup;
        QTest::newRow("without") << false << PetAction::IdleBreath;
    }

    // Back asleep after the clip, the dwell still runs: a pointer that stays wakes the pet.
    void pointerStayingWakes()
    {
        QFETCH(bool, wakeArt);
        QFETCH(PetAction, shows);
        asleep();
        if (!wakeArt)
            m_view->art.removeAll(PetAction::SceneWakeup);
        m_view->resumeFrames.insert(PetAction::IdleSleep, 11);
        QVERIFY(m_naps->beginPeekIfSnoozing());
        m_naps->finishPeek();
        QCOMPARE(m_view->current, PetAction::IdleSleep);
        QTRY_COMPARE(m_view->current, shows);
        QCOMPARE(logged(QStringLiteral("snooze: wake (scene_wakeup)")), wakeArt);
        QVERIFY(!m_naps->isSnoozing());
    }

    void userActionTakesOver_data()
    {
        QTest::addColumn<PetAction>("action");
        QTest::addColumn<bool>("stops");
        QTest::addColumn<QString>("line");
        QTest::newRow("asleep") << PetAction::IdleSleep << false << "snooze: wake (no scene_wakeup, running instead)";
        QTest::newRow("waking") << PetAction::SceneWakeup << true << "wake anim cancelled (user action takes over)";
        QTest::newRow("click reaction") << PetAction::InteractClick << true
                                        << "reaction cancelled (user action takes over): interact_click";
        QTest::newRow("hello") << PetAction::InteractHello << true
                               << "reaction cancelled (user action takes over): interact_hello";
        QTest::newRow("idle") << PetAction::IdleBreath << false << "";
    }

    void userActionTakesOver()
    {
        QFETCH(PetAction, action);
        QFETCH(bool, stops);
        QFETCH(QString, line);
        asleep();
        m_naps->startTiredNap();
        m_view->current = action;
        m_naps->wakeForUserAction();
        QCOMPARE(m_view->stops, stops ? 1 : 0);
        if (!line.isEmpty())
            QVERIFY(logged(line));
        QCOMPARE(m_naps->tiredNap(), action != PetAction::IdleSleep);
    }

    void glyphsFollowSleepStart()
    {
        m_view->window.show();
        m_view->current = PetAction::SleepStart;
        m_naps->followSleepForGlyphs(PetAction::SleepStart);
        QVERIFY(!m_naps->glyphs());
        QTRY_VERIFY_WITH_TIMEOUT(m_naps->glyphs(), 5000);
        QVERIFY(m_naps->glyphs()->isVisible());
        m_naps->followSleepForGlyphs(PetAction::IdleBreath);
        QTRY_VERIFY(!m_naps->glyphs());
    }
};

MB_TEST_MAIN(PetNapsTest)
#include "PetNapsTest.moc"
