// Starts the real executable under Xvfb with a throw-away HOME: second starts hand over and exit, a
// crashed first instance does not block the next start, one start logs its steps in order, and a
// second start that sees another temporary folder (one another user filled) still hands over and
// leaves the profile as it was.
#include "tests/support/TestProfile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class SingleInstanceSmokeTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QProcess m_xvfb;
    QString m_display;
    QString m_program;

    QProcessEnvironment environment(const QString& tmp = {}) const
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
        env.insert(QStringLiteral("MB_PLATFORM"), QStringLiteral("sim"));
        // Nothing leaves the machine: both addresses point at a closed loopback port. The server's
        // carries credentials, which the log must not show.
        env.insert(QStringLiteral("MB_SERVER_URL"), QStringLiteral("http://mb:s3cret@127.0.0.1:9"));
        env.insert(QStringLiteral("MB_SERVICE_URL"), QStringLiteral("http://127.0.0.1:9"));
        return env;
    }

    QString logText() const
    {
        QString all;
        for (const QString& name : QDir(QFileInfo(m_program).absolutePath()).entryList({QStringLiteral("mb_*.log")})) {
            QFile file(QFileInfo(m_program).absolutePath() + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    bool waitForLog(const QString& text, int occurrences = 1, int timeoutMs = 8000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (logText().count(text) >= occurrences)
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    void start(QProcess& process, const QStringList& arguments = {}, const QString& tmp = {}) const
    {
        process.setProcessEnvironment(environment(tmp));
        process.setProgram(m_program);
        process.setArguments(arguments);
        process.start();
        QVERIFY(process.waitForStarted(3000));
    }

    // A second start ends by itself, with 0, in less than a second.
    void expectHandOver(const QStringList& arguments, const QString& tmp = {})
    {
        QProcess second;
        QElapsedTimer timer;
        timer.start();
        start(second, arguments, tmp);
        QVERIFY(second.waitForFinished(3000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        for (const char* dir : {"/tmp", "/run", "/bin"})
            QDir().mkpath(m_home.path() + QLatin1String(dir));
        QFile::setPermissions(m_home.path() + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                          | QFileDevice::ExeOwner);
        // A copy of the executable in the profile, so its log (kept beside the program) lands there.
        m_program = m_home.path() + QStringLiteral("/bin/mossbell");
        QVERIFY(QFile::copy(qEnvironmentVariable("MB_BINARY_DIR") + QStringLiteral("/mossbell"), m_program));

        int number = 99 + int(QCoreApplication::applicationPid() % 400);
        while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            ++number;
        m_display = QStringLiteral(":%1").arg(number);
        m_xvfb.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                              QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1280x800x24")});
        if (!m_xvfb.waitForStarted(3000))
            QSKIP("Xvfb is not installed");
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            QTest::qWait(50);
        QVERIFY(QFile::exists(socket));
    }

    void cleanupTestCase()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(2000);
    }

    void secondStartsHandOverAndACrashLeavesNoMarker()
    {
        QProcess first;
        start(first);
        QVERIFY(waitForLog(QStringLiteral("[Startup] step 22: event loop")));
        QVERIFY(logText().contains(QStringLiteral("[Startup] server base address: http://127.0.0.1:9\r\n")));
        QVERIFY(!logText().contains(QStringLiteral("s3cret")));

        expectHandOver({});
        QVERIFY(waitForLog(QStringLiteral("[AddAppIPC] recv activate")));

        expectHandOver({QStringLiteral("--add-app"), QStringLiteral(" /tmp/x ")});
        QVERIFY(waitForLog(QStringLiteral("[AddAppIPC] recv add-app: /tmp/x\r\n")));

        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(3000));

        QProcess next;
        start(next);
        QVERIFY2(waitForLog(QStringLiteral("[Startup] step 22: event loop"), 2), "a new start after kill -9 must run");
        expectHandOver({});
        QVERIFY(waitForLog(QStringLiteral("[AddAppIPC] recv activate"), 2));

        // The end of a desktop session ends the event loop the normal way.
        ::kill(pid_t(next.processId()), SIGTERM);
        QVERIFY(next.waitForFinished(3000));
        QCOMPARE(next.exitStatus(), QProcess::NormalExit);
        QCOMPARE(next.exitCode(), 0);
        QVERIFY(logText().contains(QStringLiteral("[Main] event loop ended, code 0")));
    }

    void startLogsItsStepsAndServicesInOrder()
    {
        const QString log = logText();
        const int firstStart = log.indexOf(QStringLiteral("step 1: "));
        const int secondStart = log.indexOf(QStringLiteral("[Startup] step 22"), firstStart);
        QVERIFY(firstStart >= 0 && secondStart > firstStart);
        const QString one = log.mid(firstStart, secondStart - firstStart + 30);

        const QStringList expected = {
            QStringLiteral("step 1: "), QStringLiteral("step 2: "), QStringLiteral("step 6: "),
            QStringLiteral("step 7: "), QStringLiteral("step 8: "), QStringLiteral("step 9: "),
            QStringLiteral("step 10: "), QStringLiteral("step 11: "), QStringLiteral("step 12: "),
            QStringLiteral("step 13: "), QStringLiteral("service weather"), QStringLiteral("service hang watchdog"),
            QStringLiteral("service crash filter"), QStringLiteral("service reminders"),
            QStringLiteral("service server announcements"), QStringLiteral("service gallery"),
            QStringLiteral("service invites"), QStringLiteral("service character packages"),
            QStringLiteral("service shop art"), QStringLiteral("service content packs"),
            QStringLiteral("service LAN announcements"), QStringLiteral("step 14: "), QStringLiteral("step 15: "),
            QStringLiteral("step 16: "), QStringLiteral("step 17: "), QStringLiteral("step 18: "),
            QStringLiteral("step 19: "), QStringLiteral("step 20: "), QStringLiteral("step 21: "),
            QStringLiteral("step 22: ")};
        int at = 0;
        for (const QString& line : expected) {
            const int found = one.indexOf(line, at);
            QVERIFY2(found >= at, qPrintable(QStringLiteral("out of order: ") + line));
            at = found;
        }
    }

    void anotherTemporaryFolderStillHandsOver()
    {
        // A shared temporary folder in which another user made the names earlier releases used.
        QTemporaryDir shared(QStringLiteral("/tmp/mossbell-smoke-XXXXXX"));
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        if (getuid() == 0) {
            const pid_t child = fork();
            if (child == 0) {
                const bool ok = setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0
                                && QDir().mkdir(shared.path() + QStringLiteral("/mossbell-0"))
                                && QDir().mkdir(shared.path() + QStringLiteral("/mossbell_pet_addapp"));
                _exit(ok ? 0 : 1);
            }
            int status = 1;
            QVERIFY(waitpid(child, &status, 0) == child);
            QCOMPARE(WEXITSTATUS(status), 0);
        }

        QProcess first;
        start(first);
        const int activations = logText().count(QStringLiteral("[AddAppIPC] recv activate"));
        QVERIFY(waitForLog(QStringLiteral("[Startup] step 22: event loop"), 3));
        const QString config = m_home.path() + QStringLiteral("/.config/") + QString::fromUtf8("栗墩墩");
        const auto snapshot = [&config] {
            QStringList entries;
            QDirIterator it(config, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                entries << it.next();
            entries.sort();
            return entries;
        };
        const QStringList before = snapshot();
        const QDateTime registryWritten = QFileInfo(config + QStringLiteral("/registry.ini")).lastModified();
        QVERIFY(registryWritten.isValid());

        expectHandOver({}, shared.path());
        QVERIFY(waitForLog(QStringLiteral("[AddAppIPC] recv activate"), activations + 1));
        QCOMPARE(snapshot(), before);
        QCOMPARE(QFileInfo(config + QStringLiteral("/registry.ini")).lastModified(), registryWritten);

        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY(first.waitForFinished(3000));
    }
};

MB_TEST_MAIN(SingleInstanceSmokeTest)
#include "SingleInstanceSmokeTest.moc"
