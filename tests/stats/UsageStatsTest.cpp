#include "core/ConfigManager.h"
#include "platform/DesktopPresence.h"
#include "stats/UsageStats.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <memory>

class UsageStatsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    static QString day(int offset) { return QDate(2026, 3, 14).addDays(offset).toString(Qt::ISODate); }

    static void writeStats(const QJsonObject& root)
    {
        QFile file(UsageStats::statsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(root).toJson());
    }

    static QJsonObject fileObject()
    {
        QFile file(UsageStats::statsFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    static QJsonObject dayObject(const QString& date, int keys)
    {
        return {{"date", date}, {"totalKeys", keys}, {"click", keys / 2}};
    }

    static QStringList historyDates()
    {
        QStringList dates;
        for (const UsageDay& d : UsageStats::history())
            dates << d.date;
        return dates;
    }

    static void quit() { QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
        Platform::Presence::simSetMsSinceLastInput(0);
    }

    void cleanup()
    {
        m_clock.reset();
        m_profile.reset();
    }

    void firstStartBeginsTodayWithStreakOne()
    {
        UsageStats::startSession();
        QCOMPARE(UsageStats::today().date, day(0));
        QCOMPARE(UsageStats::today().totalKeys, 0);
        QVERIFY(UsageStats::today().keys.isEmpty());
        QVERIFY(UsageStats::history().isEmpty());
        QCOMPARE(config()->read(Core::Keys::streak), 1);
        QCOMPARE(config()->read(Core::Keys::firstRunDate), QDate(2026, 3, 14));
        QCOMPARE(config()->read(Core::Keys::lastActiveDate), QDate(2026, 3, 14));
    }

    void dayCheckOnLoad_data()
    {
        QTest::addColumn<QJsonObject>("file");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<int>("todayKeys");
        QTest::addColumn<int>("frontKeys");

        QJsonObject yesterday = dayObject(day(-1), 40);
        yesterday.insert("keys", QJsonArray{QJsonObject{{"k", 65}, {"c", 40}}});
        QTest::newRow("file of yesterday") << yesterday << QStringList{day(-1)} << 0 << 40;

        QJsonObject archived = yesterday;
        archived.insert("history", QJsonArray{dayObject(day(-1), 10), dayObject(day(-2), 5)});
        QTest::newRow("yesterday already archived") << archived << QStringList{day(-1), day(-2)} << 0 << 10;

        QJsonObject setBack = dayObject(day(1), 7);
        setBack.insert("history", QJsonArray{dayObject(day(0), 33), dayObject(day(-1), 5)});
        QTest::newRow("clock set back to a history day") << setBack << QStringList{day(-1)} << 33 << 5;

        QJsonArray full;
        for (int i = 1; i <= UsageStats::kHistoryDays; ++i)
            full.append(dayObject(day(-1 - i), i));
        QJsonObject overflow = dayObject(day(-1), 3);
        overflow.insert("history", full);
        QStringList kept{day(-1)};
        for (int i = 1; i < UsageStats::kHistoryDays; ++i)
            kept << day(-1 - i);
        QTest::newRow("181st day drops the oldest") << overflow << kept << 0 << 3;

        // Oldest first, one date twice, a date that is none: the newest 180 days come out, newest first.
        QJsonArray unordered;
        for (int i = 200; i >= 2; --i)
            unordered.append(dayObject(day(-i), i));
        unordered.insert(50, dayObject(day(-2), 999));
        unordered.append(dayObject("14.03.2026", 1));
        QJsonObject shuffled = dayObject(day(-1), 3);
        shuffled.insert("history", unordered);
        QTest::newRow("history oldest first with a repeated date") << shuffled << kept << 0 << 3;
    }

    void dayCheckOnLoad()
    {
        QFETCH(QJsonObject, file);
        QFETCH(QStringList, history);
        QFETCH(int, todayKeys);
        writeStats(file);
        UsageStats::startSession();
        QCOMPARE(historyDates(), history);
        QCOMPARE(UsageStats::today().date, day(0));
        QCOMPARE(UsageStats::today().totalKeys, todayKeys);
        QVERIFY(UsageStats::today().keys.isEmpty());
        QTEST(UsageStats::history().first().totalKeys, "frontKeys");
        UsageStats::save(true);
        QCOMPARE(fileObject().value("history").toArray().size(), history.size());
    }

    void dayChangeArchivesToday()
    {
        UsageStats::startSession();
        UsageStats::recordKey('A', false, false, false);
        m_clock->setWall(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 1)));
        UsageStats::recordClick();
        QCOMPARE(historyDates(), QStringList{day(0)});
        QCOMPARE(UsageStats::history().first().totalKeys, 1);
        QCOMPARE(UsageStats::today().totalKeys, 0);
        QCOMPARE(UsageStats::today().click, 1);
    }

    void onlyTheTwentyMostPressedKeysReachTheFile()
    {
        UsageStats::startSession();
        for (int k = 0; k < 25; ++k)
            for (int n = 0; n <= k; ++n)
                UsageStats::recordKey(0x41 + k, false, false, false);
        QVERIFY(UsageStats::save(true));
        const QJsonArray keys = fileObject().value("keys").toArray();
        QCOMPARE(keys.size(), 20);
        QCOMPARE(keys.first().toObject().value("k").toInt(), 0x41 + 24);
        QCOMPARE(keys.first().toObject().value("c").toInt(), 25);
        QCOMPARE(keys.last().toObject().value("c").toInt(), 6);

        Test::TestProfile::restartStore();
        UsageStats::load();
        QCOMPARE(UsageStats::today().keys.size(), 25);   // memory keeps what it had
    }

    // The hook reports left and right modifiers apart; they count as Shift, Ctrl and Alt, also when
    // an older file kept them apart.
    void leftAndRightModifiersCountAsOneKey()
    {
        const QDate today(2026, 3, 14);
        m_clock->setWall(QDateTime(today, QTime(12, 0)));
        QJsonArray stored;
        for (const int vk : {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 16, 0x41})
            stored.append(QJsonObject{{"k", vk}, {"c", 2}});
        writeStats({{"date", today.toString(Qt::ISODate)}, {"keys", stored}});
        UsageStats::startSession();
        UsageStats::recordKey(0xA3, false, false, false);
        UsageStats::recordKey(0xA4, false, false, false);
        const QMap<int, int> expected{{16, 6}, {17, 5}, {18, 5}, {0x41, 2}};
        QCOMPARE(UsageStats::today().keys, expected);
    }

    void keyCounters_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("vk");
        QTest::addColumn<bool>("ctrlC");
        QTest::addColumn<int>("chars");
        QTest::addColumn<int>("night");
        QTest::addColumn<int>("copy");

        QTest::newRow("23:00 is night") << QTime(23, 0) << 0x41 << false << 1 << 1 << 0;
        QTest::newRow("05:59 is night") << QTime(5, 59) << 0x41 << false << 1 << 1 << 0;
        QTest::newRow("06:00 is day") << QTime(6, 0) << 0x41 << false << 1 << 0 << 0;
        QTest::newRow("22:59 is day") << QTime(22, 59) << 0x41 << false << 1 << 0 << 0;
        QTest::newRow("Ctrl+C") << QTime(12, 0) << 0x43 << true << 1 << 0 << 1;
        QTest::newRow("keypad digit") << QTime(12, 0) << 0x65 << false << 0 << 0 << 0;
        QTest::newRow("main digit") << QTime(12, 0) << 0x35 << false << 1 << 0 << 0;
        QTest::newRow("space") << QTime(12, 0) << 0x20 << false << 1 << 0 << 0;
        QTest::newRow("F5") << QTime(12, 0) << 0x74 << false << 0 << 0 << 0;
    }

    void keyCounters()
    {
        QFETCH(QTime, time);
        QFETCH(int, vk);
        QFETCH(bool, ctrlC);
        m_clock->setWall(QDateTime(QDate(2026, 3, 14), time));
        UsageStats::startSession();
        UsageStats::recordKey(vk, ctrlC, false, false);
        const UsageToday& t = UsageStats::today();
        QCOMPARE(t.totalKeys, 1);
        QCOMPARE(t.keys.value(vk), 1);
        QTEST(t.charCount, "chars");
        QTEST(t.nightKeys, "night");
        QTEST(t.copy, "copy");
        QCOMPARE(t.paste + t.cut, 0);
    }

    void streak_data()
    {
        QTest::addColumn<QDate>("lastActive");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("yesterday") << QDate(2026, 3, 13) << 4 << 5;
        QTest::newRow("today") << QDate(2026, 3, 14) << 4 << 4;
        QTest::newRow("two days ago") << QDate(2026, 3, 12) << 4 << 1;
        QTest::newRow("invalid") << QDate() << 4 << 1;
    }

    void streak()
    {
        QFETCH(QDate, lastActive);
        QFETCH(int, before);
        config()->write(Core::Keys::streak, before);
        config()->write(Core::Keys::lastActiveDate, lastActive);
        config()->write(Core::Keys::firstRunDate, QDate(2026, 1, 1));
        UsageStats::startSession();
        QTEST(config()->read(Core::Keys::streak), "after");
        QCOMPARE(config()->read(Core::Keys::lastActiveDate), QDate(2026, 3, 14));
        QCOMPARE(config()->read(Core::Keys::firstRunDate), QDate(2026, 1, 1));
    }

    // The wall clock set back or forward while the program runs, then starts on the days that follow:
    // a clock set back keeps the streak and counts on from the day it shows; the counting goes on
    // reaching the file.
    void clockJumpWhileRunning_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("streakAfterJump");
        QTest::newRow("a day back") << -1 << 0 << 31;
        QTest::newRow("a day forward") << 1 << 0 << 32;
        QTest::newRow("a year back") << 0 << -1 << 31;
        QTest::newRow("a year forward") << 0 << 1 << 1;
    }
    void clockJumpWhileRunning()
    {
        QFETCH(int, days);
        QFETCH(int, years);
        QFETCH(int, streakAfterJump);
        const QDateTime start = m_clock->wallNow();
        config()->write(Core::Keys::streak, 30);
        config()->write(Core::Keys::lastActiveDate, start.date().addDays(-1));
        UsageStats::startSession();
        QCOMPARE(config()->read(Core::Keys::streak), 31);
        UsageStats::recordClick();
        QVERIFY(UsageStats::save(false));

        const QDateTime jumped = start.addSecs(60).addDays(days).addYears(years);
        m_clock->setWall(jumped);
        for (int i = 0; i < 3; ++i)
            UsageStats::recordClick();
        m_clock->advanceMs(1000);
        QVERIFY(UsageStats::save(false));
        QCOMPARE(fileObject().value("date").toString(), jumped.date().toString(Qt::ISODate));
        QCOMPARE(fileObject().value("click").toInt(), 3);

        // Starts on the day of the jump and on the day after it.
        UsageStats::startSession();
        QCOMPARE(config()->read(Core::Keys::streak), streakAfterJump);
        QCOMPARE(config()->read(Core::Keys::lastActiveDate), jumped.date());
        m_clock->setWall(QDateTime(jumped.date().addDays(1), QTime(9, 0)));
        UsageStats::startSession();
        QCOMPARE(config()->read(Core::Keys::streak), streakAfterJump + 1);
    }

    void activeTick_data()
    {
        QTest::addColumn<qint64>("idleMs");
        QTest::addColumn<int>("seconds");
        QTest::newRow("59 999 ms") << qint64(59999) << 30;
        QTest::newRow("60 000 ms") << qint64(60000) << 0;
        QTest::newRow("unknown") << qint64(-1) << 0;
    }

    void activeTick()
    {
        QFETCH(qint64, idleMs);
        UsageStats::startSession();
        Platform::Presence::simSetMsSinceLastInput(idleMs);
        UsageStats::tickActive();
        QTEST(UsageStats::today().activeSeconds, "seconds");
        QVERIFY(QFile::exists(UsageStats::statsFilePath()));
        QTEST(fileObject().value("activeSeconds").toInt(), "seconds");
    }

    void pressRightAfterASaveReachesTheFileAtQuit()
    {
        UsageStats::startSession();
        UsageStats::recordKey('A', false, false, false);
        QVERIFY(UsageStats::save(false));
        m_clock->advanceMs(200);
        UsageStats::recordKey('B', false, false, false);
        QVERIFY(!UsageStats::save(false));   // the autosave tick within the second writes nothing
        quit();
        QCOMPARE(fileObject().value("totalKeys").toInt(), 2);
    }

    void burstOfKeysWritesNothing()
    {
        UsageStats::startSession();
        for (int i = 0; i < 1000; ++i)
            UsageStats::recordKey('A', false, false, false);
        QVERIFY(!QFile::exists(UsageStats::statsFilePath()));
    }

    void damagedFileIsSetAside()
    {
        QFile file(UsageStats::statsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[1, 2");
        file.close();
        UsageStats::startSession();
        QVERIFY(QFile::exists(UsageStats::statsFilePath() + ".bad"));
        QCOMPARE(UsageStats::today().date, day(0));
        UsageStats::recordKey('A', false, false, false);
        QVERIFY(UsageStats::save(true));
        QCOMPARE(fileObject().value("totalKeys").toInt(), 1);
    }

    void interruptedWriteLeavesTheOldFile()
    {
        QJsonArray days;
        for (int i = 1; i <= UsageStats::kHistoryDays; ++i)
            days.append(dayObject(day(-i), i));
        QJsonObject root = dayObject(day(0), 9);
        root.insert("history", days);
        writeStats(root);
        UsageStats::startSession();
        UsageStats::recordKey('A', false, false, false);

        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limited = saved;
        limited.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool written = UsageStats::save(true);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        QCOMPARE(fileObject().value("totalKeys").toInt(), 9);
        QCOMPARE(fileObject().value("history").toArray().size(), UsageStats::kHistoryDays);
        quit();   // still pending, so the quit save writes it
        QCOMPARE(fileObject().value("totalKeys").toInt(), 10);
    }
};

MB_TEST_MAIN(UsageStatsTest)
#include "UsageStatsTest.moc"
