#include "pets/GlobalInputHooks.h"

#include "core/Clock.h"
#include "core/Logger.h"
#include "platform/DesktopPresence.h"
#include "stats/UsageStats.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace Desktop {

using Platform::Input::Button;
using Platform::Input::KeyMessage;
using Platform::Input::KeyRecord;
using Platform::Input::MouseRecord;

namespace {
constexpr quint32 LateEventMs = 300;
constexpr qint64 StallLineGapMs = 1000;
constexpr int DoubleClickSlopPx = 4;
constexpr int VkC = 0x43, VkV = 0x56, VkX = 0x58;

// Kept for the process, as the observation itself is: the procedures reach it directly.
struct HookState
{
    bool installed = false;
    bool keyDown[256] = {};
    bool pressRemembered = false;
    quint32 lastPressTick = 0;
    QPoint lastPressPoint;
    // Late events since the last stall line: how many and the largest wait.
    int lateCount = 0;
    quint32 lateMaxAge = 0;
    bool stallLinePending = false;
    bool anyStallLine = false;
    qint64 lastStallLineMs = 0;
};

HookState& state()
{
    static HookState s;
    return s;
}

quint32 tickNow()
{
    return quint32(Core::Clock::elapsedMs());
}

void writeStallLine()
{
    HookState& s = state();
    s.stallLinePending = false;
    if (s.lateCount == 0)
        return;
    QString line = QStringLiteral("鼠标事件等待 %1 ms（主线程/钩子被占住）").arg(s.lateMaxAge);
    if (s.lateCount > 1)
        line += QStringLiteral(" ×%1").arg(s.lateCount);
    logWarning(LogCategory::HookStall, line);
    s.lateCount = 0;
    s.lateMaxAge = 0;
    s.anyStallLine = true;
    s.lastStallLineMs = Core::Clock::elapsedMs();
}

// At most one line a second, written from the event loop rather than on the event's own path, so
// a stall does not feed itself with log writes.
void noteLateEvent(quint32 age)
{
    HookState& s = state();
    ++s.lateCount;
    s.lateMaxAge = std::max(s.lateMaxAge, age);
    if (s.stallLinePending)
        return;
    s.stallLinePending = true;
    const qint64 sinceLine = Core::Clock::elapsedMs() - s.lastStallLineMs;
    const qint64 wait = s.anyStallLine && sinceLine < StallLineGapMs ? StallLineGapMs - sinceLine : 0;
    QTimer::singleShot(int(wait), GlobalInputHooks::instance(), &writeStallLine);
}
} // namespace

GlobalInputHooks* GlobalInputHooks::instance()
{
    return Core::Singleton<GlobalInputHooks>::lasting();
}

void GlobalInputHooks::acquire()
{
    ++m_refCount;
    if (m_refCount == 1 && !m_installPending) {
        m_installPending = true;
        QTimer::singleShot(0, this, &GlobalInputHooks::install);
    }
}

void GlobalInputHooks::install()
{
    m_installPending = false;
    if (m_refCount <= 0)
        return;
    HookState& s = state();
    Platform::Input::Installed got{s.installed, s.installed};
    if (!s.installed) {
        got = Platform::Input::install({&keyboardProc, &mouseProc});
        s.installed = got.keyboard || got.mouse;
    }
    logInfo(LogCategory::Hooks, QStringLiteral("installed key=%1 mouse=%2 refs=%3")
                                    .arg(got.keyboard ? 1 : 0)
                                    .arg(got.mouse ? 1 : 0)
                                    .arg(m_refCount));
}

void GlobalInputHooks::release()
{
    if (m_refCount > 0) {
        --m_refCount;
        if (m_refCount > 0)
            return;
    }
    HookState& s = state();
    if (s.installed) {
        Platform::Input::uninstall();
        s.installed = false;
    }
    logInfo(LogCategory::Hooks, QStringLiteral("uninstalled"));
}

void GlobalInputHooks::keyboardProc(const KeyRecord& event)
{
    if (event.vk < 0 || event.vk > 255)
        return;
    bool& down = state().keyDown[event.vk];
    if (event.message == KeyMessage::Down) {
        if (down)
            return; // the key repeating while held
        down = true;
        const bool ctrl = event.ctrl;
        UsageStats::recordKey(event.vk, ctrl && event.vk == VkC, ctrl && event.vk == VkV, ctrl && event.vk == VkX);
    } else if (event.message == KeyMessage::Up) {
        down = false;
    }
}

void GlobalInputHooks::mouseProc(const MouseRecord& event)
{
    // The X time offset is measured once, so a fresh event may be stamped a little after now: no wait.
    const qint32 waited = qint32(tickNow() - event.timeMs);
    const quint32 age = waited > 0 ? quint32(waited) : 0;
    if (age > LateEventMs)
        noteLateEvent(age);
    if (event.button == Button::Other)
        return;
    UsageStats::recordClick();
    if (event.button != Button::Left)
        return;

    HookState& s = state();
    const quint32 now = tickNow();
    const QPoint p = event.point;
    const bool pair = s.pressRemembered
                      && now - s.lastPressTick <= quint32(QGuiApplication::styleHints()->mouseDoubleClickInterval())
                      && std::abs(p.x() - s.lastPressPoint.x()) <= DoubleClickSlopPx
                      && std::abs(p.y() - s.lastPressPoint.y()) <= DoubleClickSlopPx && isDesktopWindow(p);
    if (pair) {
        s.pressRemembered = false;
        emit instance()->desktopDoubleClicked(p);
        return;
    }
    s.pressRemembered = true;
    s.lastPressTick = now;
    s.lastPressPoint = p;
}

bool GlobalInputHooks::isDesktopWindow(const QPoint& point)
{
    return Platform::Presence::isBareDesktopAt(point);
}

} // namespace Desktop
