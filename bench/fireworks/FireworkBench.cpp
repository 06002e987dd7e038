// What the firework shows cost:
//   fireworks_bench slices           per 16 ms slice of every built-in show at 1920x1080 and 3840x1080
//                                    (simulation, fade and drawing of the canvas): mean, p95, peak particles
//   fireworks_bench live [PRESET]    under X: a full-screen show (default chrysanthemum) in its window,
//                                    process CPU over wall time and frames painted per second
// Run it on a throw-away HOME: it sets up the program as a start does.
#include "app/Application.h"
#include "effects/FireworkOverlay.h"
#include "effects/FireworkPresets.h"
#include "effects/FireworkShow.h"
#include "platform/PetWindowFlags.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Desktop;

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int benchSlices()
{
    const QSize sizes[] = {{1920, 1080}, {3840, 1080}};
    for (const QSize& size : sizes) {
        for (const QString& id : FireworkPresets::all()) {
            FireworkShow show;
            show.start(FireworkPresets::find(id), size.width(), size.height(), FireworkOverlay::FullScreenSeed, 1.0, -1, -1, 1);
            std::vector<double> ms;
            for (int t = 16; !show.isFinished(); t += 16) {
                QElapsedTimer timer;
                timer.start();
                show.advanceTo(t);
                ms.push_back(timer.nsecsElapsed() / 1e6);
            }
            double sum = 0;
            for (double v : ms)
                sum += v;
            std::sort(ms.begin(), ms.end());
            std::printf("%-16s %dx%d: %4zu slices, mean %6.2f ms, p95 %6.2f ms, max %6.2f ms, peak %4d particles\n",
                        qPrintable(id), size.width(), size.height(), ms.size(), sum / ms.size(), ms[ms.size() * 95 / 100],
                        ms.back(), show.peakParticleCount());
        }
    }
    return 0;
}

// Counts the paints of the overlay window.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

int benchLive(const QString& id)
{
    const FireworkPreset preset = FireworkPresets::find(id);
    if (!preset.valid) {
        std::fprintf(stderr, "no preset %s\n", qPrintable(id));
        return 1;
    }
    QTest::qWait(500);
    PaintCounter counter;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    FireworkOverlay::launch(id);
    QPointer<QWidget> overlay;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("fireworkOverlay"))
            overlay = w;
    }
    if (!overlay)
        return 1;
    overlay->installEventFilter(&counter);
    const QSize size = overlay->size();
    while (overlay)
        QTest::qWait(50);
    const double seconds = wall.nsecsElapsed() / 1e9;
    std::printf("%s full screen %dx%d, %s: %.1f s, CPU %.1f %% of one core, %.1f frames painted per second\n",
                qPrintable(id), size.width(), size.height(),
                Platform::desktopComposites() ? "with a compositor" : "without a compositor (shape mask)", seconds,
                (cpuSeconds() - cpu0) / seconds * 100.0, counter.paints / seconds);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    App::setUpApplication(app);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("slices"))
        return benchSlices();
    if (mode == QLatin1String("live"))
        return benchLive(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("chrysanthemum"));
    std::fprintf(stderr, "usage: fireworks_bench slices | live [PRESET]\n");
    return 2;
}
