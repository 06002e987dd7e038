#include "tests/support/DesktopSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace Test {

DesktopSession::DesktopSession()
{
    if (!m_home.isValid())
        return;
    for (const char* dir : {"/tmp", "/run", "/bin", "/work"})
        QDir().mkpath(m_home.path() + QLatin1String(dir));
    QFile::setPermissions(m_home.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString program = m_home.path() + QStringLiteral("/bin/mossbell");
    if (QFile::copy(qEnvironmentVariable("MB_BINARY_DIR") + QStringLiteral("/mossbell"), program))
        m_program = program;
}

DesktopSession::~DesktopSession()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(2000);
    }
}

bool DesktopSession::startX(const QString& size)
{
    int number = 99 + int(QCoreApplication::applicationPid() % 400);
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
        ++number;
    m_display = QStringLiteral(":%1").arg(number);
    // No key repeat: xdotool paused between a key's press and release on a loaded machine would
    // repeat the key into whichever window has the keyboard by then.
    m_xvfb.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-r"),
                                          QStringLiteral("-screen"), QStringLiteral("0"), size});
    if (!m_xvfb.waitForStarted(3000))
        return false;
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    return QTest::qWaitFor([&socket] { return QFile::exists(socket); }, 5000);
}

QProcessEnvironment DesktopSession::environment(const QString& tmp, const QString& platform) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = m_home.path();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    env.insert(QStringLiteral("TMPDIR"), tmp.isEmpty() ? home + QStringLiteral("/tmp") : tmp);
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("MB_PLATFORM"), platform);
    if (!m_busAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    // Nothing leaves the machine: both addresses point at a closed loopback port. The server's
    // carries credentials, which the log must not show.
    env.insert(QStringLiteral("MB_SERVER_URL"), QStringLiteral("http://mb:s3cret@127.0.0.1:9"));
    env.insert(QStringLiteral("MB_SERVICE_URL"), QStringLiteral("http://127.0.0.1:9"));
    return env;
}

bool DesktopSession::start(QProcess& process, const QStringList& arguments, const QString& tmp,
                           const QString& platform) const
{
    process.setProcessEnvironment(environment(tmp, platform));
    process.setProgram(m_program);
    process.setArguments(arguments);
    process.start();
    return process.waitForStarted(3000);
}

bool DesktopSession::run(QProcess& process, const QString& program, const QStringList& arguments, bool wait) const
{
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    if (!process.waitForStarted(3000))
        return false;
    return !wait || (process.waitForFinished(5000) && process.exitCode() == 0);
}

bool DesktopSession::startSessionBus()
{
    QProcess launch;
    if (!run(launch, QStringLiteral("dbus-launch"), {QStringLiteral("--sh-syntax"), QStringLiteral("--exit-with-x11")}))
        return false;
    const QRegularExpressionMatch address =
        QRegularExpression(QStringLiteral("DBUS_SESSION_BUS_ADDRESS='([^']+)'")).match(QString::fromUtf8(launch.readAllStandardOutput()));
    m_busAddress = address.captured(1);
    return address.hasMatch();
}

bool DesktopSession::waitForWindowManager(int timeoutMs) const
{
    return waitForSelectionOwner(QByteArrayLiteral("WM_S0"), timeoutMs);
}

bool DesktopSession::waitForCompositor(int timeoutMs) const
{
    return waitForSelectionOwner(QByteArrayLiteral("_NET_WM_CM_S0"), timeoutMs);
}

bool DesktopSession::waitForSelectionOwner(const QByteArray& selection, int timeoutMs) const
{
    xcb_connection_t* connection = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    const auto closing = qScopeGuard([connection] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection))
        return false;
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(selection.size()), selection.constData()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t name = atom->atom;
    free(atom);
    return QTest::qWaitFor(
        [connection, name] {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, name), nullptr);
            const bool owned = owner && owner->owner != XCB_NONE;
            free(owner);
            return owned;
        },
        timeoutMs);
}

QString DesktopSession::logText() const
{
    QString all;
    const QDir dir = QFileInfo(m_program).absoluteDir();
    for (const QString& name : dir.entryList({QStringLiteral("mb_*.log")})) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

bool DesktopSession::waitForLog(const QString& text, int occurrences, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return logText().count(text) >= occurrences; }, timeoutMs);
}

} // namespace Test
