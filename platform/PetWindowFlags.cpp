#include "platform/PetWindowFlags.h"

#include "core/Logger.h"
#include "platform/Backends.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace Platform {

namespace {
// A reparenting window manager (openbox) takes a window in by putting it into a frame made at the
// screen's corner and moving the frame to where the window asked to be. Qt reads a window's
// position from the server when it hears of a move by the server, and reading it before the frame
// has moved it gets the corner, and nothing tells it better later. So the first time the window
// shows after each map, when the manager has finished placing the frame, its position is asked
// of the desktop and Qt is told again where it stands.
class PlacementCheck final : public QObject
{
public:
    explicit PlacementCheck(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_due = true;
            QWindow* handle = m_window->windowHandle();
            if (handle && handle != m_handle) {
                m_handle = handle;
                handle->installEventFilter(this);
            }
        } else if (m_due && watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed()) {
            m_due = false;
            check();
        }
        return false;
    }

private:
    void check()
    {
        const std::optional<QPoint> desktop = backends().petWindow.desktopPosition(m_window);
        const QPoint qt = m_window->geometry().topLeft();
        if (!desktop || *desktop == qt)
            return;
        logInfo(LogCategory::Platform, QStringLiteral("%1: the desktop has it at %2,%3 where Qt had %4,%5")
                                           .arg(QLatin1String(m_window->metaObject()->className()))
                                           .arg(desktop->x())
                                           .arg(desktop->y())
                                           .arg(qt.x())
                                           .arg(qt.y()));
        // Moved where it already is, the window manager answers with the position it holds.
        m_window->move(m_window->pos() + (*desktop - qt));
    }

    QWidget* const m_window;
    QWindow* m_handle = nullptr;
    bool m_due = false;
};
} // namespace

void applyPetWindowFlags(QWidget* window)
{
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    if (!window->findChild<PlacementCheck*>(QString(), Qt::FindDirectChildrenOnly))
        new PlacementCheck(window);
}

void applyShellWindowFlags(QWidget* window)
{
    applyPetWindowFlags(window);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void makeClickable(QWidget* window)
{
    window->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    QWindow* handle = window->windowHandle();
    if (handle && handle->handle() && (handle->flags() & Qt::WindowTransparentForInput)) {
        handle->setFlags(handle->flags() & ~Qt::WindowTransparentForInput);
        backends().petWindow.inputShapeReset(window);
    }
}

void applyEffectWindowStyles(QWidget* window, quint32 styles)
{
    backends().petWindow.applyEffectStyles(window, styles);
}

void setWindowShape(QWidget* window, const QRegion& shape)
{
    window->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setMask(shape);
}

QRegion windowShape(const QWidget* window)
{
    if (!window->mask().isEmpty())
        return window->mask();
    const QWindow* handle = window->windowHandle();
    return handle && !handle->mask().isEmpty() ? handle->mask() : QRegion(window->rect());
}

void setInputShape(QWidget* window, const QRegion& shape)
{
    backends().petWindow.setInputShape(window, shape);
}

bool moveWindow(QWidget* window, const QPoint& topLeft)
{
    return backends().petWindow.moveWindow(window, topLeft);
}

void keepWindowManners()
{
    backends().petWindow.keepWindowManners();
}

bool desktopComposites()
{
    static const bool composites = backends().petWindow.composites();
    return composites;
}

} // namespace Platform
