// Prints what opening the tools window on its timed-event page costs with many tasks: wall and CPU
// time from the call to the first painted page, and the process's resident memory before and after.
// `tasks_bench [count] [picture.png]`: runs offscreen on a throw-away profile; with a picture path it
// also saves a grab of the page.
#include "bench/BenchProfile.h"
#include "tools/FuncWindow.h"
#include "tools/TaskStore.h"
#include "tools/TimedEventsPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// VmRSS or VmHWM of /proc/self/status, in MiB.
double statusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

QList<TimedTask> sampleTasks(int count)
{
    const QDateTime start(QDate(2026, 3, 14), QTime(9, 0));
    QList<TimedTask> tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i) {
        TimedTask task;
        task.id = QStringLiteral("task-%1").arg(i);
        task.description = QStringLiteral("第%1件事：给绿萝浇水，顺便看看窗台").arg(i + 1);
        task.triggerTime = start.addSecs(3600LL * 24 * (i + 1));
        task.action = i % 4 == 3 ? 0 : i % 4;
        task.repeatCount = i % 3 == 1 ? 2 : 0;
        task.repeatUnit = 1;
        task.enabled = i % 5 != 2;
        task.completed = i % 7 == 4;
        tasks.append(task);
    }
    return tasks;
}
} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 50000;
    const QString picture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir root;
    Bench::useProfile(root.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench::openSettings(root.path());
    if (!TimedTasks::save(TaskStore::filePath(), sampleTasks(count)))
        return 1;
    QApplication::processEvents();

    const double rssBefore = statusMiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMs();
    FuncWindow::showWindow(nullptr);
    FuncWindow::current()->repaint();
    QApplication::processEvents();
    const double cpu = cpuMs() - cpuStart;
    const double wall = timer.nsecsElapsed() / 1e6;
    std::printf("timed-event page open, %d tasks: %.0f ms wall, %.0f ms CPU; resident %.0f MiB before, %.0f MiB "
                "after, peak %.0f MiB\n",
                count, wall, cpu, rssBefore, statusMiB("VmRSS:"), statusMiB("VmHWM:"));
    if (!picture.isEmpty())
        FuncWindow::current()->findChild<TimedEventsPage*>()->grab().save(picture);
    delete FuncWindow::current();
    return 0;
}
