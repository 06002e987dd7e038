#include "platform/WindowFocus.h"

#include "core/Logger.h"
#include "platform/Backends.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Platform::Focus {

namespace {
constexpr const char* TakesKeyboard = "_mb_takes_keyboard";

quint64 s_owner = 0;

// Applied as each window shows, before the toolkit maps it: the window manager reads the hints as
// it takes the window in.
class KeyboardRule final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !refusesKeyboard(window))
            return false;
        if (!(window->windowFlags() & Qt::WindowDoesNotAcceptFocus))
            window->overrideWindowFlags(window->windowFlags() | Qt::WindowDoesNotAcceptFocus);
        QWindow* handle = window->windowHandle();
        if (handle && !(handle->flags() & Qt::WindowDoesNotAcceptFocus))
            handle->setFlags(handle->flags() | Qt::WindowDoesNotAcceptFocus);
        if (handle && handle->handle())
            backends().focus.refuseKeyboard(window);
        return false;
    }
};

// One of the program's windows that has no frame: a keyboard owner the user never typed into.
bool ownUnframed(quint64 id)
{
    if (!id)
        return false;
    for (const QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && quint64(window->winId()) == id)
            return window->flags() & Qt::FramelessWindowHint;
    }
    return false;
}

// A window of ours that the rule keeps off the keyboard.
const QWidget* ownRefusing(quint64 id)
{
    const QWidget* widget = id ? QWidget::find(WId(id)) : nullptr;
    return widget && refusesKeyboard(widget) ? widget : nullptr;
}

// Some window managers hand the keyboard to a window that says it takes none (i3 as the pointer
// enters one): what the user types next would be lost on a pet. Unless the program itself gave the
// keyboard away since, or the user is busy with the window (a button held, a menu open), it goes
// back to the window that had it, a moment later so a click that opens the command box comes first.
constexpr int GiveBackMs = 250;
quint64 s_handOvers = 0;

void giveBackFrom(quint64 taker, quint64 handOvers)
{
    if (Focus::activeWindow() != taker || s_handOvers != handOvers || !s_owner || !ownRefusing(taker))
        return;
    if (QApplication::activePopupWidget() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(GiveBackMs, QCoreApplication::instance(), [taker, handOvers] { giveBackFrom(taker, handOvers); });
        return;
    }
    logInfo(LogCategory::Platform,
            QStringLiteral("the desktop gave the keyboard to %1, which takes none")
                .arg(QLatin1String(ownRefusing(taker)->metaObject()->className())));
    Focus::activateId(s_owner, 0);
}

void noteOwner(quint64 active)
{
    if (ownRefusing(active)) {
        const quint64 handOvers = s_handOvers;
        QTimer::singleShot(GiveBackMs, QCoreApplication::instance(), [active, handOvers] { giveBackFrom(active, handOvers); });
    }
    if (!ownUnframed(active))
        s_owner = active;
}
} // namespace

void keepKeyboardWithTheUser()
{
    static KeyboardRule* rule = nullptr;
    if (rule || !QCoreApplication::instance())
        return;
    rule = new KeyboardRule;
    rule->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(rule);
    backends().focus.followActiveWindow(noteOwner);
    noteKeyboardOwner();
}

void takesKeyboard(QWidget* window)
{
    window->setProperty(TakesKeyboard, true);
}

bool refusesKeyboard(const QWidget* window)
{
    return window->isWindow() && window->windowType() == Qt::Tool && (window->windowFlags() & Qt::FramelessWindowHint)
           && !window->property(TakesKeyboard).toBool();
}

void noteKeyboardOwner()
{
    noteOwner(activeWindow());
}

quint64 keyboardOwner()
{
    return s_owner;
}

quint64 activeWindow()
{
    return backends().focus.activeWindow();
}

// Each hand-over is logged: a word typed into the wrong window is told from these lines.
void activate(QWidget* window, quint32 userTime)
{
    if (!window)
        return;
    ++s_handOvers;
    logInfo(LogCategory::Platform, QStringLiteral("keyboard to %1 (0x%2, user time %3)")
                                       .arg(window->objectName())
                                       .arg(quint64(window->winId()), 0, 16)
                                       .arg(userTime));
    backends().focus.activate(window, userTime);
}

void activateId(quint64 window, quint32 userTime)
{
    if (!window)
        return;
    ++s_handOvers;
    logInfo(LogCategory::Platform, QStringLiteral("keyboard back to 0x%1 (user time %2)").arg(window, 0, 16).arg(userTime));
    backends().focus.activateId(window, userTime);
}

} // namespace Platform::Focus
