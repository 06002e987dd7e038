#include "core/CompanionSlotStore.h"
#include "core/ConfigManager.h"
#include "core/SettingsProbe.h"
#include "core/FileIo.h"
#include "tests/support/TestProfile.h"

#include <QSettings>

using Core::CompanionSlotStore;

namespace {
Core::ConfigManager* cfg()
{
    return Core::ConfigManager::instance();
}

int stored(int slot, const QString& id)
{
    const QVariant value = cfg()->stored(Core::Keys::slotValue.at(slot, QStringLiteral("Need/") + id));
    return value.isValid() ? value.toInt() : -1;
}
} // namespace

// The companions' records over settings files of the layouts users have on disk.
class CompanionSlotStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void legacyMigration_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("expectedSatiety");
        QTest::addColumn<bool>("expectCopiedLastDecay");
        QTest::newRow("copies a legacy value") << "[Need]\nSatiety=35\nLastDecay=2026-03-14T08:00:00\n"
                                              << 35 << true;
        QTest::newRow("slot key keeps its own") << "[Need]\nSatiety=35\n[Slots]\nSlot_0\\Need\\satiety=60\n" << 60
                                               << false;
        QTest::newRow("already migrated") << "[Need]\nSatiety=35\n[Slots]\nNeedMigrated=true\n" << -1 << false;
    }

    void legacyMigration()
    {
        QFETCH(QString, ini);
        QFETCH(int, expectedSatiety);
        QFETCH(bool, expectCopiedLastDecay);
        Test::TestProfile profile;
        profile.writeIni(ini);
        CompanionSlotStore store;
        store.migrate();
        QCOMPARE(stored(0, QStringLiteral("satiety")), expectedSatiety);
        QCOMPARE(cfg()->stored(Core::Keys::slotValue.at(0, QStringLiteral("Need/LastDecay"))).toDateTime(),
                 expectCopiedLastDecay ? QDateTime(QDate(2026, 3, 14), QTime(8, 0)) : QDateTime());
        QCOMPARE(cfg()->stored(Core::Keys::singlePetSatiety).toInt(), 35);   // old keys stay
        QVERIFY(cfg()->stored(Core::Keys::slotNeedsMigrated).toBool());
        const bool logged = profile.logText().contains(QStringLiteral("legacy Need/* copied"));
        QCOMPARE(logged, expectedSatiety != -1);

        // A second call in the same run does nothing, even after the marker is gone.
        cfg()->clear(Core::Keys::slotNeedsMigrated);
        store.migrate();
        QVERIFY(!cfg()->has(Core::Keys::slotNeedsMigrated));
    }

    // Each step of the migration runs on its own marker: a file that took the slot step under an
    // older version still gets its single-pet needs, and nothing the user set is overwritten.
    void migrationStepsRunOnTheirOwnMarkers_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("primary");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("slotZeroMood");
        QTest::newRow("fresh file") << QString() << 0 << QList<int>{0} << -1;
        QTest::newRow("one-pet file") << "[Need]\nMood=12\n" << 0 << QList<int>{0} << 12;
        QTest::newRow("slots migrated, needs not")
            << "[Slots]\nMigrated=true\nPrimary=2\nList=2, 4\n[Need]\nMood=12\n" << 2 << QList<int>{2, 4} << 12;
        QTest::newRow("list without marker kept") << "[Slots]\nList=3, 1\n" << 0 << QList<int>{1, 3} << -1;
        QTest::newRow("both migrated") << "[Slots]\nMigrated=true\nNeedMigrated=true\nList=5\n[Need]\nMood=12\n"
                                       << 0 << QList<int>{5} << -1;
    }
    void migrationStepsRunOnTheirOwnMarkers()
    {
        QFETCH(QString, ini);
        QFETCH(int, primary);
        QFETCH(QList<int>, listed);
        QFETCH(int, slotZeroMood);
        Test::TestProfile profile;
        if (!ini.isEmpty())
            profile.writeIni(ini);
        CompanionSlotStore store;
        store.migrate();
        QCOMPARE(store.primarySlot(), primary);
        QCOMPARE(store.listedSlots(), listed);
        QCOMPARE(stored(0, QStringLiteral("mood")), slotZeroMood);
        QVERIFY(cfg()->stored(Core::Keys::slotsMigrated).toBool());
        QVERIFY(cfg()->stored(Core::Keys::slotNeedsMigrated).toBool());
        // Both steps are on disk, not only in the store's memory.
        const QSettings file(profile.iniPath(), QSettings::IniFormat);
        QVERIFY(file.contains(QStringLiteral("Slots/Migrated")) && file.contains(QStringLiteral("Slots/NeedMigrated")));
    }

    // Every start lists the slots it restores again: that leaves the file as it is on disk, while a
    // real change reaches it at once.
    void listingWritesOnlyAChange()
    {
        Test::TestProfile profile;
        profile.plant()
            .set(Core::Keys::slotsMigrated, true)
            .set(Core::Keys::slotNeedsMigrated, true)
            .set(Core::Keys::slotList, {QStringLiteral("0"), QStringLiteral("2")});
        CompanionSlotStore store;
        QCOMPARE(store.listedSlots(), (QList<int>{0, 2}));
        const Core::FileIo::FileStamp before = Core::FileIo::stamp(profile.iniPath());
        store.setListed(2, true);
        store.setListed(0, true);
        store.setListed(1, false);
        QCOMPARE(Core::FileIo::stamp(profile.iniPath()), before);

        store.setListed(1, true);
        store.setListed(2, false);
        QCOMPARE(store.listedSlots(), (QList<int>{0, 1}));
        QVERIFY(Core::FileIo::stamp(profile.iniPath()) != before);
        Test::TestProfile::restartStore();
        QCOMPARE(CompanionSlotStore().listedSlots(), (QList<int>{0, 1}));
    }

    // A hand-edited place inside the home: anything but the line-up place (-1 and below) lies in
    // the home's width.
    void homePlacesReadInsideTheHome_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("read");
        QTest::newRow("inside") << "0.25" << 0.25;
        QTest::newRow("past the right edge") << "1.5" << 1.0;
        QTest::newRow("huge") << "1e300" << 1.0;
        QTest::newRow("infinite") << "inf" << 1.0;
        QTest::newRow("minus infinite") << "-inf" << 0.0;
        QTest::newRow("not a number") << "nan" << 0.0;
        QTest::newRow("line-up place") << "-1" << -1.0;
        QTest::newRow("below the line-up place") << "-7" << -7.0;
        QTest::newRow("unreadable") << "left" << -1.0;
    }
    void homePlacesReadInsideTheHome()
    {
        QFETCH(QString, stored);
        QFETCH(double, read);
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Slots]\nSlot_0\\HomeX=%1\n").arg(stored));
        QCOMPARE(CompanionSlotStore().homeX(0), read);
    }

    void slotKeysReadAsStored()
    {
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Slots]\nSlot_1\\Pet=\" cat \"\nSlot_1\\Name=\nSlot_1\\X=5\n"
                                        "Slot_2\\X=7\nSlot_2\\Y=9\nSlot_2\\Size=60\nSlot_2\\InHome=true\n"));
        CompanionSlotStore store;
        QCOMPARE(store.pet(1), QStringLiteral("cat"));
        QCOMPARE(store.name(1, QStringLiteral("fallback")), QString());   // an empty stored name stays empty
        QCOMPARE(store.name(2, QStringLiteral("fallback")), QStringLiteral("fallback"));
        QVERIFY(!store.pos(1));   // X without Y is no position
        QCOMPARE(store.pos(2), std::optional<QPoint>(QPoint(7, 9)));
        QCOMPARE(store.size(2, 100), 60);
        QCOMPARE(store.size(1, 100), 100);
        QVERIFY(store.inHome(2) && !store.inHome(1));

        // A negative slot reads its fallback and writes nothing.
        QCOMPARE(store.size(-1, 77), 77);
        store.setPet(-1, QStringLiteral("fox"));
        store.savePos(-1, QPoint(1, 1));
        store.saveNeeds(-1, {{QStringLiteral("mood"), 5}}, QDateTime());
        QVERIFY(!Core::SettingsProbe::of(*cfg()).allKeys().join(QLatin1Char(' ')).contains(QStringLiteral("Slot_-1")));
    }
};

MB_TEST_MAIN(CompanionSlotStoreTest)
#include "CompanionSlotStoreTest.moc"
