#include "core/ConfigManager.h"
#include "core/SettingsProbe.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFileInfo>

using Core::ConfigManager;

class ConfigManagerTest : public QObject
{
    Q_OBJECT
private slots:
    void freshInstallIsMarkedOnce()
    {
        Test::TestProfile profile;
        QVERIFY(ConfigManager::instance()->isFreshInstall());
        ConfigManager::instance()->save();
        profile.restartStore();
        QVERIFY(ConfigManager::instance()->isFreshInstall());
        QVERIFY(QFileInfo::exists(profile.iniPath()));
    }

    void olderFileCountsAsExistingUser()
    {
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Points]\nBalance=10\n"));
        QVERIFY(!ConfigManager::instance()->isFreshInstall());
        QCOMPARE(ConfigManager::instance()->stored(Core::Keys::priorInstall).toBool(), true);
    }

    void dataDirIsRecreated()
    {
        Test::TestProfile profile;
        const QString dir = ConfigManager::instance()->dataDir();
        QCOMPARE(dir, profile.configDir() + QStringLiteral("/mossbell"));
        QVERIFY(QDir(dir).removeRecursively());
        QVERIFY(QFileInfo(ConfigManager::instance()->dataDir()).isDir());
    }

    void dailyCounterReadsZeroOnAnotherDay()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 6, 1), QTime(23, 0)));
        auto* cfg = ConfigManager::instance();
        const QString count = Core::Keys::lanAnnounces.count.name(), date = Core::Keys::lanAnnounces.date.name();
        QCOMPARE(cfg->dailyCount(count, date), 0);
        cfg->addDailyCount(count, date, 1);
        QCOMPARE(cfg->addDailyCount(count, date, 2), 3);
        QCOMPARE(cfg->dailyCount(count, date), 3);
        clock.advanceMs(2 * 3600 * 1000);   // past midnight
        QCOMPARE(cfg->dailyCount(count, date), 0);
        QCOMPARE(cfg->stored(Core::Keys::lanAnnounces.count).toInt(), 3);   // nothing is reset until used
        QCOMPARE(cfg->addDailyCount(count, date, 1), 1);
        QCOMPARE(cfg->stored(Core::Keys::lanAnnounces.date).toDate(), QDate(2026, 6, 2));
    }

    void countListEntries_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << QStringList{"a=1", "b=7"} << "b" << 1 << 7;
        QTest::newRow("first wins") << QStringList{"a=2", "a=9"} << "a" << 0 << 2;
        QTest::newRow("not a number") << QStringList{"a=x"} << "a" << 0 << 0;
        QTest::newRow("second equals ends count") << QStringList{"a=4=5"} << "a" << 0 << 4;
        QTest::newRow("missing") << QStringList{"ab=1"} << "a" << -1 << 0;
        QTest::newRow("case sensitive") << QStringList{"A=1"} << "a" << -1 << 0;
    }
    void countListEntries()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, id);
        QFETCH(int, index);
        QFETCH(int, value);
        QCOMPARE(ConfigManager::countListIndex(list, id), index);
        if (index >= 0)
            QCOMPARE(ConfigManager::countListValue(list.at(index)), value);
    }

    void growingIdListKeepsNewest200()
    {
        Test::TestProfile profile;
        auto* cfg = ConfigManager::instance();
        const QString key = Core::Keys::shownAnnounceIds.name();
        for (int i = 0; i < 205; ++i)
            cfg->appendCappedId(key, QString::number(i));
        cfg->appendCappedId(key, QStringLiteral("204"));
        const QStringList list = cfg->stored(Core::Keys::shownAnnounceIds).toStringList();
        QCOMPARE(list.size(), 200);
        QCOMPARE(list.first(), QStringLiteral("5"));
        QCOMPARE(list.last(), QStringLiteral("204"));
    }

    void valuesSurviveARestartWithNonAsciiText()
    {
        Test::TestProfile profile;
        Core::SettingsProbe::of(*ConfigManager::instance()).setValue(QStringLiteral("Character/PetName"), QStringLiteral("糯糯"));
        ConfigManager::instance()->save();
        profile.restartStore();
        QCOMPARE(Core::SettingsProbe::of(*ConfigManager::instance()).value(QStringLiteral("Character/PetName")).toString(),
                 QStringLiteral("糯糯"));
    }
};

MB_TEST_MAIN(ConfigManagerTest)
#include "ConfigManagerTest.moc"
