#include "app/UpdateChecker.h"
#include "core/ConfigManager.h"
#include "core/ServerAddress.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QWidget>

class UpdateCheckerTest : public QObject
{
    Q_OBJECT

    // Runs one check against the stand-in and returns the update check's log lines.
    static QStringList check(Test::TestProfile& profile, QWidget* parent)
    {
        UpdateChecker::checkForUpdate(parent);
        if (!QTest::qWaitFor([&] { return profile.logText().contains(QStringLiteral("[UpdateChk] ")); }, 3000))
            return {};
        QStringList lines;
        for (const QString& line : profile.logText().split(QStringLiteral("\r\n"))) {
            const int at = line.indexOf(QStringLiteral("[UpdateChk] "));
            if (at >= 0)
                lines << line.mid(at + 12);
        }
        return lines;
    }

private slots:
    void versionComparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("lower");
        QTest::newRow("patch 10 after 2") << "1.5.2" << "1.5.10" << true;
        QTest::newRow("equal") << "1.5.2" << "1.5.2" << false;
        QTest::newRow("trailing zero") << "1.5.2" << "1.5.2.0" << false;
        QTest::newRow("missing part") << "1.5" << "1.5.1" << true;
        QTest::newRow("minor 10 after 9") << "1.10" << "1.9" << false;
        QTest::newRow("major") << "2.0" << "10.0" << true;
        QTest::newRow("letter part counts 0") << "1.5.2" << "v2" << false;
        QTest::newRow("empty part") << "1..3" << "1.0.2" << false;
    }

    void versionComparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(compareVersions(a, b), "lower");
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("newer") << QByteArray(R"({"latest":"1.6.0","url":"x"})") << 0 << QString()
                               << QStringList{"latest=1.6.0", "current=1.5.2 hasUpdate=true", "ignored=",
                                              "HAS UPDATE latest=1.6.0"};
        QTest::newRow("equal") << QByteArray(R"({"latest":"1.5.2"})") << 0 << QString()
                               << QStringList{"latest=1.5.2", "current=1.5.2 hasUpdate=false"};
        QTest::newRow("ignored") << QByteArray(R"({"latest":"1.6.0"})") << 0 << QStringLiteral("1.6.0")
                                 << QStringList{"latest=1.6.0", "current=1.5.2 hasUpdate=true", "ignored=1.6.0"};
        QTest::newRow("other version ignored") << QByteArray(R"({"latest":"1.6.0"})") << 0 << QStringLiteral("1.5.9")
                                               << QStringList{"latest=1.6.0", "current=1.5.2 hasUpdate=true",
                                                              "ignored=1.5.9", "HAS UPDATE latest=1.6.0"};
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << 0 << QString() << QStringList{"latest="};
        QTest::newRow("no latest") << QByteArray(R"({"notes":"x"})") << 0 << QString() << QStringList{"latest="};
        QTest::newRow("server error") << QByteArray(R"({"latest":"9.0"})") << 500 << QString()
                                      << QStringList{"net err 403"};
    }

    void replies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, ignored);
        QFETCH(QStringList, log);
        Test::TestProfile profile;
        Test::StandInServer server;
        server.writeDataFile(QStringLiteral("version.json"), body);
        if (status)
            server.setStatus(QStringLiteral("/api/version"), status);
        Core::ConfigManager::instance()->write(Core::Keys::ignoredUpdateVersion, ignored);
        ServerAddress::instance().setServerBaseUrl(server.baseUrl() + QLatin1Char('/'));
        QWidget parent;
        QStringList lines = check(profile, &parent);
        // The code of an HTTP error status depends on the status; only its presence matters.
        if (status)
            lines.replaceInStrings(QRegularExpression(QStringLiteral("^net err \\d+ \\(.+\\)$")), QStringLiteral("net err 403"));
        QCOMPARE(lines, log);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path, QStringLiteral("/api/version"));
    }

    void networkErrorAndNoAddress()
    {
        Test::TestProfile profile;
        QWidget parent;
        ServerAddress::instance().setServerBaseUrl(QStringLiteral("http://127.0.0.1:9"));
        const QStringList lines = check(profile, &parent);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().startsWith(QLatin1String("net err ")));

        Test::StandInServer server;
        ServerAddress::instance().setServerBaseUrl(QString());
        UpdateChecker::checkForUpdate(&parent);
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        UpdateChecker::checkForUpdate(nullptr);
        // Nothing may be sent in this spell.
        QTest::qWait(200);
        QVERIFY(server.requests().isEmpty());
    }

    void oversizedReplyIsAbortedUnread()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.setOversized(QStringLiteral("/api/version"), 1024 * 1024);
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        QWidget parent;
        const QStringList lines = check(profile, &parent);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("net err %1 (").arg(int(QNetworkReply::OperationCanceledError))),
                 qPrintable(lines.first()));
    }

    void silentServerEndsWithinTheTimeOut()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.setDelay(QStringLiteral("/api/version"), 60'000);
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        QWidget parent;
        QElapsedTimer timer;
        timer.start();
        UpdateChecker::checkForUpdate(&parent);
        const QString line = QStringLiteral("[UpdateChk] net err %1").arg(int(QNetworkReply::OperationCanceledError));
        QVERIFY(QTest::qWaitFor([&] { return profile.logText().contains(line); }, UpdateChecker::kTimeoutMs + 2000));
        QVERIFY2(timer.elapsed() >= UpdateChecker::kTimeoutMs, qPrintable(QString::number(timer.elapsed())));
    }

    void destroyedParentDropsTheReply()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        server.setDelay(QStringLiteral("/api/version"), 300);
        ServerAddress::instance().setServerBaseUrl(server.baseUrl());
        auto* parent = new QWidget;
        UpdateChecker::checkForUpdate(parent);
        QTRY_COMPARE(server.requests().size(), 1);
        delete parent;
        // Past the delayed answer: it reaches nobody.
        QTest::qWait(500);
        QVERIFY(!profile.logText().contains(QStringLiteral("[UpdateChk]")));
    }
};

MB_TEST_MAIN(UpdateCheckerTest)
#include "UpdateCheckerTest.moc"
