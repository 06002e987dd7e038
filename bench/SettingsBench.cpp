// Prints what the settings window costs: building it (every installed font family in the font
// list, seven pages), and each step of a veil drag from 102 to 191 with the window and a
// statistics panel open over a picture wallpaper, repaints included. `settings_bench`: runs offscreen.
#include "app/Application.h"
#include "bench/BenchProfile.h"
#include "companion/WallpaperCatalog.h"
#include "stats/StatsPanel.h"
#include "windows/SettingsPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

QString pictureWallpaper(const QString& folder)
{
    QImage picture(2400, 1500, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 2400, 1500);
    gradient.setColorAt(0, QColor(90, 140, 200));
    gradient.setColorAt(1, QColor(240, 180, 120));
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    const QString path = folder + QStringLiteral("/wallpaper.png");
    picture.save(path);
    QString id;
    WallpaperCatalog::addUserWallpaper(path, &id);
    return id;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MB_PLATFORM", "sim");
    QTemporaryDir root;
    Bench::useProfile(root.path());
    QApplication app(argc, argv);
    App::configureApplication(app);
    Core::ConfigManager* config = Bench::openSettings(root.path());
    config->setWallpaper(pictureWallpaper(root.path()));

    QElapsedTimer clock;
    std::vector<double> buildMs;
    for (int i = 0; i < 10; ++i) {
        clock.start();
        auto* panel = new SettingsPanel;
        buildMs.push_back(clock.nsecsElapsed() / 1e6);
        delete panel;
    }
    std::printf("building the settings window (%d font families): first %.1f ms, then median %.1f ms "
                "(target < 300 ms)\n",
                int(QFontDatabase().families().size()), buildMs[0],
                median(std::vector<double>(buildMs.begin() + 1, buildMs.end())));

    // The store's own share of a step: the value written through to the settings file.
    std::vector<double> writeMs;
    for (int i = 0; i < 20; ++i) {
        clock.restart();
        config->setWallpaperVeil(102 + i);
        writeMs.push_back(clock.nsecsElapsed() / 1e6);
    }

    SettingsPanel panel;
    panel.show();
    StatsPanel stats;
    stats.resize(420, 500);
    stats.show();
    QApplication::processEvents();
    auto* veil = panel.findChild<QSlider*>(QStringLiteral("veilSlider"));
    veil->setValue(102);
    QApplication::processEvents();

    std::vector<double> paintMs;
    for (int i = 0; i < 20; ++i) {
        clock.restart();
        panel.repaint();
        stats.repaint();
        paintMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("of one step: both windows repainted %.2f ms, the setting written through to the file %.2f ms (medians)\n",
                median(paintMs), median(writeMs));
    std::vector<double> stepMs;
    veil->setSliderDown(true);
    for (int value = 103; value <= 191; ++value) {
        clock.restart();
        veil->setSliderPosition(value);
        QApplication::processEvents();   // both windows repaint here
        stepMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    veil->setSliderDown(false);
    std::printf("veil drag 102 to 191 (%zu steps, settings window and statistics panel open): median %.2f ms, "
                "worst %.2f ms (target < 16 ms)\n",
                stepMs.size(), median(stepMs), *std::max_element(stepMs.begin(), stepMs.end()));
    return 0;
}
