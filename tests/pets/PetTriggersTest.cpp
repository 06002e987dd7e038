#include "animation/PetConfig.h"
#include "pets/PetTriggers.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePetView.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <memory>

using Desktop::PetAction;
using Desktop::PetConfig;
using Desktop::PetTriggers;

namespace {
const QDate Today(2026, 3, 14);
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"interact_click\": {\"row\": 1, \"count\": 2},"
                           "\"move_walk_loop\": {\"row\": 2, \"count\": 2}, \"command_yes\": {\"row\": 3, \"count\": 2}";
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"interact_click\": {\"anim\": \"click\"},"
                           "\"move_walk_loop\": {\"anim\": \"walk\", \"loop\": true}, \"command_yes\": {\"anim\": \"yes\"}";
} // namespace

// A character's timer and time-range triggers on a fake window and the fake clock.
class PetTriggersTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_workDir;
    QString m_savedDir;
    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<PetTriggers> m_triggers;
    std::unique_ptr<PetConfig> m_config;

    // The character loaded as the window loads it: its triggers installed at once.
    void load(const QString& character)
    {
        m_config.reset(PetConfig::load(character, nullptr));
        QVERIFY(m_config);
        m_view->config = m_config.get();
        m_triggers->installTriggers();
    }
    int count(const QString& text) const { return m_profile->logText().count(text); }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        const auto write = [this](const char* id, const QByteArray& triggers) {
            Test::writeCharacterFolder(m_workDir.path(), QString::fromLatin1(id), Sprites, Actions,
                                       ", \"triggers\": {" + triggers + "}");
        };
        write("night", "\"interact_click\": {\"type\": \"time_range\", \"start_hour\": 22, \"end_hour\": 6},"
                       "\"command_yes\": {\"type\": \"timer\", \"interval_ms\": [2000, 9000]},"
                       "\"idle_lie\": {\"type\": \"time_range\", \"start_hour\": 9, \"end_hour\": 9}");
        write("day", "\"interact_click\": {\"type\": \"time_range\", \"start_hour\": 6, \"end_hour\": 22},"
                     "\"idle_blink\": {\"type\": \"timer\", \"interval_ms\": 0}");
        write("lacking", "\"idle_lie\": {\"type\": \"time_range\", \"start_hour\": 8, \"end_hour\": 20}");
        write("plain", "");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_view = std::make_unique<Test::FakePetView>();
        m_triggers = std::make_unique<PetTriggers>(*m_view, nullptr);
    }

    void cleanup()
    {
        m_triggers.reset();
        m_view.reset();
        m_config.reset();
        m_profile.reset();
    }

    void rangesHoldTheirHours_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("hour");
        QTest::addColumn<bool>("holds");
        for (int hour : {22, 23, 0, 5})
            QTest::addRow("22-6 at %d", hour) << "night" << hour << true;
        for (int hour : {6, 12, 21})
            QTest::addRow("22-6 at %d", hour) << "night" << hour << false;
        for (int hour : {6, 21})
            QTest::addRow("6-22 at %d", hour) << "day" << hour << true;
        for (int hour : {5, 22})
            QTest::addRow("6-22 at %d", hour) << "day" << hour << false;
    }

    void rangesHoldTheirHours()
    {
        QFETCH(QString, character);
        QFETCH(int, hour);
        QFETCH(bool, holds);
        Test::FakeClock clock(QDateTime(Today, QTime(hour, 30)));
        load(character);
        m_triggers->checkTimeRanges();
        QCOMPARE(m_triggers->inTimeRange(), holds);
        QCOMPARE(m_view->current, holds ? PetAction::InteractClick : PetAction::IdleBreath);
    }

    void installs_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("ranges");
        QTest::addColumn<int>("timers");
        QTest::addColumn<QString>("warning");
        QTest::newRow("an empty range is rejected") << "night" << 1 << 1
                                                     << "time_range idle_lie: start==end (9), empty range, ignored";
        QTest::newRow("a zero interval is raised") << "day" << 1 << 1
                                                    << "timer idle_blink: interval [0, 0] raised to at least 1000 ms";
        QTest::newRow("no triggers: no timer") << "plain" << 0 << 0 << "";
    }

    // The hours are looked at once a minute, and only for a character that has some.
    void installs()
    {
        QFETCH(QString, character);
        QFETCH(int, ranges);
        QFETCH(int, timers);
        QFETCH(QString, warning);
        load(character);
        QCOMPARE(m_triggers->timeRangeCount(), ranges);
        QCOMPARE(m_triggers->triggerTimerCount(), timers);
        if (!warning.isEmpty())
            QCOMPARE(count(warning), 1);
        const int left = m_triggers->timeRangeCheckLeftMs();
        if (ranges > 0)
            QVERIFY2(std::abs(left - 60000) <= 3000, qPrintable(QString::number(left)));
        else
            QCOMPARE(left, -1);
        QCOMPARE(m_triggers->dueInMs().size(), timers);
    }

    void zeroIntervalIsRaised()
    {
        load(QStringLiteral("day"));
        QTimer* timer = m_triggers->triggerTimer(PetAction::IdleBlink);
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 1000);
    }

    void rangeEntersOnceWhenIdleAndLeaves()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(21, 59)));
        load(QStringLiteral("night"));
        m_triggers->checkTimeRanges();
        QVERIFY(!m_triggers->inTimeRange());

        clock.setWall(QDateTime(Today, QTime(22, 0)));
        m_view->current = PetAction::MoveWalkLoop;
        m_triggers->checkTimeRanges();
        QCOMPARE(count(QStringLiteral("enter interact_click (busy, deferred)")), 1);
        QVERIFY(!m_triggers->inTimeRange());

        m_view->current = PetAction::IdleBreath;
        m_triggers->checkTimeRanges();
        QCOMPARE(m_view->current, PetAction::InteractClick);
        clock.setWall(QDateTime(Today, QTime(23, 0)));
        m_triggers->checkTimeRanges();
        // One deferred attempt and one entry: inside the range a later check neither plays nor defers.
        QCOMPARE(count(QStringLiteral("enter interact_click")), 2);

        clock.setWall(QDateTime(Today.addDays(1), QTime(6, 0)));
        m_triggers->checkTimeRanges();
        QCOMPARE(count(QStringLiteral("leave -> idle_breath")), 1);
        QCOMPARE(m_view->current, PetAction::IdleBreath);
        QVERIFY(!m_triggers->inTimeRange());
    }

    void missingRangeActionSkipsOnce()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(10, 0)));
        load(QStringLiteral("lacking"));
        m_triggers->checkTimeRanges();
        m_triggers->checkTimeRanges();
        QCOMPARE(count(QStringLiteral("enter but action not in config, skip: idle_lie")), 1);
        QVERIFY(m_view->played.isEmpty());
    }

    void timerFiresOnlyFromIdleAndDrawsAgain()
    {
        Test::FakeRandom random;
        random.setHighest(true);
        load(QStringLiteral("night"));
        QTimer* timer = m_triggers->triggerTimer(PetAction::CommandYes);
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 8999);
        QCOMPARE(count(QStringLiteral("trigger timers installed: 1")), 1);

        random.setHighest(false);
        m_view->current = PetAction::MoveWalkLoop;
        timer->start(1);
        QTRY_COMPARE(timer->interval(), 2000);
        QVERIFY(timer->isActive());
        QCOMPARE(count(QStringLiteral("trigger fired")), 0);
        QVERIFY(m_view->played.isEmpty());

        m_view->current = PetAction::IdleBreath;
        timer->start(1);
        QTRY_COMPARE(count(QStringLiteral("trigger fired: command_yes")), 1);
        QCOMPARE(m_view->current, PetAction::CommandYes);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 2000);
    }

    // Installing again replaces the timers and forgets the range the pet was in.
    void reinstallReplacesTriggers()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(23, 0)));
        load(QStringLiteral("night"));
        m_triggers->checkTimeRanges();
        QVERIFY(m_triggers->inTimeRange());
        QPointer<QTimer> old = m_triggers->triggerTimer(PetAction::CommandYes);
        load(QStringLiteral("lacking"));
        QVERIFY(old.isNull());
        QCOMPARE(m_triggers->triggerTimerCount(), 0);
        QVERIFY(!m_triggers->inTimeRange());
        QCOMPARE(m_triggers->timeRangeCount(), 1);
    }
};

MB_TEST_MAIN(PetTriggersTest)
#include "PetTriggersTest.moc"
