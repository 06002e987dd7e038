#include "server/Routes.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

// The stand-in's announcement list and long poll over the bundled demo data.
class AnnounceRoutesTest : public QObject
{
    Q_OBJECT

    static QByteArray get(const QString& url)
    {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest{QUrl(url)});
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(5000);
        const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        reply->deleteLater();
        return body;
    }

private slots:
    void demoDataListAndWatch()
    {
        Test::StandInServer server(qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/server/demo-data"));
        const QJsonObject list = QJsonDocument::fromJson(get(server.baseUrl() + "/api/announce")).object();
        QCOMPARE(list["version"].toInt(), 1);
        const QJsonArray items = list["announcements"].toArray();
        QStringList types;
        int pictures = 0;
        for (const QJsonValue& v : items) {
            types << v["type"].toString();
            const QString image = v["image"].toString();
            if (!image.isEmpty()) {
                QVERIFY(!QImage::fromData(get(server.baseUrl() + image)).isNull());
                ++pictures;
            }
        }
        QCOMPARE(types, (QStringList{"holiday", "activity"}));
        QCOMPARE(pictures, 1);

        // An older version answers at once; the current one is held, then answered unchanged.
        const QJsonObject news = QJsonDocument::fromJson(get(server.baseUrl() + "/api/announce/watch?since=0")).object();
        QVERIFY(news["changed"].toBool());
        QCOMPARE(news["announcements"].toArray().size(), 2);
        StandIn::setAnnounceWatchHoldMs(300);
        QElapsedTimer held;
        held.start();
        const QJsonObject quiet = QJsonDocument::fromJson(get(server.baseUrl() + "/api/announce/watch?since=1")).object();
        QVERIFY(held.elapsed() >= 300);
        QVERIFY(!quiet["changed"].toBool());
        QCOMPARE(quiet["version"].toInt(), 1);
        QVERIFY(!quiet.contains("announcements"));
    }
};

MB_TEST_MAIN(AnnounceRoutesTest)
#include "AnnounceRoutesTest.moc"
