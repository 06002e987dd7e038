#include "core/ConfigManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

using Core::ConfigManager;

class GalleryUnlocksTest : public QObject
{
    Q_OBJECT

    static ConfigManager* cfg() { return ConfigManager::instance(); }
    static QStringList metaEntries() { return cfg()->stored(Core::Keys::galleryMeta).toStringList(); }

private slots:
    void unlockRecords_data()
    {
        QTest::addColumn<QStringList>("storedMeta");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<QDate>("expires");
        QTest::addColumn<QStringList>("meta");
        QTest::newRow("today's quarter")
            << QStringList() << "p1" << 0 << QDate() << QStringList{"p1|1|20261|2026-02-10|2026-03-31"};
        QTest::newRow("given quarter, its end")
            << QStringList() << "p1" << 20254 << QDate() << QStringList{"p1|1|20254|2026-02-10|2025-12-31"};
        QTest::newRow("given date")
            << QStringList() << "p1" << 20262 << QDate(2026, 5, 1) << QStringList{"p1|1|20262|2026-02-10|2026-05-01"};
        // A season that is no quarter code stands for today's quarter.
        QTest::newRow("server's season number")
            << QStringList() << "p1" << 1 << QDate() << QStringList{"p1|1|20261|2026-02-10|2026-03-31"};
        QTest::newRow("season number with its sale end")
            << QStringList() << "p1" << 4 << QDate(2026, 3, 15) << QStringList{"p1|1|20261|2026-02-10|2026-03-15"};
        QTest::newRow("bad quarter digit")
            << QStringList() << "p1" << 20265 << QDate() << QStringList{"p1|1|20261|2026-02-10|2026-03-31"};
        QTest::newRow("year of three digits")
            << QStringList() << "p1" << 2021 << QDate() << QStringList{"p1|1|20261|2026-02-10|2026-03-31"};
        QTest::newRow("stored season number stays")
            << QStringList{"moon_cat|1|1|2025-12-28|"} << "p1" << 20262 << QDate()
            << QStringList{"moon_cat|1|1|2025-12-28|", "p1|1|20262|2026-02-10|2026-06-30"};
        QTest::newRow("expired record revives")
            << QStringList{"p1|2|20243|2024-08-01|2024-09-30"} << "p1" << 20261 << QDate()
            << QStringList{"p1|1|20243|2024-08-01|2024-09-30"};
        QTest::newRow("short entry dropped")
            << QStringList{"p2|1|20254", "p3|1|20254|2025-10-01|2025-12-31|extra"} << "p1" << 0 << QDate()
            << QStringList{"p3|1|20254|2025-10-01|2025-12-31", "p1|1|20261|2026-02-10|2026-03-31"};
    }
    void unlockRecords()
    {
        QFETCH(QStringList, storedMeta);
        QFETCH(QString, id);
        QFETCH(int, quarter);
        QFETCH(QDate, expires);
        QFETCH(QStringList, meta);
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 2, 10), QTime(12, 0)));
        cfg()->setStored(Core::Keys::galleryMeta, storedMeta);
        QVERIFY(cfg()->unlockGalleryItem(id, quarter, expires));
        QCOMPARE(cfg()->read(Core::Keys::unlockedGalleryIds), QStringList{id});
        QCOMPARE(metaEntries(), meta);

        QVERIFY(!cfg()->unlockGalleryItem(id, 20262, QDate(2030, 1, 1)));
        QCOMPARE(metaEntries(), meta);
        QCOMPARE(cfg()->read(Core::Keys::unlockedGalleryIds), QStringList{id});
        QVERIFY(!cfg()->unlockGalleryItem(QString(), 0, QDate()));
    }

    void parsedRecordsAndExpiry()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 11, 30), QTime(8, 0)));
        cfg()->setStored(Core::Keys::galleryMeta,
                         QStringList{"a|x|20254|bad-date|2025-12-31", "p2|1|20254"});
        const QList<Core::GalleryMeta> records = cfg()->galleryMeta();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).id, QStringLiteral("a"));
        QCOMPARE(records.at(0).state, 0);
        QCOMPARE(records.at(0).quarter, 20254);
        QVERIFY(!records.at(0).acquiredOn.isValid());
        QCOMPARE(records.at(0).expiresOn, QDate(2025, 12, 31));

        cfg()->markGalleryExpired(QStringLiteral("fresh"));
        cfg()->markGalleryExpired(QStringLiteral("a"));
        QCOMPARE(metaEntries(), (QStringList{"a|2|20254||2025-12-31", "fresh|2|20264|2026-11-30|2026-12-31"}));
        QVERIFY(cfg()->read(Core::Keys::unlockedGalleryIds).isEmpty());
        cfg()->setGalleryState(QString(), 1);
        QCOMPARE(metaEntries().size(), 2);
    }

    void quarterCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QDate>("end");
        QTest::newRow("20261") << 20261 << QDate(2026, 3, 31);
        QTest::newRow("20262") << 20262 << QDate(2026, 6, 30);
        QTest::newRow("20254") << 20254 << QDate(2025, 12, 31);
        QTest::newRow("20255") << 20255 << QDate();
        QTest::newRow("20260") << 20260 << QDate();
    }
    void quarterCodes()
    {
        QFETCH(int, code);
        QFETCH(QDate, end);
        QCOMPARE(Core::quarterEndDate(code), end);
    }

    void currentQuarterFollowsTheCalendar()
    {
        Test::FakeClock clock(QDateTime(QDate(2026, 7, 1), QTime(0, 0)));
        QCOMPARE(Core::currentQuarterCode(), 20263);
        clock.setWall(QDateTime(QDate(2026, 6, 30), QTime(23, 59)));
        QCOMPARE(Core::currentQuarterCode(), 20262);
    }
};

MB_TEST_MAIN(GalleryUnlocksTest)
#include "GalleryUnlocksTest.moc"
