// Prints what rebuilding the tools window's favourites page costs with 500 favourites: the list
// taken down and every card made again, with the layout and style work of showing it.
// `favorites_bench long`: what scrolling to the end of 5,000 favourites costs in time and memory.
// `favorites_bench grab PICTURE.png`: saves a grab of the page with three favourites.
// Each runs offscreen on a throw-away profile.
#include "bench/BenchProfile.h"
#include "tools/FavoritesPage.h"
#include "tools/FuncWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
constexpr int kFavorites = 500;
constexpr int kLongCollection = 5000;
constexpr int kRounds = 9;

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

QString quote(int i)
{
    return QStringLiteral("第%1句：").arg(i) + QString(40, QChar(u'字'));
}

// Written before the settings store reads it: adding them one by one writes the file each time.
void writeFavorites(int count)
{
    QJsonArray favorites;
    for (int i = 0; i < count; ++i)
        favorites.append(QJsonObject{{QStringLiteral("text"), quote(i)},
                                     {QStringLiteral("category"), QStringLiteral("类别%1").arg(i % 6)},
                                     {QStringLiteral("time"), QStringLiteral("2026-03-14")}});
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/mossbell");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/favorites.json"));
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(favorites).toJson(QJsonDocument::Compact));
}

// The page's list scrolled down until its end stays where it is.
int scrollToTheEnd(FavoritesPage* page)
{
    QScrollBar* bar = nullptr;
    for (QAbstractScrollArea* area : page->findChildren<QAbstractScrollArea*>())
        bar = area->verticalScrollBar();
    int steps = 0;
    for (int steady = 0; bar && steady < 3; ++steps) {
        const int end = bar->maximum();
        bar->setValue(end);
        QApplication::processEvents();
        steady = bar->maximum() == end ? steady + 1 : 0;
    }
    return steps;
}

int longCollection()
{
    FuncWindow::openFavorites(nullptr);
    QApplication::processEvents();
    auto* page = FuncWindow::current()->findChild<FavoritesPage*>();
    const double before = residentMiB();
    QElapsedTimer timer;
    timer.start();
    const int steps = scrollToTheEnd(page);
    std::printf("favourites scrolled to the end, %d favourites: %.0f ms in %d steps, resident %.0f MiB before, "
                "%.0f MiB after\n",
                kLongCollection, timer.nsecsElapsed() / 1e6, steps, before, residentMiB());
    delete FuncWindow::current();
    return 0;
}

int grab(const QString& picture)
{
    FuncWindow::openFavorites(nullptr);
    QApplication::processEvents();
    FuncWindow::current()->findChild<FavoritesPage*>()->grab().save(picture);
    delete FuncWindow::current();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    Bench::useProfile(root.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("long")) {
        writeFavorites(kLongCollection);
        Bench::openSettings(root.path());
        return longCollection();
    }
    if (mode == QLatin1String("grab") && argc > 2) {
        writeFavorites(3);
        Bench::openSettings(root.path());
        return grab(QString::fromLocal8Bit(argv[2]));
    }
    Core::ConfigManager* config = Bench::openSettings(root.path());
    for (int i = 0; i < kFavorites; ++i)
        config->addFavorite(QStringLiteral("第%1句：").arg(i) + QString(40, QChar(u'字')),
                            QStringLiteral("类别%1").arg(i % 6));

    FuncWindow::openFavorites(nullptr);
    QApplication::processEvents();
    // CPU time beside wall time: on a shared machine the wall time also counts the other programs.
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuMs();
        FuncWindow::openFavorites(nullptr);
        QApplication::processEvents();
        cpu.push_back(cpuMs() - cpuStart);
        wall.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("favourites page rebuild, %d favourites: median %.1f ms CPU (best %.1f), %.1f ms wall (best %.1f)\n",
                kFavorites, cpu[cpu.size() / 2], cpu.front(), wall[wall.size() / 2], wall.front());
    delete FuncWindow::current();
    return 0;
}
