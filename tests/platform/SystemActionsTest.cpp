#include "platform/Backends.h"
#include "platform/SystemActions.h"
#include "platform/desktop/ProcessRunner.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <fcntl.h>

namespace Actions = Platform::SystemActions;

class SystemActionsTest : public QObject
{
    Q_OBJECT
private slots:
    void readsXrandr()
    {
        const QString query = QStringLiteral(
            "Screen 0: minimum 8 x 8, current 3840 x 1080, maximum 32767 x 32767\n"
            "eDP-1 connected 1920x1080+0+0 (normal left inverted right x axis y axis) 344mm x 194mm\n"
            "   1920x1080     60.02*+  59.93  \n"
            "   1280x720      60.00  \n"
            "HDMI-1 disconnected (normal left inverted right x axis y axis)\n"
            "DP-1 connected primary 1920x1080+1920+0 (normal left inverted right x axis y axis) 527mm x 296mm\n"
            "   2560x1440     59.95 +\n"
            "   1920x1080i    60.00    50.00  \n"
            "  1920x1080 (0x4a) 148.500MHz +HSync +VSync\n"
            "        h: width  1920 start 2008 end 2052 total 2200 skew    0 clock  67.50KHz\n");
        const QList<Actions::Output> outputs = Actions::parseXrandrQuery(query);
        QCOMPARE(outputs.size(), 3);
        QCOMPARE(outputs.at(0).name, QStringLiteral("eDP-1"));
        QVERIFY(outputs.at(0).connected && !outputs.at(0).primary);
        QCOMPARE(outputs.at(0).modes, (QList<QSize>{{1920, 1080}, {1280, 720}}));
        QVERIFY(!outputs.at(1).connected);
        QVERIFY(outputs.at(1).modes.isEmpty());
        QVERIFY(outputs.at(2).primary);
        QCOMPARE(outputs.at(2).modes.first(), QSize(2560, 1440));
        QVERIFY(outputs.at(2).modes.contains(QSize(1920, 1080)));
    }

    void readsSinkVolume()
    {
        QCOMPARE(Actions::parseSinkVolume(QStringLiteral(
                     "Volume: front-left: 42598 /  65% / -11.23 dB,   front-right: 39321 /  60% / -13.31 dB\n"
                     "        balance -0.08\n")),
                 65);
        QCOMPARE(Actions::parseSinkVolume(QStringLiteral("Volume: mono: 98304 / 150% / 10.57 dB\n")), 150);
        QCOMPARE(Actions::parseSinkVolume(QStringLiteral("Failure: No such entity\n")), -1);
    }

    void dimFactors()
    {
        QCOMPARE(Actions::dimFactor(0), QStringLiteral("0.150"));
        QCOMPARE(Actions::dimFactor(50), QStringLiteral("0.575"));
        QCOMPARE(Actions::dimFactor(98), QStringLiteral("0.983"));
        QCOMPARE(Actions::dimFactor(99), QStringLiteral("1.000"));
        QCOMPARE(Actions::dimFactor(-10), QStringLiteral("0.150"));
    }

    // The real runner, on harmless programs.
    void desktopRunner()
    {
        const auto run = [](const char* program, const QStringList& arguments, int timeoutMs = 3000) {
            return Platform::runWaited(QString::fromLatin1(program), arguments, timeoutMs);
        };
        const Actions::RunResult echo = run("echo", {"a b", "$HOME;|"});
        QVERIFY(echo.ok);
        QCOMPARE(echo.output, QByteArray("a b $HOME;|\n"));   // arguments reach the program untouched
        QVERIFY(run("env", {}).output.split('\n').contains("LC_ALL=C"));
        QVERIFY(!run("false", {}).ok);
        QVERIFY(!run("mb-no-such-program", {}).ok);
        const Actions::RunResult big = run("head", {"-c", "300000", "/dev/zero"});
        QVERIFY(big.ok);
        QCOMPARE(big.output.size(), Actions::OutputCapBytes);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!run("sleep", {"5"}, 200).ok);
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(!run("sh", {"-c", "echo half; kill -9 $$"}).ok);   // a crash is no success
    }

    // Children the test starts, under names no other process has: other copies of this suite may
    // run beside it as the same user, and what it closes by name it closes in them as well.
    void closesProgramsByExactName()
    {
        QTemporaryDir bin;
        const auto sleeper = [&bin](const QString& name) {
            const QString path = bin.filePath(name);
            QFile::copy(QStringLiteral("/bin/sleep"), path);
            QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            auto* process = new QProcess;
            process->start(path, {QStringLiteral("30")});
            process->waitForStarted();
            return process;
        };
        const QString own = QString::number(::getpid());
        const QString name = QStringLiteral("it's") + own;
        std::unique_ptr<QProcess> target(sleeper(name));
        std::unique_ptr<QProcess> similar(sleeper(name + QLatin1Char('2')));
        std::unique_ptr<QProcess> other(sleeper(QStringLiteral("its") + own));
        // Long names: the command name is cut to 15 bytes, the executable's is whole.
        const QString longName = QStringLiteral("mb-a-rather-long-name-") + own;
        std::unique_ptr<QProcess> longOne(sleeper(longName));

        Platform::SystemActionsBackend& desktop = Platform::desktopSystemActions();
        QCOMPARE(desktop.closePrograms(name), 1);
        QVERIFY(target->waitForFinished(3000));
        QCOMPARE(target->exitStatus(), QProcess::CrashExit);
        QCOMPARE(desktop.closePrograms(longName), 1);
        QVERIFY(longOne->waitForFinished(3000));
        QCOMPARE(desktop.closePrograms(QStringLiteral("mb-no-such-program")), 0);
        // Never this process: for the moment it goes by a name of its own.
        char saved[16] = {};
        QCOMPARE(::prctl(PR_GET_NAME, saved), 0);
        const QByteArray self = QByteArray("mb-self-") + own.toLatin1().right(7);
        QCOMPARE(::prctl(PR_SET_NAME, self.constData()), 0);
        const int closedSelf = desktop.closePrograms(QString::fromLatin1(self));
        ::prctl(PR_SET_NAME, saved);
        QCOMPARE(closedSelf, 0);
        QCOMPARE(similar->state(), QProcess::Running);
        QCOMPARE(other->state(), QProcess::Running);
        for (QProcess* p : {similar.get(), other.get()}) {
            p->kill();
            p->waitForFinished(3000);
        }
    }

    // The desktop knows a program by the PATH: with only the plain X calculator there, the calculator's
    // counterparts come down to it, and it starts.
    void findsTheCalculatorOnThePath()
    {
        QTemporaryDir bin;
        const QString started = bin.filePath(QStringLiteral("started"));
        QFile fake(bin.filePath(QStringLiteral("xcalc")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(started).toUtf8());
        fake.close();
        fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        Platform::SystemActionsBackend& desktop = Platform::desktopSystemActions();
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        QStringList found;
        for (const Actions::Launch& candidate : Actions::candidates(Actions::Program::Calculator)) {
            if (desktop.installed(candidate.program))
                found << candidate.program;
        }
        const bool ran = !found.isEmpty() && desktop.startDetached(QStringLiteral("openApp"), found.first(), {});
        qputenv("PATH", path);
        QCOMPARE(found, QStringList{QStringLiteral("xcalc")});
        QVERIFY(ran);
        QTRY_VERIFY(QFileInfo::exists(started));
    }

    void removesStaleTemporaryEntries()
    {
        QTemporaryDir temp;
        const QString root = temp.path();
        const QDateTime now = QDateTime::currentDateTime();
        // Ages an entry itself, a link included.
        const auto age = [](const QString& path, qint64 secs) {
            const timespec at{time(nullptr) - time_t(secs), 0};
            const timespec times[2] = {at, at};
            utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
        };
        const auto make = [&root, &age](const QString& name, qint64 ageSecs) {
            const QString path = root + QLatin1Char('/') + name;
            if (name.endsWith(QLatin1Char('/'))) {
                QDir().mkpath(path);
            } else {
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile file(path);
                file.open(QIODevice::WriteOnly);
            }
            age(path, ageSecs);
        };
        const qint64 day = Actions::StaleTemporaryAgeSecs;
        make(QStringLiteral("old.txt"), day + 60);
        make(QStringLiteral("fresh.txt"), 60);
        make(QStringLiteral(".old-hidden"), day + 60);
        make(QStringLiteral("mixed/old.txt"), day + 60);
        make(QStringLiteral("mixed/fresh.txt"), 60);
        make(QStringLiteral("mixed/"), day + 60);
        make(QStringLiteral("stale/deep/old.txt"), day + 60);
        make(QStringLiteral("stale/deep/"), day + 60);
        make(QStringLiteral("stale/"), day + 60);
        make(QStringLiteral("ours/old.txt"), day + 60);
        make(QStringLiteral("ours/"), day + 60);
        QVERIFY(QFile::link(root + QStringLiteral("/ours"), root + QStringLiteral("/link")));
        QVERIFY(mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0600) == 0);
        const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(root + QStringLiteral("/sock"));
        qstrncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path));
        QVERIFY(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
        for (const char* special : {"link", "pipe", "sock"})
            age(root + QLatin1Char('/') + QString::fromLatin1(special), day + 60);

        Actions::removeStaleEntries(root, now.addSecs(-day), root + QStringLiteral("/ours"));
        ::close(sock);
        QStringList left = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.sort();
        QCOMPARE(left, (QStringList{"fresh.txt", "link", "mixed", "ours", "pipe", "sock"}));
        QCOMPARE(QDir(root + QStringLiteral("/mixed")).entryList(QDir::Files), QStringList{"fresh.txt"});
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/ours/old.txt")));
    }
};

MB_TEST_MAIN(SystemActionsTest)
#include "SystemActionsTest.moc"
