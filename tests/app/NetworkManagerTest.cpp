#include "app/NetworkManager.h"
#include "core/AppManager.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

class NetworkManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void pingSetsTheOnlineState()
    {
        Test::TestProfile profile;
        Test::StandInServer server;
        qputenv("MB_SERVICE_URL", server.baseUrl().toUtf8());
        Core::NetworkManager* network = Core::NetworkManager::instance();
        QSignalSpy own(network, &Core::NetworkManager::networkStatusChanged);
        QSignalSpy app(Core::AppManager::instance(), &Core::AppManager::networkStatusChanged);
        QSignalSpy version(network, &Core::NetworkManager::versionUpdateAvailable);

        // The first failure leaves the application offline without a signal of its own.
        server.setStatus(QStringLiteral("/ping"), 503);
        network->ping();
        QVERIFY(own.wait(3000));
        QCOMPARE(own.takeFirst().at(0).toBool(), false);
        QCOMPARE(app.count(), 0);

        server.clearFaults();
        network->ping();
        QVERIFY(own.wait(3000));
        QCOMPARE(own.takeFirst().at(0).toBool(), true);
        QCOMPARE(app.count(), 1);
        QVERIFY(Core::AppManager::instance()->isOnline());
        QVERIFY(network->isOnline());
        QCOMPARE(server.requests().last().path, QStringLiteral("/ping"));
        QCOMPARE(version.count(), 0);

        Core::AppManager::instance()->setOnline(true);
        QCOMPARE(app.count(), 1);
        qunsetenv("MB_SERVICE_URL");
    }
};

MB_TEST_MAIN(NetworkManagerTest)
#include "NetworkManagerTest.moc"
