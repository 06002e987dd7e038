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
        QVERIFY(cfg()->read(Core::Keys::reminderEnabled));
        QVERIFY(!cfg()->read(Core::Keys::reminderAllowInFullscreen));
        QCOMPARE(cfg()->read(Core::Keys::reminderScenario), 0);
        QVERIFY(!cfg()->read(Core::Keys::reminderSoundEnabled));
        QCOMPARE(cfg()->read(Core::Keys::reminderSoundFile), QString());
        QVERIFY(!cfg()->read(Core::Keys::sickCareEnabled));
        QCOMPARE(cfg()->read(Core::Keys::sickCareAction), QStringLiteral("吃药"));
        QVERIFY(cfg()->read(Core::Keys::sickCareTimes).isEmpty());
        QCOMPARE(cfg()->read(Core::Keys::sickCareCheckTime), QTime(20, 0));
        // Per-reminder defaults are the caller's.
        QCOMPARE(cfg()->read(Core::Keys::reminderItemEnabled.at(QStringLiteral("EyeCare"), false)), false);
        QCOMPARE(cfg()->read(Core::Keys::reminderFireTime.at(QStringLiteral("EndOfWork"), QTime(18, 30))),
                 QTime(18, 30));
        QVERIFY(!cfg()->read(Core::Keys::reminderDate.at(QStringLiteral("Birthday"), QDate())).isValid());
    }

    void perReminderKeysAreFormedByPlainInsertion()
    {
        Test::TestProfile profile;
        cfg()->write(Core::Keys::reminderPreset.at(QStringLiteral("DrinkWater")), 3);
        cfg()->write(Core::Keys::reminderFireTime.at(QStringLiteral("Birthday")), QTime(7, 45));
        cfg()->write(Core::Keys::reminderDate.at(QStringLiteral("Birthday")), QDate(1990, 4, 2));
        cfg()->write(Core::Keys::reminderStartHour.at(QStringLiteral("a/b")), 8);
        cfg()->write(Core::Keys::reminderEndHour.at(QString()), 23);
        cfg()->write(Core::Keys::sickCareTimes, QStringList{"08:00", "later"});
        cfg()->save();
        profile.restartStore();
        QCOMPARE(cfg()->stored(Core::Keys::reminderPreset.at(QStringLiteral("DrinkWater"))).toInt(), 3);
        QCOMPARE(cfg()->read(Core::Keys::reminderFireTime.at(QStringLiteral("Birthday"), QTime())), QTime(7, 45));
        QCOMPARE(cfg()->read(Core::Keys::reminderDate.at(QStringLiteral("Birthday"), QDate())), QDate(1990, 4, 2));
        QCOMPARE(cfg()->stored(Core::Keys::reminderStartHour.at(QStringLiteral("a/b"))).toInt(), 8);
        QCOMPARE(cfg()->read(Core::Keys::reminderStartHour.at(QStringLiteral("a/b"), 0)), 8);
        QCOMPARE(cfg()->read(Core::Keys::reminderEndHour.at(QString(), 0)), 23);
        QCOMPARE(cfg()->read(Core::Keys::sickCareTimes), (QStringList{"08:00", "later"}));
    }
};

MB_TEST_MAIN(ReminderSettingsTest)
#include "ReminderSettingsTest.moc"
