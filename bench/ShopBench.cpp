// Prints what a rebuild of the shop's pages costs with six companions of different kinds: the first
// one in the process (the window's own, catalogues and characters read for the first time) and the
// warm ones after an exchange. `shop_bench`: runs offscreen.
#include "app/Application.h"
#include "bench/BenchProfile.h"
#include "windows/ShopWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MB_PLATFORM", "sim");
    QTemporaryDir root;
    Bench::useProfile(root.path());
    QApplication app(argc, argv);
    App::configureApplication(app);
    Core::ConfigManager* config = Bench::openSettings(root.path());
    const QStringList pets{"cat", "corgi", "fox", "swordsman", "cactus", "phalaenopsis"};
    QStringList list;
    for (int slot = 0; slot < pets.size(); ++slot) {
        list << QString::number(slot);
        config->write(Core::Keys::slotValue.at(slot, QStringLiteral("Pet")), pets.at(slot));
    }
    config->write(Core::Keys::slotList, list);
    config->write(Core::Keys::slotsMigrated, true);

    QElapsedTimer clock;
    clock.start();
    ShopWindow shop;
    const double openMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    shop.loadCatalog();
    const double secondMs = clock.nsecsElapsed() / 1e6;
    std::vector<double> warm;
    for (int i = 0; i < 30; ++i) {
        clock.restart();
        shop.loadCatalog();
        warm.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(warm.begin(), warm.end());
    std::printf("opening the shop with six companions (first rebuild inside): %.1f ms\n", openMs);
    std::printf("loadCatalog, second in the process: %.1f ms; warm median %.1f ms, max %.1f ms (target < 100 ms)\n",
                secondMs, warm[warm.size() / 2], warm.back());
    return 0;
}
