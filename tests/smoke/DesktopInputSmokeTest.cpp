// The real executable on the desktop backend under Xvfb with a window manager: hot keys typed with
// xdotool reach the pets, a combination another client holds is reported, a double click on the bare
// root calls the pet, and typed keys leave nothing of themselves in the log.
#include "tests/support/DesktopSession.h"
#include "tests/support/TestProfile.h"

#include <QPoint>
#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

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
