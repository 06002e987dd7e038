// Prints what the effect windows around a pet cost on this X server; run under Xvfb:
//   effects_bench drop            paint time per cursor move of the food drop overlay over all screens
//   effects_bench zzz [SECONDS] [OUT.png]  CPU of a sleeping pet, alone and with its Zs (default 30 s
//                                 each), and a picture of the screen around it at the end
//   effects_bench levelup OUT.png a picture of the screen 100 ms into a level-up
// Run it on a throw-away HOME: it sets up the program as a start does.
#include "app/Application.h"
#include "effects/FoodDropOverlay.h"
#include "effects/LevelUpFx.h"
#include "effects/SleepZzz.h"
#include "pets/CharacterWidget.h"
#include "pets/PetsTexts.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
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

QPixmap food()
{
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(214, 150, 72));
    painter.drawRoundedRect(QRectF(6, 20, 84, 70), 16, 16);
    return pixmap;
}

int benchDrop()
{
    FoodDropOverlay* overlay = FoodDropOverlay::start(food(), QString::fromUtf8(Texts::PetFoodDropHint), 60, 600000);
    if (!QTest::qWaitForWindowExposed(overlay))
        return 1;
    QTest::qWait(300);
    const QRect area = overlay->geometry();
    std::vector<double> ms;
    for (int i = 0; i < 400; ++i) {
        const QPoint cursor(area.left() + 40 + (i * 37) % (area.width() - 80), area.top() + 40 + (i * 23) % (area.height() - 80));
        QCursor::setPos(cursor);
        QElapsedTimer timer;
        timer.start();
        overlay->step();
        // The repaint of the changed rectangles and its flush to the X server.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QApplication::sync();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf("food drop overlay %dx%d: per cursor move mean %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms\n",
                area.width(), area.height(), sum / ms.size(), ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
    delete overlay;
    return 0;
}

double cpuShareOver(int seconds)
{
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    return (cpuSeconds() - cpu0) / (wall.nsecsElapsed() / 1e9) * 100.0;
}

int benchZzz(int seconds, const QString& out)
{
    CharacterWidget pet;
    pet.loadPet(QStringLiteral("corgi"));
    pet.move(600, 500);
    pet.show();
    pet.playAction(PetAction::SleepStart, 0);
    QTest::qWait(3000);
    const double alone = cpuShareOver(seconds);
    auto* zzz = new SleepZzz(&pet);
    zzz->show();
    zzz->raise();
    QTest::qWait(1000);
    const double withZzz = cpuShareOver(seconds);
    std::printf("sleeping pet %dx%d over %d s: alone %.2f %% of one core, with its Zs %.2f %% (Zs %.2f %%)\n", pet.width(),
                pet.height(), seconds, alone, withZzz, withZzz - alone);
    if (!out.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).copy(zzz->geometry().united(pet.geometry()).adjusted(-20, -20, 20, 20)).save(out, "PNG");
    return 0;
}

int benchLevelUp(const QString& out)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint centre = screen->geometry().center();
    LevelUpFx::spawnLevelUp(QRect(centre - QPoint(50, 50), QSize(100, 100)));
    QTest::qWait(100);
    const bool saved = screen->grabWindow(0).copy(QRect(centre - QPoint(200, 250), QSize(400, 400))).save(out, "PNG");
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(out));
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    App::setUpApplication(app);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("drop"))
        return benchDrop();
    if (mode == QLatin1String("zzz"))
        return benchZzz(argc > 2 ? std::max(1, atoi(argv[2])) : 30, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (mode == QLatin1String("levelup") && argc > 2)
        return benchLevelUp(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: effects_bench drop | zzz [SECONDS] | levelup OUT.png\n");
    return 2;
}
