#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

using Core::ConfigManager;

class ReminderSettingsTest : public QObject
{
    Q_OBJECT

    static ConfigManager* cfg() { return ConfigManager::instance(); }

private slots:
    void emptyFileDefaults()
    {
        Test::TestProfile profile;
        QVERIFY(cfg()->reminderEnabled());
        QVERIFY(!cfg()->reminderAllowInFullscreen());
        QCOMPARE(cfg()->reminderScenario(), 0);
        QVERIFY(!cfg()->reminderSoundEnabled());
        QCOMPARE(cfg()->reminderSoundFile(), QString());
        QVERIFY(!cfg()->sickCareEnabled());
        QCOMPARE(cfg()->sickCareAction(), QStringLiteral("吃药"));
        QVERIFY(cfg()->sickCareTimes().isEmpty());
        QCOMPARE(cfg()->sickCareCheckTime(), QTime(20, 0));
        // Per-reminder defaults are the caller's.
        QCOMPARE(cfg()->reminderItemEnabled(QStringLiteral("EyeCare"), false), false);
        QCOMPARE(cfg()->reminderFireTime(QStringLiteral("EndOfWork"), QTime(18, 30)), QTime(18, 30));
        QVERIFY(!cfg()->reminderDate(QStringLiteral("Birthday"), QDate()).isValid());
    }

    void perReminderKeysAreFormedByPlainInsertion()
    {
        Test::TestProfile profile;
        cfg()->setReminderPreset(QStringLiteral("DrinkWater"), 3);
        cfg()->setReminderFireTime(QStringLiteral("Birthday"), QTime(7, 45));
        cfg()->setReminderDate(QStringLiteral("Birthday"), QDate(1990, 4, 2));
        cfg()->setReminderStartHour(QStringLiteral("a/b"), 8);
        cfg()->setReminderEndHour(QString(), 23);
        cfg()->setSickCareTimes(QStringList{"08:00", "later"});
        cfg()->save();
        profile.restartStore();
        QCOMPARE(cfg()->stored(Core::Keys::reminderPreset.at(QStringLiteral("DrinkWater"))).toInt(), 3);
        QCOMPARE(cfg()->reminderFireTime(QStringLiteral("Birthday"), QTime()), QTime(7, 45));
        QCOMPARE(cfg()->reminderDate(QStringLiteral("Birthday"), QDate()), QDate(1990, 4, 2));
        QCOMPARE(cfg()->stored(Core::Keys::reminderStartHour.at(QStringLiteral("a/b"))).toInt(), 8);
        QCOMPARE(cfg()->reminderStartHour(QStringLiteral("a/b"), 0), 8);
        QCOMPARE(cfg()->reminderEndHour(QString(), 0), 23);
        QCOMPARE(cfg()->sickCareTimes(), (QStringList{"08:00", "later"}));
    }
};

MB_TEST_MAIN(ReminderSettingsTest)
#include "ReminderSettingsTest.moc"
