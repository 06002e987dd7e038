#include "platform/PetWindowFlags.h"

#include "core/Logger.h"
#include "platform/Backends.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Platform {

namespace {
// A window stands where the program put it. As a window manager takes a window in it may report
// another place for a moment or for good: openbox its frame's corner before it moves the frame, kwin
// the corner at the first expose, i3 the spot where the client lies inside the frame it put at the
// asked place. Taken as the window's place, such a report is saved and asked for at the next show,
// one decoration further each time. So at the first expose after each show, where the window was
// put is asked for once more; moves the window manager makes later on its own (a work-area change)
// reach Qt as usual.
class PlacementCheck;
QHash<const QWidget*, PlacementCheck*>& dueChecks()
{
    static QHash<const QWidget*, PlacementCheck*> due;
    return due;
}

class PlacementCheck final : public QObject
{
public:
    explicit PlacementCheck(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }
    ~PlacementCheck() override { dueChecks().remove(m_window); }

    // The program moved the window before its first expose, by a request Qt hears of later.
    void asked(const QPoint& topLeft) { m_asked = topLeft + (m_window->geometry().topLeft() - m_window->pos()); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_asked = m_window->geometry().topLeft();
            dueChecks().insert(m_window, this);
            QWindow* handle = m_window->windowHandle();
            if (handle && handle != m_handle) {
                m_handle = handle;
                handle->installEventFilter(this);
            }
            // Qt tells the window manager that the program chose the place only once the native
            // window has been moved; one made at 0,0 and never moved, as a pet saved in the
            // screen's corner, would be placed where the window manager likes.
            if (handle)
                handle->setPosition(m_asked);
        } else if (watched == m_window && event->type() == QEvent::Move && !event->spontaneous()
                   && dueChecks().contains(m_window)) {
            m_asked = m_window->geometry().topLeft();
        } else if (watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed()
                   && dueChecks().remove(m_window)) {
            check();
            for (const std::function<void()>& taken : m_takenIn)
                QTimer::singleShot(0, m_window, taken);
        }
        return false;
    }

    void onTakenIn(std::function<void()> call) { m_takenIn.append(std::move(call)); }

private:
    void check()
    {
        const std::optional<QPoint> desktop = backends().petWindow.desktopPosition(m_window);
        const QPoint qt = m_window->geometry().topLeft();
        if (!desktop || (*desktop == m_asked && qt == m_asked))
            return;
        logInfo(LogCategory::Platform, QStringLiteral("%1: the desktop has it at %2,%3 where Qt had %4,%5")
                                           .arg(QLatin1String(m_window->metaObject()->className()))
                                           .arg(desktop->x())
                                           .arg(desktop->y())
                                           .arg(qt.x())
                                           .arg(qt.y()));
        // Asked where it already is, the window manager answers with the position it holds.
        backends().petWindow.moveWindow(m_window, m_asked + (m_window->pos() - qt));
    }

    QWidget* const m_window;
    QWindow* m_handle = nullptr;
    QPoint m_asked;
    QList<std::function<void()>> m_takenIn;
};

PlacementCheck* placementCheckOf(QWidget* window)
{
    auto* check = window->findChild<PlacementCheck*>(QString(), Qt::FindDirectChildrenOnly);
    return check ? check : new PlacementCheck(window);
}
} // namespace

void applyPetWindowFlags(QWidget* window)
{
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    placementCheckOf(window);
}

void whenTakenIn(QWidget* window, std::function<void()> call)
{
    placementCheckOf(window)->onTakenIn(std::move(call));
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
    if (PlacementCheck* due = dueChecks().value(window))
        due->asked(topLeft);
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
