// The real executable on the desktop backend under Xvfb with a window manager: hot keys typed with
// xdotool reach the pets, a combination another client holds is reported, a double click on the bare
// root calls the pet, and typed keys leave nothing of themselves in the log. Under each window
// manager the command box opened from another program's window gets the keyboard and gives it back.
#include "tests/support/DesktopSession.h"
#include "tests/support/TestProfile.h"

#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QStandardPaths>

#include <QRegularExpression>
#include <QScopeGuard>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace {
// A plain window of another program that the user types in: it counts the key presses it gets.
class TypingWindow
{
public:
    explicit TypingWindow(const QString& display)
        : m_x(xcb_connect(qPrintable(display), nullptr))
    {
        if (xcb_connection_has_error(m_x))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        m_id = xcb_generate_id(m_x);
        const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS};
        xcb_create_window(m_x, XCB_COPY_FROM_PARENT, m_id, screen->root, 40, 40, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        const char name[] = "typing";
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, m_id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            sizeof(name) - 1, name);
        const uint32_t takesInput[9] = {1, 1}; // WM_HINTS: the input field, set
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, m_id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                            takesInput);
        xcb_map_window(m_x, m_id);
        xcb_flush(m_x);
    }
    ~TypingWindow() { xcb_disconnect(m_x); }

    bool isValid() const { return m_id != XCB_NONE; }
    bool isShown() const
    {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(m_x, xcb_get_window_attributes(m_x, m_id), nullptr);
        const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return shown;
    }
    // Where the window manager put it.
    QPoint centre() const { return rectOf(m_id).center(); }
    bool hasFocus() const { return focus() == m_id; }
    // Where the window with the keyboard lies on the screen.
    QRect focusRect() const { return rectOf(focus()); }
    // The key presses it got so far.
    int presses()
    {
        // A round trip: every event the server sent before it is queued.
        std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_x)) {
            m_presses += (event->response_type & 0x7f) == XCB_KEY_PRESS ? 1 : 0;
            std::free(event);
        }
        return m_presses;
    }

private:
    xcb_window_t focus() const
    {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr);
        const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_NONE);
        std::free(reply);
        return focus;
    }
    QRect rectOf(xcb_window_t window) const
    {
        xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, window), nullptr);
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            m_x, xcb_translate_coordinates(m_x, window, xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root, 0, 0),
            nullptr);
        const QRect rect = size && at ? QRect(at->dst_x, at->dst_y, size->width, size->height) : QRect();
        std::free(size);
        std::free(at);
        return rect;
    }

    xcb_connection_t* m_x;
    xcb_window_t m_id = XCB_NONE;
    int m_presses = 0;
};
} // namespace

class DesktopInputSmokeTest : public QObject
{
    Q_OBJECT

    Test::DesktopSession m_session;
    QProcess m_windowManager;
    QProcess m_program;
    xcb_connection_t* m_holder = nullptr;

    bool xdotool(const QStringList& arguments)
    {
        QProcess p;
        return m_session.run(p, QStringLiteral("xdotool"), arguments);
    }

    // A person's double-click on the bare desktop at `at`, and the line the program writes for it.
    bool doubleClickDesktop(const QPoint& at)
    {
        return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())})
               && xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                           QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")})
               && m_session.waitForLog(QStringLiteral("desktop double-click at (%1,%2)").arg(at.x()).arg(at.y()));
    }

    // Another client takes Ctrl+Alt+M before the program starts.
    bool holdCtrlAltM()
    {
        m_holder = xcb_connect(qPrintable(m_session.display()), nullptr);
        if (xcb_connection_has_error(m_holder))
            return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_holder)).data->root;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_holder);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 'm');
        bool ok = codes && codes[0] != XCB_NO_SYMBOL;
        if (ok) {
            xcb_generic_error_t* error = xcb_request_check(
                m_holder, xcb_grab_key_checked(m_holder, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, codes[0],
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            ok = !error;
            std::free(error);
        }
        std::free(codes);
        xcb_key_symbols_free(symbols);
        return ok;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_session.isValid());
        for (const char* tool : {"openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("openbox or xdotool is not installed");
        }
        if (!m_session.startX())
            QSKIP("Xvfb is not installed");
        QVERIFY(m_session.run(m_windowManager, QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, false));
        QVERIFY(m_session.waitForWindowManager());
        QVERIFY(holdCtrlAltM());
        QVERIFY(m_session.start(m_program, {}, {}, QStringLiteral("desktop")));
        QVERIFY(m_session.waitForLog(QStringLiteral("[Hotkey] register idx=9 ")));
        QVERIFY(m_session.waitForLog(QStringLiteral("[Hooks] installed key=1 mouse=1 refs=1")));
    }

    void cleanupTestCase()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.terminate();
            m_program.waitForFinished(3000);
        }
        if (m_holder)
            xcb_disconnect(m_holder);
        m_windowManager.terminate();
        m_windowManager.waitForFinished(2000);
    }

    void aHeldCombinationIsReported()
    {
        const QString log = m_session.logText();
        QVERIFY(log.contains(QStringLiteral("[Hotkey] register idx=8 id=mute vk=0x4d ok=0")));
        QVERIFY(log.contains(QStringLiteral("Failed to register hotkey at index 8 \"mute\"")));
        QVERIFY(log.contains(QStringLiteral("[Hotkey] register idx=1 id=toggle_visible vk=0x5a ok=1")));
    }

    void ctrlAltZHidesAndShows()
    {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+z")}));
        QVERIFY(m_session.waitForLog(QStringLiteral("toggleAllPetsVisible: hide, n=1 ")));
        // A key outside the keyboard map makes xdotool change the map: the hot keys are held anew.
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("é")}));
        QVERIFY(m_session.waitForLog(QStringLiteral("hot keys held again after a keyboard map change: ")));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+z")}));
        QVERIFY(m_session.waitForLog(QStringLiteral("toggleAllPetsVisible: show, n=1 ")));
    }

    void aDoubleClickOnTheRootCallsThePet()
    {
        QVERIFY(doubleClickDesktop(QPoint(7, 9)));
    }

    void theCommandBoxTakesTheKeyboardAndGivesItBack_data()
    {
        QTest::addColumn<QStringList>("windowManager");
        QTest::newRow("openbox") << QStringList{QStringLiteral("openbox"), QStringLiteral("--sm-disable")};
        QTest::newRow("mutter") << QStringList{QStringLiteral("dbus-run-session"), QStringLiteral("--"),
                                              QStringLiteral("mutter"), QStringLiteral("--x11"),
                                              QStringLiteral("--replace")};
        QTest::newRow("marco") << QStringList{QStringLiteral("dbus-run-session"), QStringLiteral("--"),
                                             QStringLiteral("marco"), QStringLiteral("--replace")};
        QTest::newRow("kwin_x11") << QStringList{QStringLiteral("dbus-run-session"), QStringLiteral("--"),
                                                QStringLiteral("kwin_x11"), QStringLiteral("--replace")};
    }

    // The user types in another program, opens the box with Ctrl+Alt+C, types a command and
    // enters it; the keys come back to the program. The box opened again takes the keyboard back
    // after a click elsewhere (a second press) and after a click on the pet; Escape closes it.
    void theCommandBoxTakesTheKeyboardAndGivesItBack()
    {
        QFETCH(QStringList, windowManager);
        const int bus = windowManager.indexOf(QStringLiteral("--"));
        if (QStandardPaths::findExecutable(windowManager.at(bus + 1)).isEmpty())
            QSKIP("the window manager is not installed");
        Test::DesktopSession session;
        QVERIFY(session.isValid());
        QVERIFY(session.startX());
        QProcess wm;
        QVERIFY(session.run(wm, windowManager.first(), windowManager.mid(1), false));
        QVERIFY(session.waitForWindowManager());
        QProcess program;
        QVERIFY(session.start(program, {}, {}, QStringLiteral("desktop")));
        const auto stop = qScopeGuard([&] {
            program.terminate();
            program.waitForFinished(3000);
            wm.terminate();
            wm.waitForFinished(2000);
        });
        QVERIFY(session.waitForLog(QStringLiteral("[Hotkey] register idx=9 ")));
        TypingWindow other(session.display());
        QVERIFY(other.isValid());
        QTRY_VERIFY(other.isShown());
        const auto xdotool = [&session](const QStringList& arguments) {
            QProcess p;
            return session.run(p, QStringLiteral("xdotool"), arguments);
        };
        const auto click = [&xdotool](const QPoint& at) {
            return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())})
                   && xdotool({QStringLiteral("click"), QStringLiteral("1")});
        };
        const auto hotKey = [&xdotool] { return xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+c")}); };
        // The pet and the box of the box's `n`th opening, as the program logs them.
        QRect pet;
        QRect box;
        const auto opened = [&](int n) {
            if (!session.waitForLog(QStringLiteral("commandInput shown"), n))
                return false;
            const QRegularExpression line(QStringLiteral("commandInput shown pet=\\((-?\\d+),(-?\\d+)\\)(\\d+)x(\\d+) "
                                                         "in=\\((-?\\d+),(-?\\d+)\\)(\\d+)x(\\d+)"));
            QRegularExpressionMatch last;
            for (auto it = line.globalMatch(session.logText()); it.hasNext();)
                last = it.next();
            const auto rect = [&last](int first) {
                return QRect(last.captured(first).toInt(), last.captured(first + 1).toInt(),
                             last.captured(first + 2).toInt(), last.captured(first + 3).toInt());
            };
            pet = rect(1);
            box = rect(5);
            return last.hasMatch();
        };
        // Typed and entered, the text reaches the program and none of it the other window, which
        // has the keys again.
        const auto enter = [&](const QString& text) {
            const int before = other.presses();
            return xdotool({QStringLiteral("type"), text}) && xdotool({QStringLiteral("key"), QStringLiteral("Return")})
                   && session.waitForLog(QStringLiteral("cmd=%1").arg(text))
                   && QTest::qWaitFor([&other] { return other.hasFocus(); }) && other.presses() == before;
        };
        QVERIFY(click(other.centre()));
        QTRY_VERIFY(other.hasFocus());

        QVERIFY(hotKey());
        QVERIFY(opened(1));
        QTRY_COMPARE(other.focusRect(), box);
        QVERIFY(enter(QStringLiteral("first")));

        // Open, the user clicks back into the program: a second press brings the keys to the box.
        QVERIFY(hotKey());
        QVERIFY(opened(2));
        QTRY_COMPARE(other.focusRect(), box);
        QVERIFY(click(other.centre()));
        QTRY_VERIFY(other.hasFocus());
        QVERIFY(hotKey());
        QTRY_COMPARE(other.focusRect(), box);
        QVERIFY(enter(QStringLiteral("second")));

        // Open, a click on the pet leaves the keys with the box.
        QVERIFY(hotKey());
        QVERIFY(opened(3));
        QTRY_COMPARE(other.focusRect(), box);
        QVERIFY(click(pet.center()));
        // The window manager moves the keys on the press, before the pet hears of it.
        QVERIFY(session.waitForLog(QStringLiteral("mousePressEvent btn=1")));
        QTRY_COMPARE(other.focusRect(), box);
        QVERIFY(enter(QStringLiteral("third")));

        // Escape closes the box and gives the keys back.
        QVERIFY(hotKey());
        QVERIFY(opened(4));
        QTRY_COMPARE(other.focusRect(), box);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY(other.hasFocus());
        const int before = other.presses();
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("z")}));
        QTRY_COMPARE(other.presses(), before + 1);
    }

    void typedKeysLeaveNoTrace()
    {
        const int before = m_session.logText().size();
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                         QStringLiteral("hunter2 qx")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c"), QStringLiteral("Return")}));
        // A double-click after the keys: once its line is there, the keys have reached the program
        // too, and none may have left a line.
        QVERIFY(doubleClickDesktop(QPoint(11, 13)));
        const QString added = m_session.logText().mid(before);
        for (const QString& trace : {QStringLiteral("hunter"), QStringLiteral("vk="), QStringLiteral("0x48"),
                                     QStringLiteral("key=")})
            QVERIFY2(!added.contains(trace), qPrintable(added));
    }
};

MB_TEST_MAIN(DesktopInputSmokeTest)
#include "DesktopInputSmokeTest.moc"
