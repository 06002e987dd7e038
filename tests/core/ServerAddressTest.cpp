#include "core/ServerAddress.h"
#include "tests/support/TestProfile.h"

class ServerAddressTest : public QObject
{
    Q_OBJECT

private slots:
    void resolution_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("mock");
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("expected");
        const QString def = QString::fromLatin1(ServerAddress::kDefaultBaseUrl);
        const QString previous = QString::fromLatin1(ServerAddress::kPreviousDefaultBaseUrl);
        const QString custom = QStringLiteral("http://10.0.0.5:5000/");
        const QString env = QStringLiteral("http://127.0.0.1:7000");
        QTest::newRow("nothing stored") << QString() << false << QString() << def;
        QTest::newRow("previous default replaced") << previous << false << QString() << def;
        QTest::newRow("custom kept as stored") << custom << false << QString() << custom;
        QTest::newRow("environment wins") << custom << false << env << env;
        QTest::newRow("environment wins over mock") << custom << true << env << env;
        QTest::newRow("mock mode means no server") << custom << true << QString() << QString();
        QTest::newRow("mock mode without stored") << QString() << true << QString() << QString();
    }

    void resolution()
    {
        QFETCH(QString, stored);
        QFETCH(bool, mock);
        QFETCH(QString, env);
        QFETCH(QString, expected);
        QCOMPARE(ServerAddress::resolve(stored, mock, env), expected);
    }

    void holderStripsOneSlashAndKeepsDownloadAddress_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("base");
        QTest::newRow("one slash") << QStringLiteral("http://h:5000/") << QStringLiteral("http://h:5000");
        QTest::newRow("two slashes keep one") << QStringLiteral("http://h:5000//") << QStringLiteral("http://h:5000/");
        QTest::newRow("none") << QStringLiteral("http://h:5000") << QStringLiteral("http://h:5000");
        QTest::newRow("empty") << QString() << QString();
    }

    void holderStripsOneSlashAndKeepsDownloadAddress()
    {
        QFETCH(QString, given);
        QFETCH(QString, base);
        ServerAddress::instance().setServerBaseUrl(given);
        ServerAddress::instance().setDownloadBaseUrl(given);
        QCOMPARE(ServerAddress::instance().serverBaseUrl(), base);
        QCOMPARE(ServerAddress::instance().downloadBaseUrl(), given);
    }

    void environmentIsReadOnce()
    {
        qputenv("MB_SERVER_URL", "http://127.0.0.1:7000");
        qputenv("MB_SERVICE_URL", "http://127.0.0.1:7001");
        QCOMPARE(ServerAddress::serverUrlOverride(), QStringLiteral("http://127.0.0.1:7000"));
        QCOMPARE(ServerAddress::serviceBaseUrl(), QStringLiteral("http://127.0.0.1:7001"));
        qunsetenv("MB_SERVER_URL");
        qunsetenv("MB_SERVICE_URL");
        QCOMPARE(ServerAddress::serverUrlOverride(), QStringLiteral("http://127.0.0.1:7000"));
        QCOMPARE(ServerAddress::serviceBaseUrl(), QStringLiteral("http://127.0.0.1:7001"));
    }
};

MB_TEST_MAIN(ServerAddressTest)
#include "ServerAddressTest.moc"
