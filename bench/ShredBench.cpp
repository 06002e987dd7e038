// Prints what noticing deleted files and shredding them costs: one trash watcher scan over 10,000
// index entries (nothing new, then one new entry), and one shredder frame rendered off screen.
// Run it on a throw-away HOME with MB_PLATFORM=sim.
#include "app/Application.h"
#include "core/EnvironmentOverrides.h"
#include "effects/DeleteShredFx.h"
#include "effects/DeleteShredWatcher.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void writeEntry(const QString& folder, int i, const QDateTime& deleted)
{
    QFile file(QStringLiteral("%1/file%2.txt.trashinfo").arg(folder).arg(i));
    if (file.open(QIODevice::WriteOnly))
        file.write("[Trash Info]\nPath=/home/u/file" + QByteArray::number(i) + ".txt\nDeletionDate="
                   + deleted.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + "\n");
}

struct Figures
{
    double median = 0;
    double p95 = 0;
};

template <typename Work>
Figures measure(int runs, Work work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("MB_PLATFORM", "sim");
    QApplication app(argc, argv);
    App::configureApplication(app);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Trash/info"));
    QDir().mkpath(folder);
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    for (int i = 0; i < 10000; ++i)
        writeEntry(folder, i, old);
    qputenv(Env::TrashDirs, folder.toLocal8Bit());
    Desktop::DeleteShredWatcher* watcher = Desktop::DeleteShredWatcher::instance();
    watcher->setEnabled(true);

    const Figures quiet = measure(50, [watcher](int) { watcher->scan(); });
    std::printf("watcher scan, 10,000 entries, nothing new: median %.2f ms, p95 %.2f ms\n", quiet.median, quiet.p95);
    const Figures fresh = measure(50, [watcher, &folder](int i) {
        writeEntry(folder, 20000 + i, QDateTime::currentDateTime());
        watcher->scan();
    });
    std::printf("watcher scan, 10,000 entries, one new (written in the timing): median %.2f ms, p95 %.2f ms\n",
                fresh.median, fresh.p95);
    watcher->setEnabled(false);

    const QString path = QStringLiteral("/home/u/docs/report.txt");
    const Figures icon = measure(20, [&path](int) { Desktop::DeleteShredFx::iconForPath(path); });
    std::printf("shredder icon lookup: median %.2f ms, p95 %.2f ms\n", icon.median, icon.p95);
    for (const int at : {0, 300, 600}) {
        const Figures frame = measure(30, [&path, at](int) {
            Desktop::DeleteShredFx::renderOffscreen(QPoint(400, 300), path, 3, at);
        });
        std::printf("shredder renderOffscreen at %d ms (lookup, steps and one paint): median %.2f ms, p95 %.2f ms\n", at,
                    frame.median, frame.p95);
    }
    return 0;
}
