#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Test {

// This process's environment with HOME and the XDG folders of a private profile under `home` (its "run"
// folder, the runtime folder, made by the caller).
QProcessEnvironment profileEnvironment(const QString& home);

// Runs the real executable on a self-test walk under `xvfb-run -a` (1280x800x24) with a throw-away
// HOME and XDG folders and the sim platform, in a working folder that holds "selftest-out/". A copy
// of the program lies in the profile beside a link to the resources, so its log lands there too.
class WalkRunner
{
public:
    WalkRunner();

    bool isValid() const { return m_valid; }
    QString workDir() const { return m_dir.path() + QStringLiteral("/work"); }
    QString outDir() const { return workDir() + QStringLiteral("/selftest-out"); }
    QString iniPath() const;

    struct Result
    {
        bool exited = false;    // on its own, before the deadline or the expected lines
        int exitCode = -1;
        bool sawLines = false;  // every expected line appeared
        QString log;            // this run's log
        qint64 elapsedMs = 0;
    };
    // Starts the program with `variables` and waits for it to exit. With `expected` lines the wait
    // also ends once every one of them is in the log; the program is then ended with SIGTERM. A walk
    // gets at most `timeoutMs`.
    Result run(const QMap<QString, QString>& variables, const QStringList& expected = {}, int timeoutMs = 60000);

    // The longest walk, the vision test followed by every game, takes about a minute under the sanitizers.
    static constexpr int WalkLimitMs = 120000;

    // Later runs start a small window manager (openbox) on the display first, so windows get
    // activated as on a desktop. False when openbox is not installed.
    bool useWindowManager();

private:
    QString logText() const;
    void clearLog() const;

    QTemporaryDir m_dir;
    QString m_program;
    QString m_launcher;
    bool m_valid = false;
};

} // namespace Test
