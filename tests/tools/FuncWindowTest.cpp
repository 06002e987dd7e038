#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "platform/SystemActions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ListRows.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/TestProfile.h"
#include "tools/DiaryManager.h"
#include "tools/FuncWindow.h"
#include "tools/ReminderManager.h"
#include "tools/ScheduledTasks.h"
#include "tools/TaskListModel.h"
#include "tools/TaskRowDelegate.h"
#include "tools/TimedEventsPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace Sim = Platform::SystemActions;

namespace {
using Test::clickButton;
using Test::onModal;

QJsonObject taskObject(const QString& description, const QDateTime& due, int action = 0, int count = 0, int unit = 0)
{
    TimedTask task;
    task.id = description;
    task.description = description;
    task.triggerTime = due;
    task.action = action;
    task.repeatCount = count;
    task.repeatUnit = unit;
    return task.toJson();
}
} // namespace

class FuncWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    QStringList m_lines;
    Logger::Observer m_oldObserver;

    QString path() const { return TaskStore::filePath(); }

    void writeTasks(const QJsonArray& array)
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(array).toJson());
    }

    QJsonArray readTasks() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).array();
    }

    static TimedEventsPage* timed(FuncWindow* window) { return window->findChild<TimedEventsPage*>(); }
    // The window's own parts, found as a user meets them: the side bar's entries, the page stack and
    // the task tick, the one timer of the window itself that runs every 30 s.
    static QList<QPushButton*> navButtons(FuncWindow* window)
    {
        return window->findChild<QWidget*>(QStringLiteral("funcSideBar"))->findChildren<QPushButton*>();
    }
    static QStackedWidget* pages(FuncWindow* window)
    {
        return window->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    static QTimer* taskTimer(FuncWindow* window)
    {
        for (QTimer* timer : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (timer->interval() == 30000)
                return timer;
        }
        return nullptr;
    }

    // What row `role` of the page's list holds, row by row.
    static QVariantList rowsOf(FuncWindow* window, int role)
    {
        QVariantList out;
        const QAbstractItemModel* model = timed(window)->m_taskList->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data(role);
        return out;
    }
    static QStringList badges(FuncWindow* window)
    {
        QStringList out;
        for (const QVariant& badge : rowsOf(window, TaskListModel::BadgeRole))
            out << badge.toString();
        return out;
    }
    static void clickRow(FuncWindow* window, int row, TaskRowDelegate::Part part)
    {
        Test::clickListRow(timed(window)->m_taskList, row,
                           [part](const QRect& rowRect) { return TaskRowDelegate::partRect(rowRect, part); });
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        qputenv("MB_TASK_SPIKE", QFile::encodeName(m_profile->root() + QStringLiteral("/tasks.json")));
        Sim::simSetDesktop(Sim::SimDesktop{});
        Sim::simClearRecords();
        m_lines.clear();
        m_oldObserver = Logger::instance().setObserver([this](int level, const QString& category, const QString& message) {
            m_lines << QStringLiteral("[%1][%2] %3").arg(Logger::levelLetter(level), category, message);
        });
    }
    void cleanup()
    {
        delete FuncWindow::current();
        Logger::instance().setObserver(m_oldObserver);
        qunsetenv("MB_TASK_SPIKE");
        m_clock.reset();
        m_profile.reset();
    }

    void tickTable()
    {
        const QDateTime now = m_clock->wallNow();
        struct Case
        {
            const char* name;
            QJsonObject task;
            QString line;          // a log line the tick must write
            bool completed;
            bool missed;
            QDateTime trigger;     // after the tick
            int pointsGained;
        };
        const QDateTime daily = now.addDays(-3).addSecs(-2 * 3600);
        Sim::SimDesktop desktop;
        desktop.missingPrograms = QStringList{QStringLiteral("xdg-open"), QStringLiteral("/opt/none/app")};
        const QList<Case> cases = {
            {"reminder 5 min late", taskObject(QStringLiteral("喝水"), now.addSecs(-300)),
             QStringLiteral("[I][Timer]   -> EXECUTING: 喝水 repeat=0"), true, false, now.addSecs(-300), 1},
            {"a name holding %2", taskObject(QStringLiteral("a%2b%1"), now.addSecs(-60)),
             QStringLiteral("[I][Timer]   -> EXECUTING: a%2b%1 repeat=0"), true, false, now.addSecs(-60), 1},
            {"11 min late", taskObject(QStringLiteral("开会"), now.addSecs(-660)),
             QStringLiteral("[I][Timer]   -> MISSED (overdue 11 min, grace 10): 开会"), true, true, now.addSecs(-660), 0},
            {"daily 3 d 2 h late", taskObject(QStringLiteral("daily"), daily, 0, 1, 0),
             QStringLiteral("[I][Timer]   -> rescheduled to: ") + now.addSecs(22 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
             false, false, now.addSecs(22 * 3600), 0},
            {"cancelled shutdown", taskObject(QStringLiteral("关机啦"), now.addSecs(-60), 1),
             QStringLiteral("[I][Timer] shutdown cancelled by user: 关机啦"), true, true, now.addSecs(-60), 0},
            {"empty path", taskObject(QStringLiteral("run"), now.addSecs(-60), 3),
             QStringLiteral("[I][Timer] RUN_PROGRAM: empty path"), true, false, now.addSecs(-60), 1},
            {"action 7", taskObject(QStringLiteral("odd action"), now.addSecs(-60), 7),
             QStringLiteral("[I][Timer]   -> EXECUTING: odd action repeat=0"), true, true, now.addSecs(-60), 0},
            {"unit 7", taskObject(QStringLiteral("odd unit"), now.addSecs(-60), 0, 1, 7),
             QStringLiteral("[I][Timer]   -> EXECUTING: odd unit repeat=1"), false, false, now.addSecs(-60).addDays(1), 0},
        };
        for (const Case& c : cases) {
            QJsonObject task = c.task;
            m_clock->setWall(now);
            writeTasks(QJsonArray{task});
            m_lines.clear();
            FuncWindow window;
            QSignalSpy reminders(Core::ReminderManager::instance(), &Core::ReminderManager::reminderReady);
            const int before = Core::ConfigManager::instance()->pointsBalance();
            const int doneBefore = Core::ConfigManager::instance()->taskDoneCountToday();
            if (task.value(QStringLiteral("action")).toInt() == 1)
                onModal([](QWidget* box) { clickButton(box, QStringLiteral("取消")); });
            window.onTaskTimerTick();
            const QJsonObject after = readTasks().at(0).toObject();
            QVERIFY2(c.line.isEmpty() || m_lines.contains(c.line), qPrintable(QLatin1String(c.name) + QLatin1Char('\n') + m_lines.join(QLatin1Char('\n'))));
            QCOMPARE(after.value(QStringLiteral("completed")).toBool(), c.completed);
            QCOMPARE(after.value(QStringLiteral("missed")).toBool(), c.missed);
            QCOMPARE(QDateTime::fromString(after.value(QStringLiteral("triggerTime")).toString(), Qt::ISODate), c.trigger);
            QCOMPARE(Core::ConfigManager::instance()->pointsBalance() - before, c.pointsGained);
            QCOMPARE(Core::ConfigManager::instance()->taskDoneCountToday() - doneBefore, c.pointsGained);
            if (QByteArray(c.name) == "reminder 5 min late") {
                QCOMPARE(reminders.count(), 1);
                QCOMPARE(badges(&window), QStringList{QStringLiteral("已执行")});
                m_clock->advanceMs(30000);
                window.onTaskTimerTick();
                QCOMPARE(reminders.count(), 1);
            }
            if (QByteArray(c.name) == "daily 3 d 2 h late") {
                QCOMPARE(m_lines.filter(QStringLiteral("rescheduled to")).size(), 4);
                QVERIFY(!m_lines.join('\n').contains(QStringLiteral("EXECUTING")));
            }
            if (QByteArray(c.name) == "cancelled shutdown") {
                QCOMPARE(badges(&window), QStringList{QStringLiteral("已错过")});
                QVERIFY(m_lines.contains(QStringLiteral("[I][TaskPower] confirm shutdown: 关机啦")));
                for (const Sim::SimRecord& r : Sim::simRecords())
                    QVERIFY(r.operation != QLatin1String("shutdown"));
            }
            if (QByteArray(c.name) == "unit 7") {
                m_clock->advanceMs(30000);
                window.onTaskTimerTick();
                QCOMPARE(reminders.count(), 1);
            }
        }

        // A start that fails both ways counts as missed and earns nothing.
        m_clock->setWall(now);
        Sim::simSetDesktop(desktop);
        QJsonObject failing = taskObject(QStringLiteral("app"), now.addSecs(-60), 3);
        failing.insert(QStringLiteral("programPath"), QStringLiteral("/opt/none/app"));
        writeTasks(QJsonArray{failing});
        FuncWindow window;
        const int before = Core::ConfigManager::instance()->pointsBalance();
        window.onTaskTimerTick();
        QVERIFY(m_lines.contains(QStringLiteral("[W][Timer] fallback startDetached failed: /opt/none/app")));
        const QJsonObject after = readTasks().at(0).toObject();
        QVERIFY(after.value(QStringLiteral("completed")).toBool() && after.value(QStringLiteral("missed")).toBool());
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance(), before);
    }

    void busyFlagAndOutsideEdit()
    {
        const QDateTime now = m_clock->wallNow();
        writeTasks(QJsonArray{taskObject(QStringLiteral("a"), now.addSecs(-60))});
        FuncWindow window;
        QSignalSpy reminders(Core::ReminderManager::instance(), &Core::ReminderManager::reminderReady);
        TaskStore::taskTickBusy = true;
        window.onTaskTimerTick();
        TaskStore::taskTickBusy = false;
        QCOMPARE(reminders.count(), 0);
        QVERIFY(m_lines.filter(QStringLiteral("tick:")).isEmpty());

        // The other tick handled it and a second task came in by hand.
        QJsonObject handled = taskObject(QStringLiteral("a"), now.addSecs(-60));
        handled.insert(QStringLiteral("completed"), true);
        writeTasks(QJsonArray{handled, taskObject(QStringLiteral("b"), now.addSecs(3600))});
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(now.addSecs(5), QFileDevice::FileModificationTime));
        file.close();
        window.onTaskTimerTick();
        QVERIFY(m_lines.contains(QStringLiteral("[I][Timer] tasks.json changed outside, reloading")));
        QCOMPARE(reminders.count(), 0);
        QCOMPARE(timed(&window)->m_taskSummary->text(), QStringLiteral("共 2 个事件, 1 个待执行"));
    }

    // The background tick runs a due reminder while the window is open; a page change right after
    // lands on the file as it now is, so the window's tick finds nothing due again. An edit by hand
    // in that gap stays too.
    void aTaskTheBackgroundTickRanRunsOnce()
    {
        const QDateTime now = m_clock->wallNow();
        const struct {
            const char* name;
            std::function<void(FuncWindow&)> change;
            std::function<void(const QJsonArray&)> check;
        } changes[] = {
            {"box unticked",
             [](FuncWindow& w) { clickRow(&w, 1, TaskRowDelegate::Toggle); },
             [](const QJsonArray& after) { QVERIFY(!after.at(1).toObject().value(QStringLiteral("enabled")).toBool()); }},
            {"deleted",
             [](FuncWindow& w) {
                 onModal([](QWidget* box) { clickButton(box, QStringLiteral("Yes")); });
                 timed(&w)->deleteTask(QStringLiteral("later"));
             },
             [](const QJsonArray& after) { QCOMPARE(after.size(), 2); }},
            {"edited",
             [](FuncWindow& w) {
                 onModal([](QWidget* editor) {
                     editor->findChild<QLineEdit*>(QStringLiteral("timedDescription"))->setText(QStringLiteral("race-C2"));
                     clickButton(editor, QStringLiteral("保存"));
                 });
                 timed(&w)->editTimedEvent(QStringLiteral("race-C"), QString());
             },
             [](const QJsonArray& after) {
                 QCOMPARE(after.at(0).toObject().value(QStringLiteral("description")).toString(), QStringLiteral("race-C2"));
             }},
        };
        for (const auto& c : changes) {
            m_lines.clear();
            m_clock->setWall(now);
            writeTasks(QJsonArray{taskObject(QStringLiteral("race-C"), now.addSecs(-10)),
                                  taskObject(QStringLiteral("later"), now.addSecs(3600))});
            FuncWindow window;
            QSignalSpy shown(Core::ReminderManager::instance(), &Core::ReminderManager::reminderReady);

            scheduledTaskTick();
            QCOMPARE(shown.count(), 1);
            QJsonArray onDisk = readTasks();
            onDisk.append(taskObject(QStringLiteral("by hand"), now.addSecs(7200)));
            writeTasks(onDisk);
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(now.addSecs(2), QFileDevice::FileModificationTime));
            file.close();

            c.change(window);
            m_clock->advanceMs(10000);
            window.onTaskTimerTick();
            QVERIFY2(shown.count() == 1, c.name);
            QCOMPARE(m_lines.filter(QStringLiteral("-> EXECUTING: race-C")).size(), 0);
            const QJsonArray after = readTasks();
            QVERIFY2(after.at(0).toObject().value(QStringLiteral("completed")).toBool(), c.name);
            QCOMPARE(after.last().toObject().value(QStringLiteral("description")).toString(), QStringLiteral("by hand"));
            c.check(after);
        }
    }

    // Both ticks start a program line alike, here with no desktop handler to open it.
    void programLinesStartTheSameInBothTicks()
    {
        const QDateTime now = m_clock->wallNow();
        const QString tool = m_profile->root() + QStringLiteral("/my tools/run me");
        QVERIFY(Core::FileIo::writeFileAtomic(tool, "#!/bin/sh\n"));
        const QString absent = m_profile->root() + QStringLiteral("/none");
        const struct {
            QString line;
            QString program;
            QStringList arguments;
        } cases[] = {
            {tool, tool, {}},
            {QLatin1Char('"') + tool + QStringLiteral("\" --fast \"a b\""), tool, {QStringLiteral("--fast"), QStringLiteral("a b")}},
            {absent + QStringLiteral(" --fast"), absent, {QStringLiteral("--fast")}},
        };
        Sim::SimDesktop desktop;
        // No program is named by the quoted line's first blank-separated word either.
        desktop.missingPrograms = QStringList{QStringLiteral("xdg-open"), QLatin1Char('"') + tool.section(QLatin1Char(' '), 0, 0)};
        Sim::simSetDesktop(desktop);
        for (const auto& c : cases) {
            for (const QString& operation : {QStringLiteral("scheduledTask"), QStringLiteral("timedTask")}) {
                QJsonObject task = taskObject(QStringLiteral("run"), now.addSecs(-10), 3);
                task.insert(QStringLiteral("programPath"), c.line);
                writeTasks(QJsonArray{task});
                Sim::simClearRecords();
                if (operation == QLatin1String("scheduledTask")) {
                    scheduledTaskTick();
                } else {
                    FuncWindow window;
                    window.onTaskTimerTick();
                }
                QList<Sim::SimRecord> started;
                for (const Sim::SimRecord& record : Sim::simRecords()) {
                    if (record.operation == operation)
                        started << record;
                }
                QVERIFY2(started.size() == 1, qPrintable(operation + QLatin1Char(' ') + c.line));
                QCOMPARE(started.at(0).program, c.program);
                QCOMPARE(started.at(0).arguments, c.arguments);
            }
        }
    }

    // An empty file reads as no tasks once, not as a change at every tick.
    void anEmptyFileIsReadOnce()
    {
        QVERIFY(Core::FileIo::writeFileAtomic(path(), QByteArray()));
        FuncWindow window;
        for (int i = 0; i < 3; ++i) {
            m_clock->advanceMs(30000);
            window.onTaskTimerTick();
        }
        QVERIFY(m_lines.filter(QStringLiteral("changed outside")).isEmpty());
        QCOMPARE(m_lines.filter(QStringLiteral("tasks.json is empty")).size(), 1);
        QCOMPARE(timed(&window)->m_taskSummary->text(), QStringLiteral("共 0 个事件, 0 个待执行"));
    }

    void fileRoundTripAndLegacy()
    {
        TimedTask full;
        full.id = QStringLiteral("id-1");
        full.description = QStringLiteral("描述");
        full.triggerTime = QDateTime(QDate(2026, 3, 1), QTime(8, 30));
        full.action = 3;
        full.programPath = QStringLiteral("记事本");
        full.completed = true;
        full.enabled = false;
        full.missed = true;
        full.repeatCount = 2;
        full.repeatUnit = 1;
        QVERIFY(TimedTasks::save(path(), {full, TimedTask()}));
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        QVERIFY(raw.contains("\"triggerTime\":\"2026-03-01T08:30:00\""));
        const TimedTasks::LoadResult back = TimedTasks::load(path());
        QVERIFY(back.read);
        QCOMPARE(back.tasks.size(), 2);
        QCOMPARE(back.tasks[0].toJson(), full.toJson());
        QCOMPARE(back.tasks[1].toJson(), TimedTask().toJson());

        writeTasks(QJsonArray{QJsonObject{{QStringLiteral("repeatDaily"), true}},
                              QJsonObject{{QStringLiteral("repeatDaily"), true}, {QStringLiteral("repeatCount"), 3}},
                              QJsonObject{{QStringLiteral("description"), QStringLiteral("x")}}});
        const QList<TimedTask> legacy = TimedTasks::load(path()).tasks;
        QCOMPARE(legacy[0].repeatCount, 1);
        QCOMPARE(legacy[0].repeatUnit, 0);
        QVERIFY(!legacy[0].triggerTime.isValid());
        QCOMPARE(legacy[1].repeatCount, 3);
        QVERIFY(legacy[2].enabled && !legacy[2].completed && !legacy[2].missed);
        QVERIFY(TimedTasks::save(path(), legacy));
        QVERIFY(!readTasks().at(0).toObject().contains(QStringLiteral("repeatDaily")));
    }

    void garbageIsSetAside()
    {
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"not\": \"an array\"}");
        }
        FuncWindow window;
        QVERIFY(timed(&window)->m_store.tasks().isEmpty());
        QVERIFY(QFile::exists(path() + QStringLiteral(".bad")));
        QVERIFY(m_lines.contains(QStringLiteral("[W][Timer] tasks.json unreadable, set aside: ") + path()));
        QCOMPARE(timed(&window)->m_taskSummary->text(), QStringLiteral("共 0 个事件, 0 个待执行"));
        QVERIFY(!timed(&window)->m_taskEmpty->isHidden() && timed(&window)->m_taskList->isHidden());
        QCOMPARE(timed(&window)->m_taskEmpty->text(), QStringLiteral("No events yet. Click \"+ Add\" to create one."));
    }

    // The window opened on a file past the read cap lists the tasks that end within the cap.
    void aFilePastTheReadCapListsTheTasksWithinIt()
    {
        const QDateTime now = m_clock->wallNow();
        writeTasks(QJsonArray{taskObject(QStringLiteral("a"), now.addSecs(3600)),
                              taskObject(QString(int(Core::FileIo::kDefaultMaxBytes), QLatin1Char('x')), now),
                              taskObject(QStringLiteral("b"), now.addSecs(3600))});
        FuncWindow window;
        QVERIFY(QFile::exists(path() + QStringLiteral(".bad")));
        QCOMPARE(timed(&window)->m_taskSummary->text(), QStringLiteral("共 1 个事件, 1 个待执行"));
        QCOMPARE(readTasks().size(), 1);
        window.onTaskTimerTick();
        QVERIFY(m_lines.filter(QStringLiteral("changed outside")).isEmpty());
    }

    void cutShortSaveKeepsOldFile()
    {
        QList<TimedTask> tasks;
        for (int i = 0; i < 3; ++i) {
            TimedTask t;
            t.id = QString::number(i);
            tasks << t;
        }
        QVERIFY(TimedTasks::save(path(), tasks));
        for (int i = 0; i < 2000; ++i) {
            TimedTask t;
            t.description = QString(200, QLatin1Char('x'));
            tasks << t;
        }
        struct rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        struct rlimit small = old;
        small.rlim_cur = 4096;
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const bool saved = TimedTasks::save(path(), tasks);
        setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(!saved);
        QCOMPARE(TimedTasks::load(path()).tasks.size(), 3);
    }

    void frame()
    {
        FuncWindow::showWindow(nullptr);
        FuncWindow* window = FuncWindow::current();
        QVERIFY(window);
        FuncWindow::showWindow(nullptr);
        QCOMPARE(FuncWindow::current(), window);
        QCOMPARE(m_lines.filter(QStringLiteral("[I][FuncWnd] created")).size(), 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("功能"));
        QCOMPARE(navButtons(window).size(), 7);
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("funcSideBar"))->styleSheet().contains(QStringLiteral("#f5f5f5")));

        window->switchFeature(2);
        window->switchFeature(-1);
        window->switchFeature(7);
        QCOMPARE(pages(window)->currentIndex(), 2);

        navButtons(window).at(4)->click();
        QCOMPARE(pages(window)->currentIndex(), 4);
        navButtons(window).at(0)->click();
        QCOMPARE(pages(window)->currentIndex(), 0);

        // Closing hides; the tick goes on and is the only timer left running once the sounds are primed.
        QTRY_VERIFY_WITH_TIMEOUT(!m_lines.filter(QStringLiteral("[FuncWnd] sound banks")).isEmpty(), 10000);
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(FuncWindow::current(), window);
        int active = 0;
        for (QTimer* timer : window->findChildren<QTimer*>())
            active += timer->isActive() ? 1 : 0;
        QCOMPARE(active, 1);
        QVERIFY(taskTimer(window)->isActive());
        QCOMPARE(taskTimer(window)->interval(), 30000);

        delete window;
        QVERIFY(!FuncWindow::current());
        QVERIFY(m_lines.contains(QStringLiteral("[I][FuncWnd] destroyed")));
    }

    // At the window's own size every name on a card, chip or button of every page stands whole:
    // the text has the room it needs.
    void namesStandWholeAtTheWindowsSize()
    {
        writeTasks({taskObject(QStringLiteral("喝水"), Core::Clock::now().addSecs(3600), 0, 3, 1),
                    taskObject(QStringLiteral("关机"), Core::Clock::now().addSecs(7200), 1)});
        for (const char* category : {"诗词", "冷知识", "名言"})
            Core::ConfigManager::instance()->addFavorite(QStringLiteral("山中何事？松花酿酒，春水煎茶。") + QLatin1String(category),
                                                         QString::fromUtf8(category));
        Core::DiaryManager::instance()->addEntry(QStringLiteral("今天天气很好"), {}, false, QString(), QStringLiteral("晴天"));
        FuncWindow::showWindow(nullptr);
        FuncWindow* window = FuncWindow::current();
        QCOMPARE(window->size(), QSize(680, 440));
        QStringList cut;
        for (int page = 0; page < navButtons(window).size(); ++page) {
            navButtons(window).at(page)->click();
            if (QAbstractButton* palette = pages(window)->currentWidget()->findChild<QAbstractButton*>(QStringLiteral("palette")))
                palette->click();
            QApplication::processEvents();
            QWidget* shown = pages(window)->currentWidget();
            QList<QWidget*> named;
            for (QAbstractButton* button : shown->findChildren<QAbstractButton*>())
                named << button;
            for (QLabel* label : shown->findChildren<QLabel*>()) {
                if (!label->wordWrap() && !label->text().isEmpty())
                    named << label;
            }
            for (QWidget* w : named) {
                const QString text = w->property("text").toString();
                if (!w->isVisibleTo(window) || text.isEmpty())
                    continue;
                if (w->width() < w->sizeHint().width())
                    cut << QStringLiteral("page %1 %2 \"%3\": %4 of %5 px").arg(page).arg(QLatin1String(w->metaObject()->className()), text).arg(w->width()).arg(w->sizeHint().width());
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void sideBarFollowsSkin()
    {
        FuncWindow window;
        Core::ConfigManager::instance()->setWallpaper(QStringLiteral("warm_sand"));
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("funcSideBar"))->styleSheet(), QStringLiteral("background: rgba(255,255,255,186);"));
        Core::ConfigManager::instance()->setWallpaper(QString());
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("funcSideBar"))->styleSheet(), QStringLiteral("background: #f5f5f5;"));
    }

    void weeklyReview()
    {
        FuncWindow window;
        Core::DiaryManager* diary = Core::DiaryManager::instance();
        const struct
        {
            std::function<void()> emitIt;
            const char* text;
        } boxes[] = {
            {[diary] { emit diary->reviewReady(QString()); }, "保存后我会给你写句点评~"},
            {[diary] { emit diary->reviewFailedNoPoints(); }, "积分不足（回顾需 10 积分）"},
        };
        for (const auto& box : boxes) {
            QString title;
            QString shown;
            onModal([&](QWidget* modal) {
                title = modal->windowTitle();
                shown = static_cast<QMessageBox*>(modal)->text();
                clickButton(modal, QStringLiteral("OK"));
            });
            box.emitIt();
            QCOMPARE(title, QStringLiteral("本周回顾"));
            QCOMPARE(shown, QString::fromUtf8(box.text));
        }
        QVERIFY(!window.findChild<QDialog*>(QStringLiteral("weeklyReview")));

        emit diary->reviewReady(QStringLiteral("这一周\n慢慢过"));
        auto* dialog = window.findChild<QDialog*>(QStringLiteral("weeklyReview"));
        QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("本周回顾"));
        auto* view = dialog->findChild<QTextEdit*>();
        QVERIFY(view->isReadOnly());
        QVERIFY(view->minimumWidth() >= 360 && view->minimumHeight() >= 240);
        clickButton(dialog, QStringLiteral("复制"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("这一周\n慢慢过"));
        QPointer<QDialog> guard(dialog);
        dialog->close();
        QTRY_VERIFY(!guard);
    }

    void openTimedEventEditorPrefills()
    {
        QString title;
        QStringList labels;
        QString description;
        QDate date;
        int hour = -1;
        int minute = -1;
        m_clock->setWall(QDateTime(QDate(2026, 3, 14), QTime(14, 37)));
        onModal([&](QWidget* editor) {
            title = editor->windowTitle();
            for (QLabel* label : editor->findChildren<QLabel*>())
                labels << label->text();
            description = editor->findChild<QLineEdit*>(QStringLiteral("timedDescription"))->text();
            date = editor->findChild<QDateEdit*>(QStringLiteral("timedDate"))->date();
            hour = editor->findChild<QSpinBox*>(QStringLiteral("timedHour"))->value();
            minute = editor->findChild<QSpinBox*>(QStringLiteral("timedMinute"))->value();
            clickButton(editor, QStringLiteral("保存"));
        });
        FuncWindow::openTimedEventEditor(QStringLiteral("喝水"), nullptr);
        QCOMPARE(title, QStringLiteral("添加事件"));
        for (const char* row : {"事件描述:", "触发时间:", "动作类型:", "程序路径:"})
            QVERIFY2(labels.contains(QString::fromUtf8(row)), row);
        QCOMPARE(description, QStringLiteral("喝水"));
        QCOMPARE(date, QDate(2026, 3, 14));
        QCOMPARE(hour, 14);
        QCOMPARE(minute, 37);
        FuncWindow* window = FuncWindow::current();
        QCOMPARE(pages(window)->currentIndex(), 0);
        QCOMPARE(timed(window)->m_store.tasks().size(), 1);
        QVERIFY(!timed(window)->m_store.tasks()[0].id.contains(QLatin1Char('{')));
        QCOMPARE(readTasks().size(), 1);
    }

    void pageBadgesAndEdits()
    {
        const QDateTime now = m_clock->wallNow();
        QJsonObject disabledMissed = taskObject(QStringLiteral("d"), now);
        disabledMissed.insert(QStringLiteral("enabled"), false);
        disabledMissed.insert(QStringLiteral("missed"), true);
        QJsonObject missed = taskObject(QStringLiteral("m"), now);
        missed.insert(QStringLiteral("missed"), true);
        missed.insert(QStringLiteral("completed"), true);
        QJsonObject done = taskObject(QStringLiteral("c"), now.addSecs(3600));
        done.insert(QStringLiteral("completed"), true);
        writeTasks(QJsonArray{disabledMissed, missed, done, taskObject(QStringLiteral("p"), now.addSecs(60), 0, 2, 1)});
        FuncWindow window;
        QCOMPARE(badges(&window), (QStringList{QStringLiteral("已停用"), QStringLiteral("已错过"), QStringLiteral("已执行"),
                                             QStringLiteral("待执行")}));
        QCOMPARE(rowsOf(&window, TaskListModel::BadgeColorRole),
                 (QVariantList{QColor("#999"), QColor("#b06a3b"), QColor("#27ae60"), QColor("#ff8c42")}));
        QCOMPARE(rowsOf(&window, TaskListModel::BadgeBackgroundRole),
                 (QVariantList{QColor("#f0f0f0"), QColor("#fbeee6"), QColor("#e8f8ef"), QColor("#fff3e0")}));
        QCOMPARE(rowsOf(&window, TaskListModel::DimRole), (QVariantList{true, true, true, false}));
        QCOMPARE(timed(&window)->m_taskSummary->text(), QStringLiteral("共 4 个事件, 1 个待执行"));
        QCOMPARE(rowsOf(&window, TaskListModel::RepeatRole).at(3).toString(), QStringLiteral("每2周"));

        // A new description keeps the done state; a new time clears it.
        onModal([](QWidget* editor) {
            editor->findChild<QLineEdit*>(QStringLiteral("timedDescription"))->setText(QStringLiteral("c2"));
            clickButton(editor, QStringLiteral("保存"));
        });
        timed(&window)->editTimedEvent(QStringLiteral("c"), QString());
        QCOMPARE(timed(&window)->m_store.tasks()[2].description, QStringLiteral("c2"));
        QVERIFY(timed(&window)->m_store.tasks()[2].completed);
        onModal([](QWidget* editor) {
            editor->findChild<QSpinBox*>(QStringLiteral("timedHour"))->setValue(20);
            clickButton(editor, QStringLiteral("保存"));
        });
        timed(&window)->editTimedEvent(QStringLiteral("c"), QString());
        QVERIFY(!timed(&window)->m_store.tasks()[2].completed && !timed(&window)->m_store.tasks()[2].missed);
        QCOMPARE(badges(&window).at(2), QStringLiteral("待执行"));

        // The program row shows for "运行程序", the path row only for the custom entry.
        bool programShown = false;
        bool pathShownForCustom = false;
        bool pathHiddenForNamed = false;
        onModal([&](QWidget* editor) {
            auto* action = editor->findChild<QComboBox*>(QStringLiteral("timedAction"));
            auto* program = editor->findChild<QComboBox*>(QStringLiteral("timedProgram"));
            QWidget* pathRow = editor->findChild<QWidget*>(QStringLiteral("timedPathRow"));
            QVERIFY(program->isHidden());
            action->setCurrentIndex(3);
            programShown = !program->isHidden();
            pathShownForCustom = !pathRow->isHidden();
            program->setCurrentIndex(2);
            pathHiddenForNamed = pathRow->isHidden();
            editor->findChild<QLineEdit*>(QStringLiteral("timedDescription"))->setText(QStringLiteral(" 记 "));
            clickButton(editor, QStringLiteral("保存"));
        });
        timed(&window)->onAddTimedEvent();
        QVERIFY(programShown && pathShownForCustom && pathHiddenForNamed);
        QCOMPARE(timed(&window)->m_store.tasks().last().programPath, QStringLiteral("记事本"));
        QCOMPARE(timed(&window)->m_store.tasks().last().description, QStringLiteral("记"));

        // Unchecking disables at once and saves.
        clickRow(&window, 3, TaskRowDelegate::Toggle);
        QCOMPARE(badges(&window).at(3), QStringLiteral("已停用"));
        QVERIFY(!readTasks().at(3).toObject().value(QStringLiteral("enabled")).toBool());

        // Deleting asks; No keeps the task, Yes removes it.
        QStringList questions;
        onModal([&](QWidget* box) {
            questions << static_cast<QMessageBox*>(box)->text();
            clickButton(box, QStringLiteral("No"));
        });
        timed(&window)->deleteTask(QStringLiteral("d"));
        QCOMPARE(timed(&window)->m_store.tasks().size(), 5);
        onModal([&](QWidget* box) {
            questions << static_cast<QMessageBox*>(box)->text();
            clickButton(box, QStringLiteral("Yes"));
        });
        timed(&window)->deleteTask(QStringLiteral("d"));
        QCOMPARE(questions, QStringList({QStringLiteral("确定要删除该事件吗？"), QStringLiteral("确定要删除该事件吗？")}));
        QCOMPARE(timed(&window)->m_store.tasks().size(), 4);
        QCOMPARE(timed(&window)->m_store.indexOf(QStringLiteral("d")), -1);
        QCOMPARE(readTasks().size(), 4);
    }

    // The page holds as many widgets with thousands of tasks as with three, and a click on a row far
    // down acts on that row's task.
    void aLongListIsShownWithoutAWidgetPerRow()
    {
        const QDateTime now = m_clock->wallNow();
        const auto writeMany = [&](int count) {
            QJsonArray tasks;
            for (int i = 0; i < count; ++i)
                tasks.append(taskObject(QStringLiteral("t%1").arg(i), now.addSecs(3600 + i)));
            writeTasks(tasks);
        };
        const auto widgetsWith = [&](int count) {
            writeMany(count);
            FuncWindow window;
            return timed(&window)->findChildren<QWidget*>().size();
        };
        QCOMPARE(widgetsWith(5000), widgetsWith(3));

        writeMany(5000);
        FuncWindow window;
        clickRow(&window, 4990, TaskRowDelegate::Toggle);
        QVERIFY(!readTasks().at(4990).toObject().value(QStringLiteral("enabled")).toBool());
        QCOMPARE(badges(&window).at(4990), QStringLiteral("已停用"));

        QString edited;
        onModal([&](QWidget* editor) {
            edited = editor->findChild<QLineEdit*>(QStringLiteral("timedDescription"))->text();
            clickButton(editor, QStringLiteral("取消"));
        });
        clickRow(&window, 4995, TaskRowDelegate::Edit);
        QCOMPARE(edited, QStringLiteral("t4995"));

        onModal([](QWidget* box) { clickButton(box, QStringLiteral("Yes")); });
        clickRow(&window, 4999, TaskRowDelegate::Delete);
        QCOMPARE(readTasks().size(), 4999);
        QCOMPARE(timed(&window)->m_store.indexOf(QStringLiteral("t4999")), -1);
        QCOMPARE(timed(&window)->m_taskSummary->text(), QStringLiteral("共 4999 个事件, 4998 个待执行"));
    }
};

MB_TEST_MAIN(FuncWindowTest)
#include "FuncWindowTest.moc"
