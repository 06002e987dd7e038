#include "announce/AnnounceManager.h"
#include "announce/AnnounceStore.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/ServerAddress.h"
#include "server/Routes.h"
#include "tests/support/StandInServer.h"
#include "tests/support/TestProfile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

using Core::AnnounceManager;
using Core::AnnounceStore;

namespace {
const char Catalogue[] = "announce/announcements.json";

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

QJsonObject announcement(const QString& id, const QString& type, qint64 start, qint64 end,
                         const QString& image = QString(), const QString& text = QStringLiteral("text"))
{
    QJsonObject o{{"id", id}, {"type", type}, {"text", text}, {"start", double(start)}, {"end", double(end)}};
    if (!image.isEmpty())
        o.insert("image", image);
    return o;
}

QByteArray pngBytes()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

AnnounceManager* manager()
{
    return AnnounceManager::instance();
}

AnnounceStore* store()
{
    return AnnounceStore::instance();
}
} // namespace

// The announcement client against the in-process stand-in, on the real clock (held items wait in
// whole seconds); the stand-in holds a long poll for 300 ms.
class AnnounceManagerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::StandInServer> m_server;
    QStringList m_log;

    void publish(qint64 version, const QJsonArray& items)
    {
        m_server->writeDataFile(Catalogue, QJsonDocument(QJsonObject{{"version", double(version)},
                                                                     {"announcements", items}})
                                               .toJson());
    }

    int requestsTo(const QString& path) const
    {
        int n = 0;
        for (const StandIn::RecordedRequest& r : m_server->requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

    bool storedAll(int count) const { return store()->itemsNewestFirst().size() == count; }

    const Core::AnnounceItem* stored(const QString& id, QList<Core::AnnounceItem>& items) const
    {
        items = store()->itemsNewestFirst();
        for (const Core::AnnounceItem& i : items) {
            if (i.id == id)
                return &i;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_server = std::make_unique<Test::StandInServer>();
        m_server->writeDataFile("files/announce/p.png", pngBytes());
        StandIn::setAnnounceWatchHoldMs(300);
        ServerAddress::instance().setServerBaseUrl(m_server->baseUrl());
        m_log.clear();
        Logger::instance().setObserver([this](int, const QString& category, const QString& message) {
            if (category == LogCategory::Announce)
                m_log.append(message);
        });
    }

    void cleanup()
    {
        Logger::instance().setObserver({});
        m_profile.reset();
        ServerAddress::instance().setServerBaseUrl(QString());
        m_server.reset();
    }

    void firstRunAndRestart()
    {
        const qint64 t = now();
        publish(7, QJsonArray{announcement("h1", "holiday", t - 10, t + 600),
                              announcement("d1", "disaster", t, t + 600),
                              announcement("a1", "activity", t - 600, t + 600),
                              announcement("p1", "activity", t - 10, t + 600, "/files/announce/p.png"),
                              announcement("old", "activity", t - 600, t - 1),
                              announcement("", "activity", t - 10, t + 600),
                              announcement("nostart", "activity", 0, t + 600)});
        QSignalSpy ready(manager(), &AnnounceManager::announceReady);
        manager()->start();
        QTRY_VERIFY_WITH_TIMEOUT(storedAll(4), 15000);
        QCOMPARE(manager()->version(), qint64(7));
        QList<Core::AnnounceItem> items;
        QVERIFY(stored("h1", items)->read && stored("d1", items)->read && stored("a1", items)->read);
        // Its picture arrived after the batch closed the first run.
        QVERIFY(!stored("p1", items)->read);
        QVERIFY(store()->hasImage("p1"));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.first().at(0).toString(), QStringLiteral("d1"));
        QVERIFY(ready.first().at(3).toByteArray().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo("/api/announce/watch") >= 2, 5000);
        QCOMPARE(m_server->requests().last().query.value("since"), QStringLiteral("7"));

        // A restart sees the disaster again and stays quiet about it.
        Core::ConfigManager::instance()->save();
        Core::Singletons::resetAll();
        m_server->server().clearRequests();
        QSignalSpy again(manager(), &AnnounceManager::announceReady);
        manager()->start();
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo("/files/announce/p.png") >= 1 && requestsTo("/api/announce/watch") >= 1,
                                 5000);
        // Nothing may be announced in this spell.
        QTest::qWait(200);
        QCOMPARE(again.size(), 0);
        QVERIFY(storedAll(4));
    }

    void heldUntilTheirStart()
    {
        const qint64 t = now();
        publish(1, QJsonArray{announcement("soon", "disaster", t + 2, t + 600, "/files/announce/p.png"),
                              announcement("later", "activity", t + 3, t + 600, QString(), "first"),
                              announcement("dropped", "activity", t + 60, t + 600)});
        QSignalSpy ready(manager(), &AnnounceManager::announceReady);
        manager()->start();
        QTRY_VERIFY_WITH_TIMEOUT(manager()->pendingPictureDone("soon"), 5000);
        QCOMPARE(requestsTo("/files/announce/p.png"), 1);
        QCOMPARE(manager()->pendingCount(), 3);
        QVERIFY(store()->itemsNewestFirst().isEmpty());

        // The next batch changes one held text and ends another before it began.
        publish(2, QJsonArray{announcement("soon", "disaster", t + 2, t + 600, "/files/announce/p.png"),
                              announcement("later", "activity", t + 3, t + 600, QString(), "second"),
                              announcement("dropped", "activity", t + 60, t - 1)});
        QTRY_COMPARE_WITH_TIMEOUT(manager()->version(), qint64(2), 3000);
        QVERIFY(!manager()->isPending("dropped"));

        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        QVERIFY(QDateTime::currentSecsSinceEpoch() >= t + 2);
        QCOMPARE(ready.first().at(3).toByteArray(), pngBytes());
        // Delivered with the prefetched picture: no second download.
        QCOMPARE(requestsTo("/files/announce/p.png"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!manager()->isPending("later"), 5000);
        QList<Core::AnnounceItem> items;
        QCOMPARE(stored("later", items)->text, QStringLiteral("second"));
        QVERIFY(!stored("dropped", items));
    }

    void unchangedWatchKeepsTheVersion()
    {
        publish(5, QJsonArray{});
        manager()->start();
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo("/api/announce/watch") >= 2, 5000);
        QCOMPARE(manager()->version(), qint64(5));
        for (const StandIn::RecordedRequest& r : m_server->requests()) {
            if (r.path == QLatin1String("/api/announce/watch"))
                QCOMPARE(r.query.value("since"), QStringLiteral("5"));
        }
    }

    void switchedOffOrWithoutServer()
    {
        publish(1, QJsonArray{announcement("a", "disaster", now() - 10, now() + 600)});
        Core::ConfigManager::instance()->write(Core::Keys::announceEnabled, false);
        manager()->start();
        // Switched off: nothing may be sent in this spell.
        QTest::qWait(300);
        QVERIFY(m_server->requests().isEmpty());

        // Switched off while a poll is open: its answer opens no next one.
        Core::Singletons::resetAll();
        Core::ConfigManager::instance()->write(Core::Keys::announceEnabled, true);
        StandIn::setAnnounceWatchHoldMs(5000);
        manager()->start();
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo("/api/announce/watch") == 1, 5000);
        Core::ConfigManager::instance()->write(Core::Keys::announceEnabled, false);
        publish(2, QJsonArray{});
        // Past the open poll's answer: no next poll follows.
        QTest::qWait(1200);
        QCOMPARE(requestsTo("/api/announce/watch"), 1);

        Core::Singletons::resetAll();
        m_server->server().clearRequests();
        ServerAddress::instance().setServerBaseUrl(QString());
        manager()->start();
        // Without a server nothing may be sent in this spell.
        QTest::qWait(300);
        QVERIFY(m_server->requests().isEmpty());
    }

    void faultsKeepThePollGoing()
    {
        publish(1, QJsonArray{announcement("a", "activity", now() - 10, now() + 600)});
        StandIn::Fault once;
        once.status = 500;
        once.times = 1;
        m_server->setFault("/api/announce/watch", once);
        m_server->setStatus("/api/announce", 500);
        manager()->start();
        QTRY_VERIFY_WITH_TIMEOUT(m_log.filter("watch net err ").size() == 1, 5000);
        QCOMPARE(m_log.filter(QStringLiteral("list net err %1").arg(int(QNetworkReply::InternalServerError))).size(), 1);
        // Polled again after 5000 ms.
        QTest::qWait(4000);
        QCOMPARE(requestsTo("/api/announce/watch"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo("/api/announce/watch") >= 2, 3000);

        // A cut-off body and one past 1 MiB fail the list too.
        m_log.clear();
        m_server->clearFaults();
        m_server->setTruncated("/api/announce");
        StandIn::Fault big;
        big.oversizeBytes = 2 * 1024 * 1024;
        m_server->setFault("/api/announce/watch", big);
        Core::Singletons::resetAll();
        manager()->start();
        QTRY_VERIFY_WITH_TIMEOUT(m_log.filter("list net err ").size() == 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(m_log.filter("watch net err ").size() == 1, 5000);
        QVERIFY(store()->itemsNewestFirst().isEmpty());
    }

    // Many held announcements with pictures: only those due within ten minutes are fetched early,
    // and no more than the count and byte budgets allow.
    void prefetchStaysWithinItsBudget_data()
    {
        QTest::addColumn<qint64>("pictureBytes");
        QTest::addColumn<int>("prefetched");
        QTest::newRow("small pictures: the count budget") << qint64(0) << AnnounceManager::PrefetchMax;
        // Under way each counts at the 10 MiB cap: three fit 32 MiB, and then nothing more.
        QTest::newRow("9 MiB pictures: the byte budget") << qint64(9) * 1024 * 1024 << 3;
    }
    void prefetchStaysWithinItsBudget()
    {
        QFETCH(qint64, pictureBytes);
        QFETCH(int, prefetched);
        if (pictureBytes > 0)
            m_server->setOversized("/files/announce/", pictureBytes);
        const qint64 t = now();
        QJsonArray items;
        for (int i = 0; i < 40; ++i)
            items.append(announcement(QStringLiteral("soon%1").arg(i), "activity", t + 300 + i, t + 3600,
                                      QStringLiteral("/files/announce/p.png?n=%1").arg(i)));
        for (int i = 0; i < 40; ++i)
            items.append(announcement(QStringLiteral("later%1").arg(i), "activity", t + 1200 + i, t + 3600,
                                      QStringLiteral("/files/announce/p.png?l=%1").arg(i)));
        publish(1, items);
        manager()->start();
        QTRY_COMPARE_WITH_TIMEOUT(manager()->pendingCount(), 80, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/files/announce/p.png"), prefetched, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(manager()->prefetchCount(), prefetched, 5000);
        // No picture past the budget follows.
        QTest::qWait(300);
        QCOMPARE(requestsTo("/files/announce/p.png"), prefetched);
        QVERIFY(manager()->prefetchedBytes() <= AnnounceManager::PrefetchBytes);
        for (const StandIn::RecordedRequest& r : m_server->requests())
            QVERIFY2(!r.query.contains("l"), "a picture due in 20 minutes was fetched early");
    }

    void failuresBackOff_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<int>>("waits");   // unscaled
        QTest::newRow("failed list: 1, 2 minutes") << "/api/announce" << QList<int>{60'000, 120'000};
        QTest::newRow("unusable poll answers: 5 s doubling to 60 s")
            << "/api/announce/watch" << QList<int>{5'000, 10'000, 20'000, 40'000, 60'000, 60'000};
    }
    void failuresBackOff()
    {
        QFETCH(QString, path);
        QFETCH(QList<int>, waits);
        constexpr double scale = 0.02;
        publish(1, QJsonArray{});
        StandIn::Fault fault;
        if (path == "/api/announce") {
            fault.status = 500;
            m_server->setFault("/api/announce/watch", StandIn::Fault{});
        } else {
            fault.garbage = "<html>busy</html>";
        }
        m_server->setFault(path, fault);
        manager()->setTimeScale(scale);
        QElapsedTimer clock;
        clock.start();
        manager()->start();
        QList<qint64> seen;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const int n = requestsTo(path);
                while (seen.size() < n)
                    seen << clock.elapsed();
                return seen.size() > waits.size();
            },
            10000));
        for (int i = 0; i < waits.size(); ++i) {
            const qint64 gap = seen.at(i + 1) - seen.at(i);
            const qint64 expected = qint64(waits.at(i) * scale);
            // Coarse timers may fire up to 5% early.
            QVERIFY2(gap >= expected * 9 / 10 && gap < expected + 400,
                     qPrintable(QStringLiteral("wait %1: %2 ms, not %3").arg(i).arg(gap).arg(expected)));
        }
    }

    void backOffTable()
    {
        QCOMPARE(QList<int>({AnnounceManager::listRetryMs(1), AnnounceManager::listRetryMs(2),
                             AnnounceManager::listRetryMs(3), AnnounceManager::listRetryMs(5),
                             AnnounceManager::listRetryMs(6), AnnounceManager::listRetryMs(40)}),
                 QList<int>({60'000, 120'000, 240'000, 960'000, 1'800'000, 1'800'000}));
        QCOMPARE(QList<int>({AnnounceManager::watchBackoffMs(1), AnnounceManager::watchBackoffMs(4),
                             AnnounceManager::watchBackoffMs(5), AnnounceManager::watchBackoffMs(40)}),
                 QList<int>({5'000, 40'000, 60'000, 60'000}));
    }

    void picturesOnlyFromTheServer()
    {
        const qint64 t = now();
        publish(1, QJsonArray{announcement("a", "activity", t - 10, t + 600, "//127.0.0.1/files/announce/p.png"),
                              announcement("b", "activity", t - 10, t + 600, "@127.0.0.1/files/announce/p.png"),
                              announcement("c", "activity", t - 10, t + 600, "files/announce/p.png"),
                              announcement("d", "disaster", t - 10, t + 600, "/files/announce/missing.png")});
        QSignalSpy ready(manager(), &AnnounceManager::announceReady);
        manager()->start();
        QTRY_VERIFY_WITH_TIMEOUT(storedAll(4), 15000);
        for (const char* id : {"a", "b", "c", "d"})
            QVERIFY(!store()->hasImage(id));
        for (const StandIn::RecordedRequest& r : m_server->requests())
            QVERIFY2(r.path.startsWith("/api/announce") || r.path == QLatin1String("/files/announce/missing.png"),
                     qPrintable(r.path));
        // Only the missing picture was asked for, and its failure holds nothing back.
        QCOMPARE(m_log.filter("img net err ").size(), 1);
        QCOMPARE(ready.size(), 1);
    }
};

MB_TEST_MAIN(AnnounceManagerTest)
#include "AnnounceManagerTest.moc"
