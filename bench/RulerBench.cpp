// Prints what one repaint of a ruler drag costs on a 3840x2160 screen: a move of the line's end
// followed by the synchronous repaint it asks for, over a translucent veil and over the grab of the
// screens that stands in for it without a compositor. `ruler_bench`: runs offscreen.
#include "command/RulerOverlay.h"
#include "platform/SystemActions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kMoves = 300;

void measure(const char* title, bool composites)
{
    Platform::SystemActions::SimDesktop desktop;
    desktop.composites = composites;
    Platform::SystemActions::simSetDesktop(desktop);
    RulerOverlay::open(false);
    RulerOverlay* ruler = RulerOverlay::current();
    QApplication::processEvents();
    const auto send = [ruler](QEvent::Type type, const QPointF& at) {
        QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(ruler, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(400, 1800));
    std::vector<double> ms;
    for (int i = 0; i < kMoves; ++i) {
        QElapsedTimer clock;
        clock.start();
        send(QEvent::MouseMove, QPointF(420 + i * 10, 1800 - i * 5));
        ruler->repaint();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    ruler->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf("%-34s mean %6.2f ms  median %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", title, sum / ms.size(),
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MB_PLATFORM", "sim");
    QApplication app(argc, argv);
    RulerOverlay::setScreenSource([] { return QList<QRect>{QRect(0, 0, 3840, 2160)}; });
    std::printf("ruler drag repaint, 3840x2160, %d moves (target < 16 ms)\n", kMoves);
    measure("translucent veil (compositor)", true);
    measure("veil over the screens' grab", false);
    return 0;
}
