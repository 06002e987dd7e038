#include "animation/AnimationController.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;

namespace {
const QDate Today(2026, 3, 14);
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"interact_click\": {\"row\": 1, \"count\": 2},"
                           "\"move_walk_loop\": {\"row\": 2, \"count\": 2}, \"command_yes\": {\"row\": 3, \"count\": 2}";
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"interact_click\": {\"anim\": \"click\"},"
                           "\"move_walk_loop\": {\"anim\": \"walk\", \"loop\": true}, \"command_yes\": {\"anim\": \"yes\"}";
} // namespace

// A character's timer and time-range triggers in the pet window, on the fake clock.
class CharacterWidgetTriggersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* pet(const QString& character)
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(character);
        return w;
    }

    static PetAction current(CharacterWidget* w) { return w->animation()->currentAction(); }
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
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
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
        CharacterWidget* w = pet(character);
        w->checkTimeRanges();
        QCOMPARE(w->m_inTimeRange, holds);
        QCOMPARE(current(w), holds ? PetAction::InteractClick : PetAction::IdleBreath);
    }

    void emptyRangeIsRejected()
    {
        CharacterWidget* w = pet(QStringLiteral("night"));
        QCOMPARE(count(QStringLiteral("time_range idle_lie: start==end (9), empty range, ignored")), 1);
        QCOMPARE(w->m_timeRanges.size(), 1);
        QVERIFY(w->m_timeRangeTimer->isActive());
        QCOMPARE(w->m_timeRangeTimer->interval(), 60000);
    }

    void rangeEntersOnceWhenIdleAndLeaves()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(21, 59)));
        CharacterWidget* w = pet(QStringLiteral("night"));
        w->checkTimeRanges();
        QVERIFY(!w->m_inTimeRange);

        clock.setWall(QDateTime(Today, QTime(22, 0)));
        w->playAction(PetAction::MoveWalkLoop, 0);
        w->checkTimeRanges();
        QCOMPARE(count(QStringLiteral("enter interact_click (busy, deferred)")), 1);
        QVERIFY(!w->m_inTimeRange);

        w->playAction(PetAction::IdleBreath, 0);
        w->checkTimeRanges();
        QCOMPARE(current(w), PetAction::InteractClick);
        clock.setWall(QDateTime(Today, QTime(23, 0)));
        w->checkTimeRanges();
        // One deferred attempt and one entry: inside the range a later check neither plays nor defers.
        QCOMPARE(count(QStringLiteral("enter interact_click")), 2);

        clock.setWall(QDateTime(Today.addDays(1), QTime(6, 0)));
        w->checkTimeRanges();
        QCOMPARE(count(QStringLiteral("leave -> idle_breath")), 1);
        QVERIFY(!w->m_inTimeRange);
    }

    void missingRangeActionSkipsOnce()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(10, 0)));
        CharacterWidget* w = pet(QStringLiteral("lacking"));
        w->checkTimeRanges();
        w->checkTimeRanges();
        QCOMPARE(count(QStringLiteral("enter but action not in config, skip: idle_lie")), 1);
        QCOMPARE(current(w), PetAction::IdleBreath);
    }

    void timerFiresOnlyFromIdleAndDrawsAgain()
    {
        Test::FakeRandom random;
        random.setHighest(true);
        CharacterWidget* w = pet(QStringLiteral("night"));
        QTimer* timer = w->m_triggerTimers.value(PetAction::CommandYes);
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 8999);
        QCOMPARE(count(QStringLiteral("trigger timers installed: 1")), 1);

        random.setHighest(false);
        w->playAction(PetAction::MoveWalkLoop, 0);
        timer->start(1);
        QTRY_COMPARE(timer->interval(), 2000);
        QVERIFY(timer->isActive());
        QCOMPARE(count(QStringLiteral("trigger fired")), 0);
        QCOMPARE(current(w), PetAction::MoveWalkLoop);

        w->playAction(PetAction::IdleBreath, 0);
        timer->start(1);
        QTRY_COMPARE(count(QStringLiteral("trigger fired: command_yes")), 1);
        QCOMPARE(current(w), PetAction::CommandYes);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 2000);
    }

    void zeroIntervalIsRaised()
    {
        CharacterWidget* w = pet(QStringLiteral("day"));
        QTimer* timer = w->m_triggerTimers.value(PetAction::IdleBlink);
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(count(QStringLiteral("timer idle_blink: interval [0, 0] raised to at least 1000 ms")), 1);
    }

    void reloadReplacesTriggers()
    {
        CharacterWidget* w = pet(QStringLiteral("night"));
        QPointer<QTimer> old = w->m_triggerTimers.value(PetAction::CommandYes);
        w->m_inTimeRange = true;
        w->loadPet(QStringLiteral("lacking"));
        QVERIFY(old.isNull());
        QVERIFY(w->m_triggerTimers.isEmpty());
        QVERIFY(!w->m_inTimeRange);
        QCOMPARE(w->m_timeRanges.size(), 1);
    }
};

MB_TEST_MAIN(CharacterWidgetTriggersTest)
#include "CharacterWidgetTriggersTest.moc"
