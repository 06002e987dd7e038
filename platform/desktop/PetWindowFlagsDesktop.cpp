#include "platform/PetWindowFlags.h"

#include "core/Logger.h"
#include "platform/Backends.h"
#include "platform/desktop/XcbConnection.h"

#include <QGuiApplication>
#include <QHash>
#include <QResizeEvent>
#include <QVector>
#include <QWidget>
#include <QWindow>
#include <QtPlatformHeaders/QXcbWindowFunctions>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Platform {

namespace {
// The X11 rule: a compositing manager owns the selection _NET_WM_CM_S<screen>.
bool x11CompositorRunning()
{
    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    bool owned = false;
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (atom) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
        if (owner) {
            owned = owner->owner != XCB_NONE;
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return owned;
}

// The windows beside the pets: frameless tool windows on top that the window manager manages.
bool besidePets(const QWindow* window)
{
    const Qt::WindowFlags flags = window->flags();
    return window->type() == Qt::Tool && (flags & Qt::FramelessWindowHint) && (flags & Qt::WindowStaysOnTopHint)
           && !(flags & Qt::BypassWindowManagerHint);
}

// Qt makes every tool window a _NET_WM_WINDOW_TYPE_UTILITY, which kwin hides while none of the
// program's windows is active, and it sets no taskbar hints. Each such window becomes a normal
// one before it is mapped (Qt keeps a type given first when it rewrites the type later), and
// carries _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER; the window manager drops the states when the
// window is withdrawn, so they are set before every map. i3 enlarges small floating windows to its
// own minimum as it maps them, yet takes a later request: such a window asks once more.
class WindowManners final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->handle() || !besidePets(window))
            return false;
        if (type == QEvent::Show) {
            beforeMap(window);
        } else if (type == QEvent::Expose) {
            if (window->isExposed() && !window->property(StatesAsked).toBool())
                keepServerSize(window);
            askStatesOnceMapped(window);
        } else {
            keepAskedSize(window, static_cast<const QResizeEvent*>(event)->size());
        }
        return false;
    }

private:
    static constexpr const char* SizeAnswers = "_mb_size_answers";
    static constexpr int SizeAnswersPerShow = 3;
    static constexpr const char* SizeAnswered = "_mb_size_answered";
    static constexpr const char* StatesAsked = "_mb_states_asked";

    void beforeMap(QWindow* window)
    {
        window->setProperty(SizeAnswers, SizeAnswersPerShow);
        window->setProperty(SizeAnswered, QSize());
        window->setProperty(StatesAsked, false);
        QXcbWindowFunctions::setWmWindowType(window, QXcbWindowFunctions::Normal);
        if (!m_x.open())
            return;
        const xcb_atom_t state = m_x.atom("_NET_WM_STATE");
        const xcb_atom_t skipTaskbar = m_x.atom("_NET_WM_STATE_SKIP_TASKBAR");
        const xcb_atom_t skipPager = m_x.atom("_NET_WM_STATE_SKIP_PAGER");
        if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE || skipPager == XCB_ATOM_NONE)
            return;
        const auto id = xcb_window_t(window->winId());
        // Qt merges its own states into those the unmapped window already has as it maps it.
        QVector<xcb_atom_t> states;
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
                m_x.get(), xcb_get_property(m_x.get(), 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr)) {
            if (reply->format == 32) {
                const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
                states = QVector<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(reply) / 4);
            }
            std::free(reply);
        }
        if (states.contains(skipTaskbar) && states.contains(skipPager))
            return;
        for (const xcb_atom_t wanted : {skipTaskbar, skipPager}) {
            if (!states.contains(wanted))
                states.append(wanted);
        }
        xcb_change_property(m_x.get(), XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                            states.constData());
        // Done on the server before Qt, on its own connection, maps the window.
        std::free(xcb_get_input_focus_reply(m_x.get(), xcb_get_input_focus(m_x.get()), nullptr));
    }

    // A window shown again before the window manager has taken in its withdrawal loses the states
    // it carried when the manager then withdraws it (kwin under load). Once mapped, the window asks
    // for them the way a mapped window does, by a message to the root.
    void askStatesOnceMapped(QWindow* window)
    {
        if (window->property(StatesAsked).toBool() || !window->isExposed() || !m_x.open())
            return;
        window->setProperty(StatesAsked, true);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window->winId());
        message.type = m_x.atom("_NET_WM_STATE");
        message.data.data32[0] = 1; // add
        message.data.data32[1] = m_x.atom("_NET_WM_STATE_SKIP_TASKBAR");
        message.data.data32[2] = m_x.atom("_NET_WM_STATE_SKIP_PAGER");
        message.data.data32[3] = 1; // from an application
        if (message.type == XCB_ATOM_NONE || message.data.data32[1] == XCB_ATOM_NONE || message.data.data32[2] == XCB_ATOM_NONE)
            return;
        xcb_send_event(m_x.get(), 0, m_x.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_x.get());
    }

    static void logAskedAgain(const QWidget* widget, const QString& how, const QSize& given, const QSize& wanted)
    {
        logInfo(LogCategory::Platform, QStringLiteral("%1: the desktop %2 %3x%4 for %5x%6, asked again")
                                           .arg(widget->objectName(), how)
                                           .arg(given.width())
                                           .arg(given.height())
                                           .arg(wanted.width())
                                           .arg(wanted.height()));
    }

    // Once mapped, the server has the size the window manager gave as it took the window in; the
    // toolkit may never have heard of it (i3 under load), and would take a request for the size it
    // believes the window has for no change at all. So the size is asked for on the server itself.
    void keepServerSize(QWindow* window)
    {
        const QWidget* widget = QWidget::find(window->winId());
        if (!widget || !m_x.open())
            return;
        const auto id = xcb_window_t(window->winId());
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_x.get(), xcb_get_geometry(m_x.get(), id), nullptr);
        if (!geometry)
            return;
        const QSize server(geometry->width, geometry->height);
        std::free(geometry);
        const QSize wanted = widget->size() * window->devicePixelRatio();
        if (server == wanted)
            return;
        logAskedAgain(widget, QStringLiteral("has it at"), server, wanted);
        const uint32_t values[] = {uint32_t(wanted.width()), uint32_t(wanted.height())};
        xcb_configure_window(m_x.get(), id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(m_x.get());
    }

    // A size the window hears of after it is shown that is not the widget's own is one the window
    // manager gave as it took the window in (i3 enlarges small windows to its floating minimum, and
    // moves them as it does), or the late echo of a size the window had a moment before: either
    // way the widget still has the geometry it wants, and asks for it again. A few answers a show,
    // one for each size, so a desktop that insists keeps its size rather than meeting an endless
    // round of requests.
    static void keepAskedSize(QWindow* window, const QSize& given)
    {
        const int answers = window->property(SizeAnswers).toInt();
        const QWidget* widget = QWidget::find(window->winId());
        // i3 tells a size twice, by the server's notice and by one of its own.
        if (answers <= 0 || !widget || widget->size() == given || window->property(SizeAnswered).toSize() == given)
            return;
        window->setProperty(SizeAnswers, answers - 1);
        window->setProperty(SizeAnswered, given);
        logAskedAgain(widget, QStringLiteral("gave"), given, widget->size());
        window->setGeometry(widget->geometry());
    }

    XcbConnection m_x;
};

class PetWindowDesktop final : public PetWindowBackend
{
public:
    bool composites() override
    {
        // The headless platforms blend alpha themselves.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return true;
        const bool running = x11CompositorRunning();
        logInfo(LogCategory::Platform, running ? QStringLiteral("compositing manager found")
                                                    : QStringLiteral("no compositing manager: pets use shape masks"));
        return running;
    }

    void applyEffectStyles(QWidget* window, quint32 styles) override
    {
        if (styles & EffectStyle::NoActivate)
            window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->winId();
        QWindow* handle = window->windowHandle();
        if (!handle)
            return;
        // On the native window: the widget's setWindowFlags would hide a shown window. An input-
        // transparent window has an empty X11 input shape; the stacking hint is _NET_WM_STATE_ABOVE.
        // The window manager would frame it, and the frame has a shape of its own: such a window
        // is override-redirect (which takes effect when it is next mapped).
        Qt::WindowFlags flags = handle->flags() | Qt::WindowStaysOnTopHint;
        if (styles & EffectStyle::NoActivate)
            flags |= Qt::WindowDoesNotAcceptFocus;
        if (styles & EffectStyle::ToolWindow)
            flags |= Qt::Tool;
        if (styles & EffectStyle::Transparent)
            flags |= Qt::WindowTransparentForInput | Qt::BypassWindowManagerHint;
        if (flags != handle->flags())
            handle->setFlags(flags);
        window->raise();
    }

    // Qt has no input shape apart from the empty one; it is sent on a connection of our own. Qt
    // syncs with the server when it creates a native window, so the window exists for this one.
    void setInputShape(QWidget* window, const QRegion& shape) override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        const auto id = xcb_window_t(window->winId());
        auto sent = m_sent.find(window);
        if (sent == m_sent.end()) {
            QObject::connect(window, &QObject::destroyed, [this, window] { m_sent.remove(window); });
            sent = m_sent.insert(window, {});
        } else if (sent->window == id && sent->shape == shape) {
            return;
        }
        if (!m_x.open())
            return;
        QVector<xcb_rectangle_t> rects;
        rects.reserve(shape.rectCount());
        for (const QRect& r : shape)
            rects.append({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
        xcb_shape_rectangles(m_x.get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0,
                             uint32_t(rects.size()), rects.constData());
        xcb_flush(m_x.get());
        *sent = {id, shape};
    }

    // Qt's own move also rewrites the window's size hints, which the window manager reads back on
    // every step of a walk. The request goes on our connection; Qt hears of the move from the
    // window manager's notice, as of any move the window manager makes.
    bool moveWindow(QWidget* window, const QPoint& topLeft) override
    {
        const QWindow* handle = window->windowHandle();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->isWindow() || !window->isVisible()
            || !handle || !handle->handle() || !m_x.open()) {
            window->move(topLeft);
            return true;
        }
        // QWidget::move places the frame, the request the window's own area, in device pixels.
        const QPointF native =
            QPointF(topLeft + (window->geometry().topLeft() - window->pos())) * window->devicePixelRatioF();
        const uint32_t values[] = {uint32_t(qRound(native.x())), uint32_t(qRound(native.y()))};
        xcb_configure_window(m_x.get(), xcb_window_t(handle->winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                             values);
        xcb_flush(m_x.get());
        return false;
    }

    void keepWindowManners() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || m_manners)
            return;
        m_manners = std::make_unique<WindowManners>();
        QCoreApplication::instance()->installEventFilter(m_manners.get());
    }

    void inputShapeReset(QWidget* window) override
    {
        const auto sent = m_sent.find(window);
        if (sent != m_sent.end())
            *sent = {};
    }

    std::optional<QPoint> desktopPosition(QWidget* window) override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !m_x.open())
            return std::nullopt;
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            m_x.get(), xcb_translate_coordinates(m_x.get(), xcb_window_t(window->winId()), m_x.root(), 0, 0), nullptr);
        if (!origin)
            return std::nullopt;
        const QPoint device(origin->dst_x, origin->dst_y);
        std::free(origin);
        // Qt's geometry is in device-independent pixels.
        return device / window->devicePixelRatioF();
    }

private:
    struct Sent
    {
        xcb_window_t window = XCB_NONE;
        QRegion shape;
    };
    XcbConnection m_x;
    QHash<const QWidget*, Sent> m_sent;
    std::unique_ptr<WindowManners> m_manners;
};
} // namespace

PetWindowBackend& desktopPetWindow()
{
    static PetWindowDesktop backend;
    return backend;
}

} // namespace Platform
