// Prints what the home costs with six companions inside: one push of the characters' frames to
// every nest (`homeFrames` plus `refreshHomeCharacters`, what an occupancy change or a yard tick
// does), one paint of a folded badge and of the expanded nest, and one yard tick with its push.
// `home_bench`: runs offscreen on a throw-away profile. `home_bench --cpu N` instead measures the
// process CPU over N seconds with the nest expanded and the yard walking, on the display it is given
// (run it under Xvfb).
#include "app/Application.h"
#include "app/PlatformDeviceServices.h"
#include "companion/CatalogDecorationOffers.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/NestWidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kRounds = 500;
const char* const kCharacters[] = {"corgi", "cat", "fox", "hamster", "rabbit", "red_panda"};

// `before`, untimed, runs ahead of each step.
void report(const char* title, const std::function<void()>& step, const std::function<void()>& before = {})
{
    std::vector<double> ms;
    for (int i = 0; i < kRounds; ++i) {
        if (before)
            before();
        QElapsedTimer clock;
        clock.start();
        step();
        ms.push_back(clock.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf("%-44s mean %6.3f ms  median %6.3f ms  p99 %6.3f ms\n", title, sum / ms.size(), ms[ms.size() / 2],
                ms[ms.size() * 99 / 100]);
}
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    const int cpuSeconds = argc >= 3 && QByteArray(argv[1]) == "--cpu" ? QByteArray(argv[2]).toInt() : 0;
    if (cpuSeconds <= 0)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MB_PLATFORM", "sim");
    QApplication app(argc, argv);
    App::configureApplication(app);
    QApplication::setApplicationName(QStringLiteral("mossbell-home-bench"));
    Core::ConfigManager::setDeviceServices(std::make_unique<App::PlatformDeviceServices>());
    Core::ConfigManager::setDecorationOffers(std::make_unique<CatalogDecorationOffers>());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    QString ini = QStringLiteral("[Skin]\nBackground=hillside_cottage_1\nOwned=hillside_cottage_1\n"
                                 "[Slots]\nMigrated=true\nList=0, 1, 2, 3, 4, 5\n");
    for (int slot = 0; slot < 6; ++slot)
        ini += QStringLiteral("Slot_%1\\Pet=%2\nSlot_%1\\X=300\nSlot_%1\\Y=200\n").arg(slot).arg(QLatin1String(kCharacters[slot]));
    QFile file(config + QStringLiteral("/mossbell.ini"));
    if (!file.open(QIODevice::WriteOnly) || file.write(ini.toUtf8()) < 0)
        return 1;
    file.close();

    MainWindow host;
    Desktop::CompanionHub* hub = Desktop::CompanionHub::instance();
    for (int slot = 0; slot < 6; ++slot) {
        if (Desktop::CharacterWidget* w = hub->widgetForSlot(slot))
            w->home().goHome(false);
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (cpuSeconds > 0) {
        hub->setNestExpanded(true);
        const double cpu0 = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(cpuSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double share = (processCpuSeconds() - cpu0) / (wall.nsecsElapsed() / 1e9) * 100.0;
        std::printf("nest expanded, %d walker(s), over %d s: %.2f %% of one core (target < 5 %%)\n",
                    int(hub->yardWalkers().size()), cpuSeconds, share);
        return 0;
    }
    std::printf("home with %d companions inside, %d rounds (target: push < 2 ms mean)\n",
                int(hub->homeScene().size()), kRounds);
    report("homeFrames + refreshHomeCharacters", [hub] {
        hub->homeFrames();
        hub->refreshHomeCharacters();
    });
    Desktop::NestWidget* nest = hub->widgetForSlot(0)->home().nest();
    QImage canvas(nest->size(), QImage::Format_ARGB32_Premultiplied);
    report("folded badge paint (96 px)", [nest, &canvas] {
        canvas.fill(Qt::transparent);
        nest->render(&canvas);
    });
    hub->setNestExpanded(true);
    QImage open(nest->size(), QImage::Format_ARGB32_Premultiplied);
    report("expanded nest paint (320 px)", [nest, &open] {
        open.fill(Qt::transparent);
        nest->render(&open);
    });
    std::printf("yard with %d walker(s)\n", int(hub->yardWalkers().size()));
    // A tick works only when time has passed since the one before.
    report("yardTick with its push to every nest", [hub] { hub->yardTick(); }, [] { QThread::msleep(2); });
    return 0;
}
