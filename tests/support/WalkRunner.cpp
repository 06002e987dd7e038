#include "tests/support/WalkRunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace Test {

namespace {
constexpr int PollMs = 50;
constexpr int EndGraceMs = 5000;
// Walk runs of parallel tests start their display search apart, so `xvfb-run -a` rarely races.
constexpr int DisplayBase = 200;
constexpr int DisplaySpread = 600;
constexpr int StacksMs = 30000;
constexpr int LogTailChars = 4000;
// The program's pid among the processes of `group`, 0 when it is not there.
qint64 programIn(pid_t group)
{
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid pgrp ...": the name may hold spaces, so fields count from its ')'.
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (line.contains("(mossbell)") && fields.size() > 2 && fields.at(2).toLongLong() == group)
            return pid;
    }
    return 0;
}

// Every thread's stack of a walk that did not end, as gdb reads it; empty without gdb.
QString stacksOf(qint64 pid)
{
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (gdb.isEmpty() || pid == 0)
        return QString();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(gdb, {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"), QStringLiteral("-ex"),
                        QStringLiteral("thread apply all bt 25")});
    if (!process.waitForFinished(StacksMs))
        process.kill();
    return QString::fromLocal8Bit(process.readAll());
}

} // namespace

QProcessEnvironment profileEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    return env;
}

WalkRunner::WalkRunner()
{
    if (!m_dir.isValid())
        return;
    const QString root = m_dir.path();
    for (const char* dir : {"/home/run", "/home/tmp", "/bin", "/work/selftest-out"})
        QDir().mkpath(root + QLatin1String(dir));
    QFile::setPermissions(root + QStringLiteral("/home/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_program = root + QStringLiteral("/bin/mossbell");
    m_valid = QFile::copy(qEnvironmentVariable("MB_BINARY_DIR") + QStringLiteral("/mossbell"), m_program)
              && QFile::link(qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/resources"),
                             root + QStringLiteral("/bin/resources"));
}

QString WalkRunner::iniPath() const
{
    // The program's own config folder, moved from this process's config home into the walk's.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return m_dir.path() + QStringLiteral("/home/.config") + own.mid(base.size()) + QStringLiteral("/mossbell.ini");
}

bool WalkRunner::useWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!m_valid || openbox.isEmpty())
        return false;
    const QString launcher = m_dir.path() + QStringLiteral("/bin/with-wm.sh");
    QFile script(launcher);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // A moment for openbox to take the display, then the program in this shell's place.
    script.write(QStringLiteral("#!/bin/sh\n\"%1\" >/dev/null 2>&1 &\nsleep 0.3\nexec \"$@\"\n").arg(openbox).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_launcher = launcher;
    return true;
}

QString WalkRunner::logText() const
{
    QString all;
    const QDir dir(m_dir.path() + QStringLiteral("/bin"));
    for (const QString& name : dir.entryList({QStringLiteral("mb_*.log")})) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

void WalkRunner::clearLog() const
{
    const QDir dir(m_dir.path() + QStringLiteral("/bin"));
    for (const QString& name : dir.entryList({QStringLiteral("mb_*.log")}))
        QFile::remove(dir.filePath(name));
}

WalkRunner::Result WalkRunner::run(const QMap<QString, QString>& variables, const QStringList& expected,
                                   int timeoutMs)
{
    Result result;
    clearLog();
    const QString home = m_dir.path() + QStringLiteral("/home");
    QProcessEnvironment env = profileEnvironment(home);
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("MB_PLATFORM"), QStringLiteral("sim"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    for (auto it = variables.begin(); it != variables.end(); ++it)
        env.insert(it.key(), it.value());

    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    // Its own process group, so SIGTERM reaches xvfb-run, the server and the program together.
    const QString display = QString::number(DisplayBase + int(getpid() % DisplaySpread));
    QStringList arguments{QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-n"), display,
                          QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24")};
    if (!m_launcher.isEmpty())
        arguments << m_launcher;
    process.start(QStringLiteral("setsid"), arguments << m_program);
    if (!process.waitForStarted(5000))
        return result;
    const pid_t group = pid_t(process.processId());

    QElapsedTimer clock;
    clock.start();
    const int limit = qMin(timeoutMs, WalkLimitMs);
    auto allSeen = [&expected](const QString& log) {
        for (const QString& line : expected) {
            if (!log.contains(line))
                return false;
        }
        return true;
    };
    while (clock.elapsed() < limit) {
        if (process.waitForFinished(PollMs) || process.state() == QProcess::NotRunning) {
            result.exited = true;
            break;
        }
        if (!expected.isEmpty() && allSeen(logText()))
            break;
    }
    // A walk that should have ended on its own tells where it stands, so a hang seen once can be read.
    if (!result.exited && expected.isEmpty()) {
        qWarning().noquote() << "the walk did not end within" << limit << "ms; its log ends with:\n"
                             << logText().right(LogTailChars).remove(QLatin1Char('\r')) << "\nits threads:\n" << stacksOf(programIn(group));
    }
    if (!result.exited) {
        ::kill(-group, SIGTERM);
        if (!process.waitForFinished(EndGraceMs)) {
            ::kill(-group, SIGKILL);
            process.waitForFinished(EndGraceMs);
        }
    }
    // xvfb-run may return while the program is still ending (a sanitizer's exit scan); the next run
    // must not meet it as the running instance and hand over to it.
    QElapsedTimer ending;
    ending.start();
    while (::kill(-group, 0) == 0 && ending.elapsed() < EndGraceMs)
        QThread::msleep(PollMs);
    if (::kill(-group, 0) == 0)
        ::kill(-group, SIGKILL);
    result.elapsedMs = clock.elapsed();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.log = logText();
    result.sawLines = allSeen(result.log);
    return result;
}

} // namespace Test
