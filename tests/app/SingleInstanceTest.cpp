#include "app/SingleInstance.h"
#include "tests/support/TestProfile.h"

#include <QLocalServer>
#include <QLocalSocket>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QLocalServer* m_server = nullptr;

    static void send(const QList<QByteArray>& parts)
    {
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::serverName());
        QVERIFY(socket.waitForConnected(1000));
        for (const QByteArray& part : parts) {
            socket.write(part);
            socket.waitForBytesWritten(1000);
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
            QTest::qWait(200);
            QVERIFY(!profile.logText().contains(QStringLiteral("[AddAppIPC] recv")));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(profile.logText().contains(logged), 2000);
        }
    }

    void handOverReachesTheServer()
    {
        Test::TestProfile profile;
        SingleInstance::handOver(QStringLiteral("/srv/tool"));
        QTRY_VERIFY_WITH_TIMEOUT(profile.logText().contains(QStringLiteral("recv add-app: /srv/tool")), 2000);
        QCOMPARE(SingleInstance::messageFor(QString()), QByteArray("ACTIVATE"));
    }
};

MB_TEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
