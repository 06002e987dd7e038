#include "announce/AnnounceStore.h"
#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using Core::AnnounceItem;
using Core::AnnounceStore;

namespace {
AnnounceStore* store()
{
    return AnnounceStore::instance();
}

AnnounceItem item(const QString& id, const QString& text = QStringLiteral("t"))
{
    AnnounceItem i;
    i.id = id;
    i.type = QStringLiteral("activity");
    i.text = text;
    i.start = 1000;
    i.end = 2000;
    return i;
}

QByteArray picture(const char* format)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QJsonObject readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QJsonObject storedItem(const QString& id, const QString& image, qint64 size)
{
    return QJsonObject{{"id", id}, {"type", "x"}, {"text", "t"}, {"image", image}, {"image_size", double(size)},
                       {"start", 1.0}, {"end", 2.0}, {"received", 3.0}, {"read", true}};
}
} // namespace

class AnnounceStoreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;

    QString dataDir() const { return Core::ConfigManager::instance()->dataDir(); }

private slots:
    void init() { m_profile = std::make_unique<Test::TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void firstBatchIsReadThenNewOnesAreUnread()
    {
        QVERIFY(store()->bootstrapPending());
        QSignalSpy changed(store(), &AnnounceStore::changed);
        QVERIFY(store()->add(item("a"), QByteArray()));
        QVERIFY(store()->itemsNewestFirst().first().read);
        store()->finishBootstrap();
        QVERIFY(readFile(store()->filePath()).value("bootstrapped").toBool());
        QVERIFY(store()->add(item("b"), QByteArray()));
        QCOMPARE(store()->unreadCount(), 1);
        QCOMPARE(changed.size(), 2);

        // A known id updates its fields but is no news: received time and read flag stay.
        const qint64 received = store()->itemsNewestFirst().last().received;
        QVERIFY(!store()->add(item("a", QStringLiteral("changed")), picture("PNG")));
        QCOMPARE(changed.size(), 2);
        const AnnounceItem a = store()->itemsNewestFirst().last();
        QCOMPARE(a.text, QStringLiteral("changed"));
        QCOMPARE(a.received, received);
        QVERIFY(a.read);
        QVERIFY(store()->hasImage("a"));
        QCOMPARE(store()->imageBytes("a"), picture("PNG"));

        // Read back after a restart, newest first.
        Core::Singletons::resetAll();
        QVERIFY(!store()->bootstrapPending());
        QCOMPARE(store()->itemsNewestFirst().first().id, QStringLiteral("b"));
        QCOMPARE(store()->itemsNewestFirst().last().text, QStringLiteral("changed"));

        QSignalSpy again(store(), &AnnounceStore::changed);
        store()->markAllRead();
        QCOMPARE(store()->unreadCount(), 0);
        QCOMPARE(again.size(), 1);
        store()->markAllRead();
        store()->markRead("b");
        QCOMPARE(again.size(), 1);
    }

    void pictureNames()
    {
        QCOMPARE(AnnounceStore::imageBaseName("a/b c"), QStringLiteral("abc_56db977"));
        QCOMPARE(AnnounceStore::imageBaseName("!!!"), QStringLiteral("ann_8001"));
        QCOMPARE(AnnounceStore::imageBaseName("Ab-1_z"), QStringLiteral("Ab-1_z"));
        QCOMPARE(AnnounceStore::imageBaseName(QStringLiteral("通知 1")), QStringLiteral("通知1_4343585c"));

        const struct
        {
            const char* id;
            QByteArray bytes;
            const char* file;
        } rows[] = {{"a/b c", picture("PNG"), "abc_56db977.png"},
                    {"j", picture("JPEG"), "j.jpeg"},
                    {"g", QByteArray("not a picture"), "g.png"}};
        for (const auto& row : rows) {
            store()->add(item(row.id), row.bytes);
            QCOMPARE(store()->imagePath(row.id), store()->imageDir() + QLatin1Char('/') + row.file);
            QVERIFY(QFile::exists(store()->imagePath(row.id)));
        }
        QCOMPARE(store()->imagePath("missing"), QString());
        store()->add(item("none"), QByteArray());
        QVERIFY(!store()->hasImage("none"));
        QCOMPARE(store()->imagePath("none"), QString());
    }

    void oldestGoFirstWithTheirPictures()
    {
        // Two hundred stored items, the oldest naming a file outside the picture folder.
        QJsonArray items;
        items.append(storedItem("0", "../victim.txt", 0));
        items.append(storedItem("1", "p1.png", 3));
        for (int i = 2; i < AnnounceStore::MaxItems; ++i)
            items.append(storedItem(QString::number(i), QString(), 0));
        QDir().mkpath(dataDir() + "/announce_images");
        writeFile(dataDir() + "/victim.txt", "keep");
        writeFile(dataDir() + "/announce_images/p1.png", "png");
        writeFile(dataDir() + "/announce.json",
                  QJsonDocument(QJsonObject{{"bootstrapped", true}, {"items", items}}).toJson());

        QVERIFY(store()->add(item("new1"), QByteArray()));
        QCOMPARE(store()->itemsNewestFirst().size(), AnnounceStore::MaxItems);
        QCOMPARE(store()->itemsNewestFirst().last().id, QStringLiteral("1"));
        QVERIFY(QFile::exists(dataDir() + "/victim.txt"));
        QVERIFY(store()->add(item("new2"), QByteArray()));
        QCOMPARE(store()->itemsNewestFirst().last().id, QStringLiteral("2"));
        QVERIFY(!QFile::exists(dataDir() + "/announce_images/p1.png"));
    }

    void picturesPastTheCapEvictTheOldest()
    {
        const QByteArray tenMiB(10 * 1024 * 1024, 'x');
        for (const char* id : {"a", "b", "c", "d"})
            store()->add(item(id), tenMiB);
        // Exactly 40 MiB stays.
        QCOMPARE(store()->itemsNewestFirst().size(), 4);
        const QString oldest = store()->imagePath("a");
        store()->add(item("e"), QByteArray("y"));
        QCOMPARE(store()->itemsNewestFirst().size(), 4);
        QCOMPARE(store()->itemsNewestFirst().last().id, QStringLiteral("b"));
        QVERIFY(!QFile::exists(oldest));
    }

    void olderAndDamagedFiles()
    {
        QDir().mkpath(dataDir());
        writeFile(dataDir() + "/announce.json",
                  QJsonDocument(QJsonArray{storedItem("x", QString(), 0), QJsonObject{{"text", "no id"}}}).toJson());
        QVERIFY(!store()->bootstrapPending());
        QCOMPARE(store()->itemsNewestFirst().size(), 1);
        QVERIFY(store()->add(item("y"), QByteArray()));
        QCOMPARE(store()->unreadCount(), 1);

        // A file that does not parse is kept aside before anything replaces it, and gives no bootstrap.
        Core::Singletons::resetAll();
        writeFile(dataDir() + "/announce.json", "{\"items\": [");
        QVERIFY(!store()->bootstrapPending());
        QVERIFY(store()->itemsNewestFirst().isEmpty());
        QVERIFY(store()->add(item("z"), QByteArray()));
        QFile bad(dataDir() + "/announce.json.bad");
        QVERIFY(bad.open(QIODevice::ReadOnly));
        QCOMPARE(bad.readAll(), QByteArray("{\"items\": ["));
        QCOMPARE(store()->itemsNewestFirst().size(), 1);
    }

    void aWriterKilledMidSaveLeavesAWholeFile()
    {
        store()->finishBootstrap();
        const QString path = store()->filePath();
        const pid_t child = fork();
        if (child == 0) {
            const QString text(4000, QLatin1Char('w'));
            for (int i = 0;; ++i)
                store()->add(item(QString::number(i % 300), text + QString::number(i)), QByteArray());
        }
        QVERIFY(child > 0);
        // The child has saved a good many times and is killed at no chosen point of a write.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 40 * 4000, 10000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.object().value("items").toArray().size() > 0);
    }
};

MB_TEST_MAIN(AnnounceStoreTest)
#include "AnnounceStoreTest.moc"
