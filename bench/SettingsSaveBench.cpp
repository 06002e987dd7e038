// Prints what a large settings file costs at start: the store's construction over a 200,000-key
// mossbell.ini (its read and the save that ends it) and one save afterwards, the median of five runs.
// `settings_save_bench [keys]`.
#include "bench/BenchProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    const int keys = argc > 1 ? std::atoi(argv[1]) : 200000;
    QTemporaryDir root;
    Bench::useProfile(root.path());
    qputenv("MB_PLATFORM", "sim");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mossbell"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    QByteArray ini = "[Bench]\n";
    for (int i = 0; i < keys; ++i)
        ini += "Key" + QByteArray::number(i) + "=value number " + QByteArray::number(i) + "\n";
    QFile file(folder + QStringLiteral("/mossbell.ini"));
    file.open(QIODevice::WriteOnly);
    file.write(ini);
    file.close();

    QElapsedTimer clock;
    clock.start();
    Core::ConfigManager* config = Bench::openSettings(root.path());
    const double construction = clock.nsecsElapsed() / 1e6;
    std::vector<double> saves;
    for (int run = 0; run < 5; ++run) {
        config->write(Core::Keys::hangSeconds, 30 + run);
        clock.restart();
        config->save();
        saves.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(saves.begin(), saves.end());
    std::printf("settings of %d keys (%.1f MiB): construction with its save %.0f ms, one save %.0f ms (median of 5)\n",
                keys, ini.size() / (1024.0 * 1024.0), construction, saves[saves.size() / 2]);
    return 0;
}
