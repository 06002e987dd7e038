#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Test {

// The real executable under an Xvfb server of its own, with a throw-away HOME: a copy of the
// program lies in the profile, so its log (kept beside the program) lands there too.
class DesktopSession
{
public:
    DesktopSession();
    ~DesktopSession();

    // Starts the X server; false when Xvfb is not installed or did not come up.
    bool startX(const QString& size = QStringLiteral("1280x800x24"));
    bool isValid() const { return m_home.isValid() && !m_program.isEmpty(); }
    QString home() const { return m_home.path(); }
    QString display() const { return m_display; }
    // The copy of the program, and the folder it starts in (self-test walks write "selftest-out/" there).
    QString program() const { return m_program; }
    QString workDir() const { return m_home.path() + QStringLiteral("/work"); }

    // The environment of a program on the display; `platform` picks the platform backend.
    QProcessEnvironment environment(const QString& tmp = {}, const QString& platform = QStringLiteral("sim")) const;
    // Starts the program; false when it did not start.
    bool start(QProcess& process, const QStringList& arguments = {}, const QString& tmp = {},
               const QString& platform = QStringLiteral("sim")) const;
    // Starts another program on the display (a window manager, xdotool) and waits for it when `wait`.
    bool run(QProcess& process, const QString& program, const QStringList& arguments, bool wait = true) const;
    // Starts a D-Bus session bus that ends with the X server; the programs started after it use it.
    bool startSessionBus();
    // Waits until a window manager has taken charge of the display (it owns the WM_S0 selection).
    bool waitForWindowManager(int timeoutMs = StartDeadlineMs) const;
    // Waits until a compositing manager has taken the screen (it owns _NET_WM_CM_S0).
    bool waitForCompositor(int timeoutMs = StartDeadlineMs) const;
    // How long a window manager or compositor may take to come up on a loaded machine.
    static constexpr int StartDeadlineMs = 30000;

    QString logText() const;
    bool waitForLog(const QString& text, int occurrences = 1, int timeoutMs = 8000) const;

private:
    bool waitForSelectionOwner(const QByteArray& selection, int timeoutMs) const;

    QTemporaryDir m_home;
    QProcess m_xvfb;
    QString m_display;
    QString m_program;
    QString m_busAddress;
};

} // namespace Test
