// Prints what the input hook procedures cost per call: a key press and its release, a right click,
// a left press that pairs with nothing, and the second press of a desktop double click (which asks
// the desktop what lies under the point: run it on the X display to count those questions).
// `hook_bench`: not a test; the counters it feeds are the program's own.
#include "core/Clock.h"
#include "pets/GlobalInputHooks.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {
using Desktop::GlobalInputHooks;
using namespace Platform::Input;

constexpr int kCalls = 200000;
constexpr int kPairs = 2000;

quint32 now()
{
    return quint32(Core::Clock::elapsedMs());
}

void report(const char* what, int calls, const std::function<void(int)>& call)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < calls; ++i)
        call(i);
    std::printf("  %-52s %8.3f us per call\n", what, clock.nsecsElapsed() / 1e3 / calls);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("hook procedures on %s:\n", qPrintable(QGuiApplication::platformName()));
    report("key press + release (2 calls)", kCalls, [](int i) {
        const int vk = 'A' + i % 26;
        GlobalInputHooks::keyboardProc({KeyMessage::Down, vk, false});
        GlobalInputHooks::keyboardProc({KeyMessage::Up, vk, false});
    });
    report("right press", kCalls, [](int) { GlobalInputHooks::mouseProc({Button::Right, QPoint(5, 5), now()}); });
    report("left press, far from the last", kCalls, [](int i) {
        GlobalInputHooks::mouseProc({Button::Left, QPoint((i % 2) * 100, 5), now()});
    });
    report("left presses at one point (every second one pairs)", kPairs, [](int) {
        GlobalInputHooks::mouseProc({Button::Left, QPoint(3, 3), now()});
    });
    return 0;
}
