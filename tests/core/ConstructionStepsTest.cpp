#include "core/ConfigManager.h"
#include "core/SettingsProbe.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <climits>

using Core::ConfigManager;

class ConstructionStepsTest : public QObject
{
    Q_OBJECT

    static ConfigManager* cfg() { return ConfigManager::instance(); }
    // The carry-overs read and leave keys of earlier releases that the key table does not hold.
    static QSettings& ini() { return Core::SettingsProbe::of(*cfg()); }
    static QVariant value(const char* key) { return ini().value(QLatin1String(key)); }
    static QMap<QString, QVariant> snapshot()
    {
        QMap<QString, QVariant> all;
        for (const QString& key : ini().allKeys())
            all.insert(key, ini().value(key));
        return all;
    }

private slots:
    void legacyFileIsCarriedOverOnce()
    {
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Points]\nBalance=120\nEarned=300\nSpent=180\nUnlocked=10, 30, x\n"
                                        "[Feed]\nInventory=fertilizer=2, cat_fish=3\n"
                                        "[HealthReminder]\nInterval=45\nEnabled=false\n"));
        QVERIFY(cfg()->isSignatureValid());
        QVERIFY(profile.logText().contains(QStringLiteral("fertilizer unit migration: bags -> pellets 2 -> 600")));

        QCOMPARE(cfg()->pointsBalance(), 600);
        QCOMPARE(cfg()->pointsEarned(), 1500);
        QCOMPARE(cfg()->pointsSpent(), 900);
        QCOMPARE(cfg()->read(Core::Keys::unlockedMilestones), (QStringList{"50", "150", "x"}));
        QCOMPARE(value("Feed/Inventory").toStringList(), (QStringList{"fertilizer=600", "cat_fish=3"}));
        QCOMPARE(value("Feed/OwnedFood").toStringList(), (QStringList{"fertilizer", "cat_fish"}));
        QCOMPARE(cfg()->read(Core::Keys::reminderPreset.at(QStringLiteral("Sleep"), 2)), 3);
        QCOMPARE(cfg()->read(Core::Keys::reminderItemEnabled.at(QStringLiteral("Sleep"), true)), false);
        QCOMPARE(cfg()->read(Core::Keys::reminderStartHour.at(QStringLiteral("Sleep"), 0)), 22);
        QCOMPARE(cfg()->read(Core::Keys::reminderEndHour.at(QStringLiteral("Sleep"), 0)), 6);
        QVERIFY(value("HealthReminder/Interval").isValid());   // the legacy keys stay
        QCOMPARE(value("Meta/PriorInstall").toBool(), true);
        QVERIFY(!cfg()->isFreshInstall());
        QVERIFY(value("Points/V5Migrated").toBool());
        QVERIFY(value("Feed/FertilizerInPellets").toBool());
        QVERIFY(value("Reminder/Migrated").toBool());
        // The steps reach the disk with the store's construction, not only its memory.
        QFile file(profile.iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        for (const char* line : {"V5Migrated=true", "FertilizerInPellets=true", "Migrated=true", "Balance=600"})
            QVERIFY2(written.contains(line), line);

        // The user edits the sleep reminder; nothing of it runs again at the next start.
        cfg()->write(Core::Keys::reminderPreset.at(QStringLiteral("Sleep")), 0);
        cfg()->save();
        const QMap<QString, QVariant> before = snapshot();
        profile.restartStore();
        QCOMPARE(snapshot(), before);
    }

    void legacyEarnedDefaultsToTheBalance()
    {
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Points]\nBalance=40\n"));
        QCOMPARE(cfg()->pointsBalance(), 200);
        QCOMPARE(cfg()->pointsEarned(), 200);
        QCOMPARE(cfg()->pointsSpent(), 0);
    }

    void freshMachineSignsTheEmptyLedger()
    {
        Test::TestProfile profile;
        QVERIFY(cfg()->isFreshInstall());
        QVERIFY(!value("Security/DataSignature").toString().isEmpty());
        QVERIFY(value("Points/V5Migrated").toBool());
        QVERIFY(value("Feed/FertilizerInPellets").toBool());
        QCOMPARE(cfg()->pointsBalance(), 0);
        QVERIFY(value("Reminder/Migrated").toBool());
        QVERIFY(!cfg()->has(Core::Keys::reminderPreset.at(QStringLiteral("Sleep"))));
        QVERIFY(!cfg()->has(Core::Keys::ownedFood));
    }

    void signatureThatDoesNotVerifyDefersTheConversions()
    {
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Points]\nBalance=120\n[Feed]\nInventory=fertilizer=2\n"
                                        "[Security]\nDataSignature=0000\n"));
        QCOMPARE(value("Points/Balance").toInt(), 120);
        QVERIFY(!value("Points/V5Migrated").toBool());
        QVERIFY(!value("Feed/FertilizerInPellets").toBool());
        QCOMPARE(value("Feed/Inventory").toStringList(), QStringList{"fertilizer=2"});

        // Unsigned again (say, the digest was removed by hand): the next start converts.
        cfg()->clear(Core::Keys::dataSignature);
        cfg()->save();
        profile.restartStore();
        QCOMPARE(cfg()->pointsBalance(), 600);
        QVERIFY(profile.logText().contains(QStringLiteral("fertilizer unit migration: bags -> pellets 2 -> 600")));
        QCOMPARE(cfg()->inventoryCount(Core::Keys::feedInventory, QStringLiteral("fertilizer")), 600);
    }

    // A balance below zero comes only from a hand edit: it reads as a tampered ledger, is never scaled,
    // and the next change starts again from zero.
    void negativeBalanceIsHeldBackAndNeverScaled_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("stored");
        QTest::newRow("earlier release") << QStringLiteral("[Points]\nBalance=-1\n") << -1;
        QTest::newRow("converted, unsigned") << QStringLiteral("[Points]\nBalance=-1\nV5Migrated=true\n") << -1;
        QTest::newRow("far below") << QStringLiteral("[Points]\nBalance=-2147483648\n") << INT_MIN;
    }
    void negativeBalanceIsHeldBackAndNeverScaled()
    {
        QFETCH(QString, ini);
        QFETCH(int, stored);
        Test::TestProfile profile;
        profile.writeIni(ini);
        QVERIFY(!cfg()->isSignatureValid());
        QCOMPARE(cfg()->pointsBalance(), 0);
        QCOMPARE(value("Points/Balance").toInt(), stored);
        QVERIFY(!cfg()->spendPoints(1));
        profile.restartStore();
        QCOMPARE(cfg()->pointsBalance(), 0);
        QCOMPARE(cfg()->adjustPoints(10), 10);
        QVERIFY(cfg()->isSignatureValid());
        QCOMPARE(cfg()->pointsBalance(), 10);
    }

    void reminderPresetFromTheLegacyInterval_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("preset");
        QTest::newRow("45") << 45 << 3;
        QTest::newRow("46") << 46 << 2;
        QTest::newRow("90") << 90 << 2;
        QTest::newRow("91") << 91 << 1;
    }
    void reminderPresetFromTheLegacyInterval()
    {
        QFETCH(int, interval);
        QFETCH(int, preset);
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[HealthReminder]\nInterval=%1\nStartHour=21\nEndHour=7\n").arg(interval));
        QCOMPARE(cfg()->read(Core::Keys::reminderPreset.at(QStringLiteral("Sleep"), -1)), preset);
        QCOMPARE(cfg()->read(Core::Keys::reminderItemEnabled.at(QStringLiteral("Sleep"), false)), true);
        QCOMPARE(cfg()->read(Core::Keys::reminderStartHour.at(QStringLiteral("Sleep"), 0)), 21);
        QCOMPARE(cfg()->read(Core::Keys::reminderEndHour.at(QStringLiteral("Sleep"), 0)), 7);
    }

    void devPointsTopUpOnAMigratedFile()
    {
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Points]\nBalance=120\nEarned=120\nUnlocked=50\nV5Migrated=true\n"
                                        "[Feed]\nFertilizerInPellets=true\n[Debug]\nDevPoints=500\n"));
        QCOMPARE(cfg()->pointsBalance(), 500);
        QVERIFY(profile.logText().contains(QStringLiteral("DevPoints top-up 120 -> 500")));
        QCOMPARE(cfg()->pointsEarned(), 500);
        QCOMPARE(cfg()->read(Core::Keys::unlockedMilestones), (QStringList{"50", "150", "300", "500"}));

        // Above the switch nothing happens; below it the top-up repeats at every start.
        cfg()->adjustPoints(200);
        cfg()->save();
        profile.restartStore();
        QCOMPARE(cfg()->pointsBalance(), 700);
        cfg()->adjustPoints(-650);
        cfg()->save();
        profile.restartStore();
        QCOMPARE(cfg()->pointsBalance(), 500);
        QVERIFY(profile.logText().contains(QStringLiteral("DevPoints top-up 50 -> 500")));
    }

    void hugeLegacyTotalsSaturate()
    {
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Points]\nBalance=1000000000\nUnlocked=999999999999\n"));
        QCOMPARE(cfg()->pointsBalance(), std::numeric_limits<int>::max());
        QCOMPARE(cfg()->read(Core::Keys::unlockedMilestones),
                 QStringList{QString::number(std::numeric_limits<int>::max())});
    }

    void bubbleBackgroundWithoutSourceIsRepaired()
    {
        Test::TestProfile profile;
        const QString home = profile.dataDir() + QStringLiteral("/bubble");
        QDir().mkpath(home);
        QImage old(30, 20, QImage::Format_ARGB32);
        old.fill(Qt::black);
        QVERIFY(old.save(home + QStringLiteral("/bg.png")));
        profile.plant().set(Core::Keys::bubbleBgImage, true).set(Core::Keys::bubbleBgDensity, 0);
        QVERIFY(cfg()->bubbleBgImage());
        QCOMPARE(QImage(cfg()->bubbleSourceImagePath()).pixelColor(5, 5), QColor(Qt::black));
        QCOMPARE(QImage(cfg()->bubbleBgImagePath()).pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(cfg()->read(Core::Keys::bubbleBgGray), 255);
    }
};

MB_TEST_MAIN(ConstructionStepsTest)
#include "ConstructionStepsTest.moc"
