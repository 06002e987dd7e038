#include "app/CrashReporter.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

#include <atomic>
#include <climits>
#include <ctime>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

class CrashReporterTest : public QObject
{
    Q_OBJECT

    static QStringList reports(const QString& folder, const QString& kind)
    {
        return QDir(folder).entryList({QStringLiteral("mb_%1_*").arg(kind)}, QDir::Files, QDir::Name);
    }

    static QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The null store must reach the crash handler as SIGSEGV, not stop at a sanitizer's report.
    __attribute__((no_sanitize("undefined"))) static void touchNowhere()
    {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }

    // Runs `crash` in a child process with the crash handlers installed; returns the child's pid
    // once it has died of SIGSEGV.
    static pid_t crashInChild(const std::function<void()>& crash)
    {
        const pid_t child = fork();
        if (child == 0) {
            CrashReporter::install();
            crash();
            _exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGSEGV)
            return -1;
        return child;
    }

private slots:
    void crashingChildLeavesAReport()
    {
        Test::TestProfile profile;
        const QString folder = Logger::instance().directory();
        const pid_t child = crashInChild(&touchNowhere);
        QVERIFY(child > 0);

        const QStringList files = reports(folder, QStringLiteral("crash"));
        QCOMPARE(files.size(), 2);
        QVERIFY(files.at(0).endsWith(QLatin1String(".dmp")) && files.at(1).endsWith(QLatin1String(".txt")));
        QVERIFY(QRegularExpression(QStringLiteral("^mb_crash_\\d{8}_\\d{6}_\\d{3}\\.txt$")).match(files.at(1)).hasMatch());
        const QString text = read(folder + QLatin1Char('/') + files.at(1));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("mossbell.exe crash report"));
        QVERIFY(lines.value(1).startsWith(QLatin1String("time    : ")));
        QCOMPARE(lines.value(2), QStringLiteral("pid     : %1").arg(child));
        QCOMPARE(lines.value(3), QStringLiteral("code    : 0x0000000b"));
        QCOMPARE(lines.value(4), QStringLiteral("address : 0000000000000000"));
        QCOMPARE(lines.value(5), QStringLiteral("minidump: ") + folder + QLatin1Char('/') + files.at(0));
        QVERIFY(lines.value(6).startsWith(QLatin1String("hint    : ")));
        QCOMPARE(lines.value(8), QStringLiteral("backtrace of the crashing thread:"));
        QVERIFY(lines.value(9).startsWith(QLatin1String("#0  0x")));
        // The frames name their modules, the test's own among them.
        const QString frames = lines.mid(9).join(QLatin1Char('\n'));
        QVERIFY2(frames.contains(QLatin1String("CrashReporterTest!")), qPrintable(frames));
        const QString dump = read(folder + QLatin1Char('/') + files.at(0));
        QVERIFY(dump.startsWith(QLatin1String("backtrace:\n")));
        QVERIFY(dump.contains(QLatin1String("maps:\n")));
        QVERIFY(dump.contains(QLatin1String("CrashReporterTest")));
    }

    // A warning still being counted when the process crashes: its count reaches the log first.
    void crashWritesThePendingRepeatCounts()
    {
        Test::TestProfile profile;
        const pid_t child = crashInChild([] {
            for (int i = 0; i < 4; ++i)
                logWarning(QStringLiteral("Sound"), QStringLiteral("device refused: 糯糯"));
            touchNowhere();
        });
        QVERIFY(child > 0);
        const QStringList lines = profile.logText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).endsWith(QStringLiteral(" [W][Sound] device refused: 糯糯")));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\[W\\]\\[Sound\\] "
                                                   "device refused: 糯糯 … repeated 3 times$"))
                     .match(lines.at(1))
                     .hasMatch(),
                 qPrintable(lines.at(1)));
        QCOMPARE(reports(Logger::instance().directory(), QStringLiteral("crash")).size(), 2);
    }

    void twoCrashingThreadsLeaveOneReport()
    {
        Test::TestProfile profile;
        const pid_t child = crashInChild([] {
            std::atomic<bool> go{false};
            std::thread other([&go] {
                while (!go.load()) {
                }
                touchNowhere();
            });
            go.store(true);
            touchNowhere();
        });
        QVERIFY(child > 0);
        QCOMPARE(reports(Logger::instance().directory(), QStringLiteral("crash")).size(), 2);
    }

    void hangSecondsAreClampedNotWrapped_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("seconds");
        QTest::newRow("missing: the default") << QString() << 30;
        QTest::newRow("plain") << "45" << 45;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("2^32 + 1 stays huge") << "4294967297" << INT_MAX;
        QTest::newRow("just past int") << "2147483648" << INT_MAX;
        QTest::newRow("past 64 bits") << "99999999999999999999" << INT_MAX;
        QTest::newRow("far below int") << "-4294967297" << INT_MIN;
        QTest::newRow("not a number") << "soon" << 0;
    }

    void hangSecondsAreClampedNotWrapped()
    {
        QFETCH(QString, stored);
        Test::TestProfile profile;
        profile.writeIni(stored.isNull() ? QString() : QStringLiteral("[Debug]\nHangSeconds=") + stored + QLatin1Char('\n'));
        QTEST(CrashReporter::hangSeconds(), "seconds");
    }

    // Report times are local times at the moment of the report: across the zone's next change of
    // offset, the stamp jumps with the clock on the wall.
    void reportTimesFollowDaylightSaving_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin");
        QTest::newRow("New York") << QByteArray("America/New_York");
        QTest::newRow("Sydney") << QByteArray("Australia/Sydney");
    }

    void reportTimesFollowDaylightSaving()
    {
        QFETCH(QByteArray, zone);
        const QByteArray savedZone = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        const QTimeZone local(zone);
        const QTimeZone::OffsetData change = local.nextTransition(QDateTime::currentDateTimeUtc());
        QVERIFY(change.atUtc.isValid());
        CrashReporter::followTimeZone();
        const auto expected = [&local](qint64 ms) {
            return QDateTime::fromMSecsSinceEpoch(ms, local).toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
        };
        const qint64 at = change.atUtc.toMSecsSinceEpoch();
        for (const qint64 ms : {QDateTime::currentMSecsSinceEpoch(), at - 1, at, at + 3'600'000,
                                local.nextTransition(change.atUtc).atUtc.toMSecsSinceEpoch() + 1})
            QCOMPARE(CrashReporter::timeStampAt(ms), expected(ms));
        // What an offset fixed at start would have written instead.
        const QDateTime fixed = QDateTime::fromMSecsSinceEpoch(at, Qt::OffsetFromUTC, local.offsetFromUtc(change.atUtc.addSecs(-1)));
        QVERIFY(CrashReporter::timeStampAt(at) != fixed.toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")));
        if (savedZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", savedZone);
        tzset();
        CrashReporter::followTimeZone();
    }

    // One watchdog per process, so the cases run in order: a short stall, a hang, a second hang.
    void hangReportedOnceAfterTheLimit()
    {
        Test::TestProfile profile;
        const QString folder = Logger::instance().directory();
        Core::ConfigManager::instance()->write(Core::Keys::hangSeconds, 1);
        CrashReporter::setWatchdogTiming({50, 20, 20});
        QTimer beats;
        connect(&beats, &QTimer::timeout, &CrashReporter::beat);
        beats.start(100);
        CrashReporter::startHangWatchdog();

        QThread::msleep(700);
        // The watchdog's timing is what is tested: the loop runs on for a measured spell.
        QTest::qWait(800);
        QCOMPARE(reports(folder, QStringLiteral("hang")).size(), 0);

        // A warning still being counted when the GUI thread stops: its count is in the log with the report.
        for (int i = 0; i < 3; ++i)
            logWarning(QStringLiteral("Sound"), QStringLiteral("device refused"));
        QThread::msleep(2200);
        QTRY_COMPARE_WITH_TIMEOUT(reports(folder, QStringLiteral("hang")).size(), 2, 5000);
        QVERIFY2(profile.logText().contains(QStringLiteral(" [W][Sound] device refused … repeated 2 times\r\n")),
                 qPrintable(profile.logText()));
        const QStringList files = reports(folder, QStringLiteral("hang"));
        const QStringList lines = read(folder + QLatin1Char('/') + files.at(1)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("mossbell.exe hang report"));
        QCOMPARE(lines.value(2), QStringLiteral("pid          : %1").arg(getpid()));
        QCOMPARE(lines.value(3), QStringLiteral("gui thread   : 0x%1").arg(gettid(), 8, 16, QLatin1Char('0')));
        QVERIFY(lines.value(5).startsWith(QLatin1String("stale (ms)   : ")));
        QVERIFY(lines.value(5).endsWith(QLatin1String(" / threshold 1 s")));
        const int stale = lines.value(5).mid(15).section(QLatin1Char(' '), 0, 0).toInt();
        QVERIFY2(stale >= 1000 && stale < 2200, qPrintable(lines.value(5)));
        QCOMPARE(lines.value(8), QString());
        QCOMPARE(lines.value(9), QStringLiteral("threads:"));
        QVERIFY(lines.contains(QStringLiteral("  tid=0x%1  <-- GUI (main)").arg(gettid(), 8, 16, QLatin1Char('0'))));
        const int heading = lines.indexOf(QStringLiteral("backtrace of GUI thread:"));
        QVERIFY(heading > 9);
        QVERIFY(lines.value(heading + 1).startsWith(QLatin1String("#0  0x")));
        // The GUI thread was caught where this test blocks it.
        QVERIFY(lines.mid(heading).join(QLatin1Char('\n')).contains(QLatin1String("libc.so.6!clock_nanosleep+0x")));

        QThread::msleep(2200);
        // The watchdog's timing is what is tested: no further report in this spell.
        QTest::qWait(100);
        QCOMPARE(reports(folder, QStringLiteral("hang")).size(), 2);
    }
};

MB_TEST_MAIN(CrashReporterTest)
#include "CrashReporterTest.moc"
