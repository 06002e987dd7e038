#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "platform/DesktopPresence.h"
#include "platform/SystemActions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tools/FuncWindow.h"
#include "tools/ReminderManager.h"
#include "tools/ScheduledTasks.h"
#include "tools/TaskStore.h"
#include "tools/TimedTask.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>

namespace Sim = Platform::SystemActions;

namespace {
const QDateTime kNow(QDate(2026, 1, 31), QTime(9, 0));

QJsonObject task(const QString& description, qint64 secondsAgo, int action = 0)
{
    return {{"description", description}, {"triggerTime", kNow.addSecs(-secondsAgo).toString(Qt::ISODate)},
            {"action", action}, {"completed", false}};
}

// As any program may have written it, past the read cap too.
void writeTasks(const QJsonArray& tasks)
{
    QVERIFY(Core::FileIo::writeFileAtomic(TaskStore::filePath(), QJsonDocument(tasks).toJson(QJsonDocument::Compact),
                                          Core::FileIo::kNotReadBack));
}

QJsonArray readTasks()
{
    return Core::FileIo::readJson(TaskStore::filePath(), Core::FileIo::JsonShape::Array).doc.array();
}

// The two 30-second ticks that carry out timed tasks.
enum TickOf { WindowTick, BackgroundTick, BothTicks };

// Runs the tick of `which` at the clock's time, the two in turn for BothTicks, `count` times 30 s apart.
void tickEvery30s(TickOf which, FuncWindow& window, Test::FakeClock& clock, int count)
{
    for (int i = 0; i < count; ++i) {
        if (which == WindowTick || (which == BothTicks && i % 2 == 0))
            window.onTaskTimerTick();
        else
            scheduledTaskTick();
        clock.advanceMs(30000);
    }
}

// Holds the process's file-size limit at `bytes` for its life; a write past it fails with EFBIG.
struct FileSizeLimit
{
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
    struct rlimit old;
};

// Answers the next power confirmation: runs `meanwhile` while it is open, then cancels or confirms.
void answerConfirmation(bool confirm, std::function<void()> meanwhile = {})
{
    QTimer::singleShot(50, [confirm, meanwhile] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        if (meanwhile)
            meanwhile();
        for (QAbstractButton* button : box->buttons()) {
            if ((box->buttonRole(button) == QMessageBox::AcceptRole) == confirm)
                button->click();
        }
    });
}
} // namespace

class ScheduledTasksTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Sim::simSetDesktop(Sim::SimDesktop{});
        Sim::simClearRecords();
        Platform::Presence::simSetFullscreenForeground(false);
    }

    // Whichever tick reaches a due reminder first carries it out with all it brings, behind the same
    // gates, and the other tick does not again.
    void aDueReminderIsCarriedOutOnceAlikeFromEitherTick_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("gate");
        for (const QString gate : {"none", "all reminders off", "full screen"}) {
            QTest::addRow("window first, gate %s", qPrintable(gate)) << int(WindowTick) << gate;
            QTest::addRow("background first, gate %s", qPrintable(gate)) << int(BackgroundTick) << gate;
        }
    }
    void aDueReminderIsCarriedOutOnceAlikeFromEitherTick()
    {
        QFETCH(int, first);
        QFETCH(QString, gate);
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->write(Core::Keys::reminderEnabled, gate != "all reminders off");
        Platform::Presence::simSetFullscreenForeground(gate == "full screen");
        writeTasks({task("drink", 60)});
        FuncWindow window;
        QSignalSpy shown(Core::ReminderManager::instance(), &Core::ReminderManager::reminderReady);
        const int points = config->pointsBalance();

        // The other tick follows 30 s later, then both again.
        if (first == BackgroundTick) {
            scheduledTaskTick();
            clock.advanceMs(30000);
        }
        tickEvery30s(BothTicks, window, clock, 3);

        const int done = gate == "none" ? 1 : 0;
        QCOMPARE(shown.count(), done);
        if (done)
            QCOMPARE(shown.first(), (QVariantList{"事件提醒", "drink"}));
        QCOMPARE(config->read(Core::Keys::reminderCount), done);
        QCOMPARE(config->pointsBalance() - points, done);
        QCOMPARE(config->taskDoneCountToday(), done);
        const QJsonObject after = readTasks().at(0).toObject();
        QVERIFY(after.value("completed").toBool());
        QCOMPARE(after.value("missed").toBool(), !done);
    }

    // With tasks.json not to be saved, a task is carried out once all the same, the save is tried
    // again at every tick and said once, and it lands once the file can be written.
    void aTaskRunsOnceWhileItsFileCannotBeSaved_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("repeatCount");
        for (const auto& tick : {std::make_pair(WindowTick, "window"), std::make_pair(BackgroundTick, "background"),
                                 std::make_pair(BothTicks, "both")}) {
            QTest::addRow("one-shot reminder, %s tick", tick.second) << int(tick.first) << 0 << 0;
            QTest::addRow("one-shot program, %s tick", tick.second) << int(tick.first) << 3 << 0;
            QTest::addRow("daily program, %s tick", tick.second) << int(tick.first) << 3 << 1;
        }
    }
    void aTaskRunsOnceWhileItsFileCannotBeSaved()
    {
        QFETCH(int, ticks);
        QFETCH(int, action);
        QFETCH(int, repeatCount);
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        QStringList warnings;
        const Logger::Observer oldObserver =
            Logger::instance().setObserver([&warnings](int level, const QString&, const QString& message) {
                if (level == LogWarning)
                    warnings << message;
            });
        const QString tool = profile.root() + "/tool";
        QVERIFY(Core::FileIo::writeFileAtomic(tool, "#!/bin/sh\n"));
        Sim::SimDesktop desktop;
        desktop.missingPrograms = QStringList{"xdg-open"};
        Sim::simSetDesktop(desktop);
        QJsonObject due = task("due", 0, action);
        due.insert("programPath", action == 3 ? tool : QString());
        due.insert("repeatCount", repeatCount);
        // Larger than the limit below: no write of the file gets through.
        writeTasks({due, task(QString(100000, 'x'), -86400 * 30)});
        const QByteArray before = Core::FileIo::readFile(TaskStore::filePath()).data;
        FuncWindow window;
        QSignalSpy shown(Core::ReminderManager::instance(), &Core::ReminderManager::reminderReady);
        const auto runs = [&] {
            if (action == 0)
                return shown.count();
            int started = 0;
            for (const Sim::SimRecord& record : Sim::simRecords())
                started += record.program == tool ? 1 : 0;
            return started;
        };
        const TickOf which = TickOf(ticks);
        {
            const FileSizeLimit limit(65536);
            // Past the grace period and on to the same time the next day, and past that.
            tickEvery30s(which, window, clock, 40);
            QCOMPARE(runs(), 1);
            clock.setWall(kNow.addDays(1).addSecs(-60));
            tickEvery30s(which, window, clock, 40);
            QCOMPARE(runs(), repeatCount ? 2 : 1);
            QCOMPARE(Core::FileIo::readFile(TaskStore::filePath()).data, before);
            QCOMPARE(warnings.filter("tasks.json not saved: ").size(), 1);
        }
        tickEvery30s(which, window, clock, 2);
        Logger::instance().setObserver(oldObserver);
        QCOMPARE(runs(), repeatCount ? 2 : 1);
        const QJsonObject after = readTasks().at(0).toObject();
        if (repeatCount) {
            QCOMPARE(QDateTime::fromString(after.value("triggerTime").toString(), Qt::ISODate), kNow.addDays(2));
        } else {
            QVERIFY(after.value("completed").toBool());
            QVERIFY(!after.value("missed").toBool());
        }
        QCOMPARE(warnings.filter("tasks.json not saved: ").size(), 1);
    }

    void oneShotTasks_data()
    {
        QTest::addColumn<QJsonObject>("task");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<QString>("line");
        QTest::newRow("due 600 s ago") << task("drink", 600) << false << "exec: drink action=0 prog=";
        QTest::newRow("due 601 s ago") << task("drink", 601) << true << "missed (overdue 10 min): drink";
        QJsonObject empty = task("run", 0, 3);
        QTest::newRow("empty program") << empty << false << "exec: run action=3 prog=";
        QJsonObject failing = task("run", 0, 3);
        failing.insert("programPath", "/nowhere/tool --flag");
        QTest::newRow("failing start") << failing << true << "fallback startDetached failed: /nowhere/tool --flag";
        QTest::newRow("action 7") << task("odd", 0, 7) << true << "exec: odd action=7 prog=";
    }
    void oneShotTasks()
    {
        QFETCH(QJsonObject, task);
        QFETCH(bool, missed);
        QFETCH(QString, line);
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        Sim::SimDesktop desktop;
        desktop.missingPrograms = QStringList{"/nowhere/tool"};
        Sim::simSetDesktop(desktop);
        writeTasks({task});
        scheduledTaskTick();
        const QJsonObject after = readTasks().at(0).toObject();
        QVERIFY(after.value("completed").toBool());
        QCOMPARE(after.value("missed").toBool(), missed);
        QVERIFY2(profile.logText().contains(line), qPrintable(profile.logText()));
    }

    // A timed reminder is the user's own: a built-in one just before does not hold it back; the
    // master switch does, and says so.
    void userRemindersAndTheGates()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        QSignalSpy shown(Core::ReminderManager::instance(), &Core::ReminderManager::reminderReady);
        QVERIFY(Core::ReminderManager::instance()->fire("built-in", "t"));
        writeTasks({task("mine", 0)});
        scheduledTaskTick();
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.last().at(0).toString(), QString("事件提醒"));
        QVERIFY(!readTasks().at(0).toObject().value("missed").toBool());
        Core::ConfigManager::instance()->write(Core::Keys::reminderEnabled, false);
        writeTasks({task("held", 0)});
        scheduledTaskTick();
        QCOMPARE(shown.count(), 2);
        QVERIFY(readTasks().at(0).toObject().value("missed").toBool());
        QVERIFY(profile.logText().contains("reminder dropped by the reminder gates: held"));
    }

    void repeatingTasks_data()
    {
        QTest::addColumn<QJsonObject>("task");
        QTest::addColumn<QDateTime>("next");
        QJsonObject daily = task("daily", 60);
        daily.insert("repeatDaily", true);
        QTest::newRow("repeatDaily") << daily << kNow.addSecs(-60).addDays(1);
        QJsonObject weekly = task("weekly", 21 * 86400);
        weekly.insert("repeatUnit", 1);
        weekly.insert("repeatCount", 1);
        QTest::newRow("weekly three weeks late") << weekly << kNow.addDays(7);
    }
    void repeatingTasks()
    {
        QFETCH(QJsonObject, task);
        QFETCH(QDateTime, next);
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        writeTasks({task});
        scheduledTaskTick();
        const QJsonObject after = readTasks().at(0).toObject();
        QCOMPARE(QDateTime::fromString(after.value("triggerTime").toString(), Qt::ISODate), next);
        QVERIFY(!after.value("completed").toBool());
        QVERIFY(!after.contains("missed"));
    }

    void nothingDueLeavesTheFileAlone()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        QJsonObject disabled = task("off", 0);
        disabled.insert("enabled", false);
        QJsonObject done = task("done", 0);
        done.insert("completed", true);
        writeTasks({task("later", -60), disabled, done, QJsonValue(3)});
        const QByteArray before = Core::FileIo::readFile(TaskStore::filePath()).data;
        // Dated back, so that a rewrite would show in the file's time stamp.
        const QDateTime stamp = QDateTime::currentDateTime().addSecs(-60);
        QFile tasks(TaskStore::filePath());
        QVERIFY(tasks.open(QIODevice::ReadOnly) && tasks.setFileTime(stamp, QFileDevice::FileModificationTime));
        tasks.close();
        scheduledTaskTick();
        QCOMPARE(Core::FileIo::readFile(TaskStore::filePath()).data, before);
        QCOMPARE(QFileInfo(TaskStore::filePath()).lastModified(), stamp);
    }

    void aBusyTickReturns()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        writeTasks({task("drink", 0)});
        TaskStore::taskTickBusy = true;
        scheduledTaskTick();
        TaskStore::taskTickBusy = false;
        QVERIFY(!readTasks().at(0).toObject().value("completed").toBool());
    }

    // The user edits the second task while the box of the first is open: the edit stays.
    void aDeclinedShutdownAndAnEditMeanwhile()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        writeTasks({task("power", 0, 1), task("drink", 0)});
        answerConfirmation(false, [] {
            QJsonArray tasks = readTasks();
            QJsonObject edited = tasks.at(1).toObject();
            edited.insert("description", "drink tea");
            tasks.replace(1, edited);
            writeTasks(tasks);
        });
        scheduledTaskTick();
        const QJsonArray after = readTasks();
        QVERIFY(after.at(0).toObject().value("completed").toBool());
        QVERIFY(after.at(0).toObject().value("missed").toBool());
        QCOMPARE(after.at(1).toObject().value("description").toString(), QString("drink tea"));
        QVERIFY(!after.at(1).toObject().value("completed").toBool());
        QVERIFY(profile.logText().contains("shutdown cancelled by user: power"));
        QVERIFY(Sim::simRecords().isEmpty());
    }

    // A file past the read cap is set aside once, with one warning, and the tasks that end within
    // the cap take its place and go on firing.
    void aFilePastTheReadCapKeepsTheTasksWithinIt()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        QSignalSpy shown(Core::ReminderManager::instance(), &Core::ReminderManager::reminderReady);
        const QString huge(int(Core::FileIo::kDefaultMaxBytes), QLatin1Char('x'));
        writeTasks({task("drink", 0), task("later", -3600), task(huge, 0), task("beyond", 0)});
        const qint64 size = QFileInfo(TaskStore::filePath()).size();
        QVERIFY(size > Core::FileIo::kDefaultMaxBytes);

        scheduledTaskTick();
        QCOMPARE(QFileInfo(TaskStore::filePath() + ".bad").size(), size);
        QCOMPARE(shown.count(), 1);
        const QJsonArray kept = readTasks();
        QCOMPARE(kept.size(), 2);
        QVERIFY(kept.at(0).toObject().value("completed").toBool());
        QCOMPARE(kept.at(1).toObject().value("description").toString(), QString("later"));
        clock.advanceMs(30000);
        scheduledTaskTick();
        const QStringList warnings = profile.logText().split('\n').filter("[W]");
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains(TaskStore::filePath() + ".bad"));
    }

    // A tick writes the file back as compact as it found it, so one near the cap stays readable whole.
    void aFileNearTheReadCapStaysWhole()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        QJsonArray tasks{task("drink", 0)};
        while (tasks.size() < 50000)
            tasks.append(
                task(QStringLiteral("later %1").arg(tasks.size()).leftJustified(220, QLatin1Char('.')), -3600));
        writeTasks(tasks);
        const qint64 size = QFileInfo(TaskStore::filePath()).size();
        QVERIFY(size > TimedTasks::kMaxFileBytes * 9 / 10 && size < TimedTasks::kMaxFileBytes);

        scheduledTaskTick();
        QVERIFY(readTasks().at(0).toObject().value("completed").toBool());
        const TimedTasks::LoadResult loaded = TimedTasks::load(TaskStore::filePath());
        QVERIFY(loaded.read);
        QCOMPARE(loaded.tasks.size(), 50000);
        QVERIFY(!QFileInfo::exists(TaskStore::filePath() + ".bad"));
    }

    void aConfirmedRestartIsRecorded()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(kNow);
        writeTasks({task("reboot", 0, 2)});
        answerConfirmation(true);
        scheduledTaskTick();
        QCOMPARE(Sim::simRecords().size(), 1);
        QCOMPARE(Sim::simRecords().first().arguments, QStringList{"reboot"});
        QVERIFY(!readTasks().at(0).toObject().value("missed").toBool());
    }
};

MB_TEST_MAIN(ScheduledTasksTest)
#include "ScheduledTasksTest.moc"
