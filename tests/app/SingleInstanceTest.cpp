#include "app/SingleInstance.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QLocalServer* m_server = nullptr;

    void send(const QList<QByteArray>& parts)
    {
        QLocalSocket socket;
        socket.connectToServer(m_server->fullServerName());
        QVERIFY(socket.waitForConnected(1000));
        for (const QByteArray& part : parts) {
            socket.write(part);
            socket.waitForBytesWritten(1000);
            // Each part arrives on its own, as a slow sender's would.
            QTest::qWait(30);
        }
        socket.disconnectFromServer();
    }

private slots:
    void initTestCase()
    {
        m_server = SingleInstance::listen();
        QVERIFY(m_server);
        new AddAppIPC(m_server);
    }

    void markerIsHeldOnce()
    {
        SingleInstance first;
        SingleInstance second;
        QVERIFY(first.claim());
        QVERIFY(!second.claim());
        first.release();
        QVERIFY(second.claim());
        second.release();
    }

    void messages_data()
    {
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::addColumn<QString>("logged");
        QTest::newRow("activate") << QList<QByteArray>{"ACTIVATE"} << QStringLiteral("recv activate");
        QTest::newRow("path trimmed") << QList<QByteArray>{"ADD_APP:  /tmp/x  "} << QStringLiteral("recv add-app: /tmp/x\r\n");
        QTest::newRow("blank path") << QList<QByteArray>{"ADD_APP:   "} << QStringLiteral("recv add-app: \r\n");
        QTest::newRow("utf-8 path") << QList<QByteArray>{QStringLiteral("ADD_APP:/home/用户/app").toUtf8()}
                                    << QStringLiteral("recv add-app: /home/用户/app\r\n");
        QTest::newRow("split over reads") << QList<QByteArray>{"ADD_APP:/tmp/lo", "ng/path"}
                                          << QStringLiteral("recv add-app: /tmp/long/path\r\n");
        QTest::newRow("lower case ignored") << QList<QByteArray>{"activate"} << QString();
        QTest::newRow("line break ignored") << QList<QByteArray>{"ACTIVATE\n"} << QString();
        QTest::newRow("empty ignored") << QList<QByteArray>{} << QString();
        QTest::newRow("oversized dropped")
            << QList<QByteArray>{"ADD_APP:/" + QByteArray(AddAppIPC::kMaxMessageBytes, 'a')} << QString();
    }

    void messages()
    {
        QFETCH(QList<QByteArray>, parts);
        QFETCH(QString, logged);
        Test::TestProfile profile;
        send(parts);
        if (logged.isEmpty()) {
            // Nothing may be logged in this spell.
            QTest::qWait(200);
            QVERIFY(!profile.logText().contains(QStringLiteral("[AddAppIPC] recv")));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(profile.logText().contains(logged), 2000);
        }
    }

    // Runs `plant` in a child process under another user id (nobody) that stays alive, holding what it
    // opened, until `release` is called.
    static std::function<void()> asNobody(const std::function<bool()>& plant)
    {
        int ready[2];
        int hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0)
            return [] {};
        const pid_t child = fork();
        if (child == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const bool ok = setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0 && plant();
            const char result = ok ? '1' : '0';
            (void)!::write(ready[1], &result, 1);
            char byte;
            (void)!::read(hold[0], &byte, 1);
            _exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char result = '0';
        (void)!::read(ready[0], &result, 1);
        ::close(ready[0]);
        return [child, hold] {
            ::close(hold[1]);
            waitpid(child, nullptr, 0);
        };
    }

    static void setMode(const QString& path, mode_t mode) { QCOMPARE(::chmod(QFile::encodeName(path), mode), 0); }

    // The request of a second start reaches the first one's server as its add-app request.
    static void expectHandOver(const QString& path)
    {
        QLocalServer* server = SingleInstance::listen();
        QVERIFY(server);
        QSignalSpy requested(new AddAppIPC(server), &AddAppIPC::addAppRequested);
        SingleInstance::handOver(path);
        QTRY_COMPARE_WITH_TIMEOUT(requested.size(), 1, 2000);
        QCOMPARE(requested.at(0).at(0).toString(), path);
        delete server;
    }

    static void expectStartAndHandOver()
    {
        SingleInstance first;
        QVERIFY(first.claim());
        QVERIFY(!SingleInstance().claim());
        expectHandOver(QStringLiteral("/srv/planted"));
    }

    void handOverReachesTheServer()
    {
        Test::TestProfile profile;
        expectHandOver(QStringLiteral("/srv/tool"));
        QCOMPARE(SingleInstance::messageFor(QString()), QByteArray("ACTIVATE"));
    }

    // The names follow the profile, never the temporary folder; the runtime folder is used only when
    // it is this user's alone, else a private folder in the config folder.
    void namesFollowTheProfile()
    {
        Test::TestProfile profile;
        const QString runtime = profile.root() + QStringLiteral("/run");
        QVERIFY(QDir().mkpath(runtime));
        setMode(runtime, 0700);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        const QString lock = SingleInstance::lockPath();
        QVERIFY2(lock.startsWith(runtime + QStringLiteral("/mossbell-")), qPrintable(lock));
        const QString name = SingleInstance::serverName();
        QVERIFY2(name.endsWith(QFileInfo(lock).completeBaseName() + QStringLiteral(".socket")), qPrintable(name));
        qputenv("TMPDIR", (profile.root() + QStringLiteral("/other-tmp")).toUtf8());
        QCOMPARE(SingleInstance::serverName(), name);
        QCOMPARE(SingleInstance::lockPath(), lock);

        setMode(runtime, 0755);
        QCOMPARE(SingleInstance::channelFolder(), profile.configDir() + QStringLiteral("/run"));
        QFileInfo fallback(SingleInstance::channelFolder());
        QCOMPARE(int(fallback.permissions() & 0x0077), 0);
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(SingleInstance::channelFolder(), profile.configDir() + QStringLiteral("/run"));
    }

    // However deep the profile lies, the socket is reached: through a private runtime folder deep down,
    // and through the config folder's own when there is none.
    void deepFoldersStillHandOver_data()
    {
        QTest::addColumn<bool>("runtimeFolder");
        QTest::newRow("deep runtime folder") << true;
        QTest::newRow("deep config folder, no runtime folder") << false;
    }

    void deepFoldersStillHandOver()
    {
        QFETCH(bool, runtimeFolder);
        Test::TestProfile profile;
        const QString deep = profile.root() + QStringLiteral("/") + QString(60, QLatin1Char('d'))
                             + QStringLiteral("/") + QString(60, QLatin1Char('e'));
        QVERIFY(QDir().mkpath(deep));
        qputenv("XDG_CONFIG_HOME", deep.toUtf8());
        const auto restore = qScopeGuard([] { qunsetenv("XDG_RUNTIME_DIR"); });
        if (runtimeFolder) {
            const QString runtime = deep + QStringLiteral("/run");
            QVERIFY(QDir().mkpath(runtime));
            setMode(runtime, 0700);
            qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
            QCOMPARE(SingleInstance::channelFolder(), runtime);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
            QVERIFY(SingleInstance::channelFolder().startsWith(deep));
        }
        QVERIFY(SingleInstance::lockPath().startsWith(deep));
        expectStartAndHandOver();
    }

    // What another user plants neither blocks the start nor swallows the hand-over: a shared runtime
    // folder or one of theirs is not used, and a lock (held), a link or a folder of theirs in ours is
    // cleared.
    void plantedByAnotherUser_data()
    {
        QTest::addColumn<QString>("runtimeFolder");
        QTest::newRow("shared runtime folder") << "shared";
        QTest::newRow("runtime folder of another user") << "theirs";
        QTest::newRow("entries in the private folder") << "ours";
    }

    void plantedByAnotherUser()
    {
        QFETCH(QString, runtimeFolder);
        if (getuid() != 0)
            QSKIP("needs root to act as another user");
        Test::TestProfile profile;
        // The profile lies below folders of ours alone; the other user needs a way in.
        QTemporaryDir outside(QStringLiteral("/tmp/mossbell-test-XXXXXX"));
        setMode(outside.path(), 0755);
        const QString runtime = outside.path() + QStringLiteral("/run");
        QVERIFY(QDir().mkpath(runtime));
        setMode(runtime, 0700);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        const QString lock = SingleInstance::lockPath();
        const QString socket = SingleInstance::serverName();
        QVERIFY(lock.startsWith(runtime));

        setMode(runtime, 01777);
        const auto release = qScopeGuard(asNobody([&] {
            const int fd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT, 0666);
            return fd >= 0 && flock(fd, LOCK_EX) == 0 && QDir().mkdir(socket)
                   && QFile::link(QStringLiteral("/dev/null"), socket + QStringLiteral("/x"));
        }));
        const auto restore = qScopeGuard([] { qunsetenv("XDG_RUNTIME_DIR"); });
        QCOMPARE(QFileInfo(lock).ownerId(), 65534u);
        if (runtimeFolder != "shared")
            setMode(runtime, 0700);
        if (runtimeFolder == "theirs")
            QCOMPARE(::chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
        QCOMPARE(SingleInstance::channelFolder() == runtime, runtimeFolder == "ours");
        expectStartAndHandOver();
    }
};

MB_TEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
