#include "companion/FeedLogManager.h"
#include "companion/FoodCatalog.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Core::FeedLogManager;

namespace {
QString logPath()
{
    return Core::ConfigManager::instance()->dataDir() + QStringLiteral("/feeding_log.json");
}

void writeFixture(const QByteArray& bytes)
{
    QFile file(logPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QJsonArray records(int n)
{
    QJsonArray array;
    for (int i = 1; i <= n; ++i)
        array.append(QJsonObject{{QStringLiteral("food_id"), QStringLiteral("meal%1").arg(i)}});
    return array;
}

QJsonDocument readBack()
{
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll());
}

const FoodItem& food(const char* id)
{
    return *FoodCatalog::find(QString::fromLatin1(id));
}

// A manager over the current profile's file, gone with the test.
struct FreshLog
{
    FreshLog() { FeedLogManager::resetInstance(); }
    ~FreshLog() { FeedLogManager::resetInstance(); }
    FeedLogManager* operator->() const { return FeedLogManager::instance(); }
};
} // namespace

class FeedLogManagerTest : public QObject
{
    Q_OBJECT
private slots:
    void recordsOfMeals()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
        FreshLog log;
        QSignalSpy logged(FeedLogManager::instance(), &FeedLogManager::feedLogged);
        log->logFeed(food("cat_fish"), QStringLiteral("cat"), false);
        clock.advanceMs(1000);
        log->logFeed(food("cat_tuna"), QStringLiteral("cat"), true);
        QCOMPARE(logged.count(), 2);

        const QJsonArray file = readBack().array();
        QCOMPARE(file.size(), 2);
        const QJsonObject first = file.at(0).toObject();
        QCOMPARE(first.value(QStringLiteral("time")).toString(), QStringLiteral("2026-03-14 09:05:07"));
        QCOMPARE(first.value(QStringLiteral("food_name")).toString(), QStringLiteral("小鱼干"));
        QCOMPARE(first.value(QStringLiteral("level")).toInt(), 1);
        QCOMPARE(first.value(QStringLiteral("premium")).toBool(), false);
        QCOMPARE(first.value(QStringLiteral("source")).toString(), QStringLiteral("feed"));
        QCOMPARE(first.value(QStringLiteral("trial")).toBool(), false);
        const QJsonObject second = file.at(1).toObject();
        QCOMPARE(second.value(QStringLiteral("source")).toString(), QStringLiteral("trial"));
        QCOMPARE(second.value(QStringLiteral("trial")).toBool(), true);

        const QList<FeedLogEntry> recent = log->recent(20);
        QCOMPARE(recent.size(), 2);
        const FeedLogEntry& newest = recent.at(0);
        QCOMPARE(newest.time, QDateTime(QDate(2026, 3, 14), QTime(9, 5, 8)));
        QCOMPARE(newest.foodId, QStringLiteral("cat_tuna"));
        QCOMPARE(newest.foodName, QStringLiteral("金枪鱼盛宴"));
        QCOMPARE(newest.petId, QStringLiteral("cat"));
        QCOMPARE(newest.level, 3);
        QVERIFY(newest.premium);
        QCOMPARE(newest.source, QStringLiteral("trial"));
        QVERIFY(newest.trial);
        QCOMPARE(recent.at(1).foodId, QStringLiteral("cat_fish"));
    }

    void recentNewestFirst_data()
    {
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("zero") << 0 << QStringList{};
        QTest::newRow("negative") << -1 << QStringList{};
        QTest::newRow("fewer than asked") << 20 << QStringList{"meal3", "meal2", "meal1"};
        QTest::newRow("cut") << 2 << QStringList{"meal3", "meal2"};
    }

    void recentNewestFirst()
    {
        QFETCH(int, maxCount);
        QFETCH(QStringList, expected);
        Test::TestProfile profile;
        writeFixture(QJsonDocument(records(3)).toJson());
        FreshLog log;
        QStringList ids;
        for (const FeedLogEntry& e : log->recent(maxCount))
            ids.append(e.foodId);
        QCOMPARE(ids, expected);
    }

    void oddRecordsReadWhatTheyCan()
    {
        Test::TestProfile profile;
        writeFixture(R"([{"time":"2026/03/14 09:00","food_id":"moon_can","pet_id":"fox","level":2,"trial":true},
                          42])");
        FreshLog log;
        const QList<FeedLogEntry> recent = log->recent(5);
        QCOMPARE(recent.size(), 2);
        QVERIFY(recent.at(0).foodId.isEmpty());   // not an object: a default entry
        QVERIFY(!recent.at(0).time.isValid());
        const FeedLogEntry& odd = recent.at(1);
        QVERIFY(!odd.time.isValid());
        QCOMPARE(odd.foodId, QStringLiteral("moon_can"));
        QCOMPARE(odd.petId, QStringLiteral("fox"));
        QCOMPARE(odd.level, 2);
        QVERIFY(odd.trial);
        QVERIFY(!odd.premium);
    }

    void keepsTheNewest500()
    {
        Test::TestProfile profile;
        writeFixture(QJsonDocument(records(500)).toJson());
        FreshLog log;
        log->logFeed(food("corgi_bone"), QStringLiteral("corgi"), false);
        const QJsonArray file = readBack().array();
        QCOMPARE(file.size(), 500);
        QCOMPARE(file.first().toObject().value(QStringLiteral("food_id")).toString(), QStringLiteral("meal2"));
        QCOMPARE(file.last().toObject().value(QStringLiteral("food_id")).toString(), QStringLiteral("corgi_bone"));
        QCOMPARE(log->recent(1000).size(), 500);
    }

    void unusableFileIsSetAsideThenReplaced_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("[{\"food_id\": \"cat_f");
        QTest::newRow("an object") << QByteArray("{\"food_id\": \"cat_fish\"}");
    }

    void unusableFileIsSetAsideThenReplaced()
    {
        QFETCH(QByteArray, content);
        Test::TestProfile profile;
        writeFixture(content);
        FreshLog log;
        QVERIFY(log->recent(10).isEmpty());
        log->logFeed(food("fox_berry"), QStringLiteral("fox"), false);
        QCOMPARE(readBack().array().size(), 1);
        QFile bad(logPath() + QStringLiteral(".bad"));
        QVERIFY(bad.open(QIODevice::ReadOnly));
        QCOMPARE(bad.readAll(), content);
    }

    void writeOverTheSizeLimitKeepsTheLog()
    {
        Test::TestProfile profile;
        const QByteArray before = QJsonDocument(records(3)).toJson();
        writeFixture(before);
        FreshLog log;
        // Past the limit a write fails with EFBIG instead of the signal ending the process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limited = saved;
        limited.rlim_cur = rlim_t(before.size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        QStringList warnings;
        const Logger::Observer previous = Logger::instance().setObserver([&warnings](int level, const QString&, const QString& message) {
            if (level == LogWarning)
                warnings.append(message);
        });
        log->logFeed(food("fox_berry"), QStringLiteral("fox"), false);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        Logger::instance().setObserver(previous);

        QFile file(logPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(warnings.filter(QStringLiteral("cannot write ") + logPath()).size(), 1);
        // The meal is still held and reaches the file with the next one.
        log->logFeed(food("fox_berry"), QStringLiteral("fox"), false);
        QCOMPARE(readBack().array().size(), 5);
        FeedLogManager::resetInstance();
        QCOMPARE(FeedLogManager::instance()->recent(10).size(), 5);
        QVERIFY(!QFileInfo::exists(logPath() + QStringLiteral(".bad")));
    }

    void killedWriterLeavesAWholeLog()
    {
        Test::TestProfile profile;
        writeFixture(QJsonDocument(records(500)).toJson());
        for (int round = 0; round < 4; ++round) {
            FeedLogManager::resetInstance();
            int ready[2];
            QVERIFY(pipe(ready) == 0);
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                close(ready[0]);
                for (;;) {
                    FeedLogManager::instance()->logFeed(food("cat_fish"), QStringLiteral("cat"), false);
                    if (write(ready[1], "x", 1) != 1)
                        _exit(1);
                }
            }
            close(ready[1]);
            int saves = 0;
            char byte;
            while (saves < 3 && read(ready[0], &byte, 1) == 1)
                ++saves;
            usleep(useconds_t(300 * round));   // land the kill at different points of a save
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            close(ready[0]);
            QCOMPARE(saves, 3);
            const QJsonDocument doc = readBack();
            QVERIFY2(doc.isArray(), "the log was left half written");
            QCOMPARE(doc.array().size(), 500);
        }
        FeedLogManager::resetInstance();
    }
};

MB_TEST_MAIN(FeedLogManagerTest)
#include "FeedLogManagerTest.moc"
