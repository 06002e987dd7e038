// Starts the real executable under Xvfb with a throw-away HOME: second starts hand over and exit, what
// a start wrote is on disk once its first companion is drawn, a crashed first instance does not block
// the next start, one start logs its steps in order, and a second start that sees another temporary
// folder (one another user filled) still hands over and leaves the profile as it was.
#include "tests/support/DesktopSession.h"
#include "tests/support/TestProfile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class SingleInstanceSmokeTest : public QObject
{
    Q_OBJECT

private:
    Test::DesktopSession m_session;

    QString logText() const { return m_session.logText(); }
    bool waitForLog(const QString& text, int occurrences = 1) const { return m_session.waitForLog(text, occurrences); }

    void start(QProcess& process, const QStringList& arguments = {}, const QString& tmp = {}) const
    {
        QVERIFY(m_session.start(process, arguments, tmp));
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
        QVERIFY(m_session.isValid());
        if (!m_session.startX())
            QSKIP("Xvfb is not installed");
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

        // What start-up wrote on its way (here the companion slots of a new profile) is on disk once the
        // first companion has been drawn, so a kill then loses none of it.
        QVERIFY(waitForLog(QStringLiteral("[Startup] after the first frame: ")));
        const QString ini = m_session.home() + QStringLiteral("/.config/") + QString::fromUtf8("栗墩墩")
                            + QStringLiteral("/mossbell.ini");
        const auto written = [&ini] {
            return QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Slots/NeedMigrated")).toBool();
        };
        QTRY_VERIFY_WITH_TIMEOUT(written(), 3000);
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(3000));

        QProcess next;
        start(next);
        QVERIFY2(waitForLog(QStringLiteral("[Startup] step 22: event loop"), 2), "a new start after kill -9 must run");
        expectHandOver({});
        QVERIFY(waitForLog(QStringLiteral("[AddAppIPC] recv activate"), 2));

        // Three requests too long to take: one warning, and the count of the other two at the end of the
        // run, before it ends, though the run is shorter than the log's minute of counting.
        const QString dropped = QStringLiteral("[AddAppIPC] message over 65536 bytes dropped");
        for (int i = 0; i < 3; ++i) {
            QProcess oversized;
            start(oversized, {QStringLiteral("--add-app"), QStringLiteral("/tmp/") + QString(70000, QLatin1Char('x'))});
            QVERIFY(oversized.waitForFinished(5000));
            QVERIFY(waitForLog(dropped, 1));
        }
        // A request after them is taken once they have been read.
        expectHandOver({});
        QVERIFY(waitForLog(QStringLiteral("[AddAppIPC] recv activate"), 3));

        // The end of a desktop session ends the event loop the normal way.
        ::kill(pid_t(next.processId()), SIGTERM);
        QVERIFY(next.waitForFinished(3000));
        QCOMPARE(next.exitStatus(), QProcess::NormalExit);
        QCOMPARE(next.exitCode(), 0);
        const QString log = logText();
        const int ended = log.indexOf(QStringLiteral("[Main] event loop ended, code 0"));
        QVERIFY(ended >= 0);
        const int counted = log.indexOf(dropped + QStringLiteral(" … repeated 2 times\r\n"));
        QVERIFY2(counted >= 0 && counted < ended, qPrintable(log.right(2000)));
    }

    void startLogsItsStepsAndServicesInOrder()
    {
        const QString log = logText();
        const int firstStart = log.indexOf(QStringLiteral("step 1: "));
        const int secondStart = log.indexOf(QStringLiteral("[Startup] step 22"), firstStart);
        QVERIFY(firstStart >= 0 && secondStart > firstStart);
        // What the first companion does not need runs once it is drawn.
        const int deferred = log.indexOf(QStringLiteral("[Startup] after the first frame: shell verbs, sound preloads, "
                                                        "daily content library"), firstStart);
        QVERIFY(deferred > secondStart);
        // The steps that only queue their work say so, and name themselves again when it runs.
        for (const char* queued : {"step 6: shell verbs, queued", "step 8: sound preloads, queued",
                                   "step 11: daily content library, queued"}) {
            const int at = log.indexOf(QLatin1String(queued), firstStart);
            QVERIFY2(at > firstStart && at < secondStart, queued);
        }
        int ran = secondStart;
        for (const char* running : {"step 6 runs after the first frame: shell verbs",
                                    "step 8 runs after the first frame: sound preloads",
                                    "step 11 runs after the first frame: daily content library"}) {
            const int at = log.indexOf(QLatin1String(running), ran);
            QVERIFY2(at > ran && at < deferred, running);
            ran = at;
        }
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
        // Start-up's own settings are saved after the first frame: the folder is still then.
        QVERIFY(waitForLog(QStringLiteral("[Startup] after the first frame: "), 3));
        const QString config = m_session.home() + QStringLiteral("/.config/") + QString::fromUtf8("栗墩墩");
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
