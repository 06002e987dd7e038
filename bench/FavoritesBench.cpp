// Prints what rebuilding the tools window's favourites page costs with 500 favourites: the list
// taken down and every card made again, with the layout and style work of showing it.
// `favorites_bench`: runs offscreen on a throw-away profile.
#include "bench/BenchProfile.h"
#include "tools/FuncWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
constexpr int kFavorites = 500;
constexpr int kRounds = 9;

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    Bench::useProfile(root.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
