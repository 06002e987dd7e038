#include "companion/FoodCatalog.h"
#include "companion/NeedSystem.h"
#include "core/CompanionSlotStore.h"
#include "core/ConfigManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

using Core::CompanionSlotStore;
using Core::NeedModel;
using Core::NeedSystem;

namespace {
Core::ConfigManager* cfg()
{
    return Core::ConfigManager::instance();
}

NeedSpec spec(const QString& id, int initial = 80)
{
    NeedSpec n;
    n.id = id;
    n.initial = initial;
    return n;
}

// A fresh need system for one test, gone with the test.
struct FreshSystem
{
    FreshSystem() { delete NeedSystem::instance(); }
    ~FreshSystem() { delete NeedSystem::instance(); }
    NeedSystem* operator->() const { return NeedSystem::instance(); }
};

int stored(int slot, const QString& id)
{
    const QVariant value = cfg()->stored(Core::Keys::slotValue.at(slot, QStringLiteral("Need/") + id));
    return value.isValid() ? value.toInt() : -1;
}
} // namespace

class NeedSystemTest : public QObject
{
    Q_OBJECT
private slots:
    void firstStartTicksAndSaves()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        FreshSystem needs;
        QCOMPARE(needs->modelForSlot(-1), nullptr);
        needs->configureSlot(-1, defaultNeedSpecs());
        cfg()->save();
        QVERIFY(!QSettings(profile.iniPath(), QSettings::IniFormat).childGroups().contains(QStringLiteral("Slots")));

        NeedModel* model = needs->modelForSlot(0);
        QCOMPARE(model->lastDecay(), clock.wallNow());
        QCOMPARE(needs->modelForSlot(0), model);
        QSignalSpy changed(NeedSystem::instance(), &NeedSystem::needsChanged);
        needs->configureSlot(0, defaultNeedSpecs());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(needs->satiety(), 80);
        QCOMPARE(stored(0, QStringLiteral("mood")), 80);

        clock.advanceMs(60'000);
        needs->onTick();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0), (QVariantList{79, 79, 79}));
        QCOMPARE(stored(0, QStringLiteral("satiety")), 79);
        QCOMPARE(cfg()->stored(Core::Keys::singlePetSatiety).toInt(), 79);
        QCOMPARE(cfg()->stored(Core::Keys::slotValue.at(0, QStringLiteral("Need/LastDecay"))).toDateTime(), clock.wallNow());
        QCOMPARE(cfg()->stored(Core::Keys::singlePetLastDecay).toDateTime(), clock.wallNow());

        const QString log = profile.logText();
        QVERIFY(log.contains(QStringLiteral("[I][Need] model created slot=0 lastDecay=2026-03-14T09:00:00 (dims pending)")));
        QVERIFY(log.contains(QStringLiteral(
            "[I][Need] slot=0 configured dims=[satiety,energy,mood] satiety=1.000/min energy=1.000/min mood=1.000/min")));
    }

    void restartCatchesUpFromStoredLastDecay_data()
    {
        QTest::addColumn<qint64>("closedMs");
        QTest::addColumn<int>("expected");
        QTest::newRow("ten minutes") << qint64(10 * 60'000) << 70;
        QTest::newRow("two hours, capped") << qint64(2 * 3600'000) << 20;
        QTest::newRow("clock set back") << qint64(-3600'000) << 80;
    }

    void restartCatchesUpFromStoredLastDecay()
    {
        QFETCH(qint64, closedMs);
        QFETCH(int, expected);
        Test::TestProfile profile;
        Test::FakeClock clock;
        {
            FreshSystem needs;
            needs->configureSlot(0, defaultNeedSpecs());
            needs->freezeSlot(0);
            QVERIFY(profile.logText().contains(QStringLiteral("model frozen slot=0 dims=satiety,energy,mood")));
            Core::ConfigManager::instance()->save();
        }
        profile.restartStore();
        // Time closed passes on both clocks; a clock set back moves the wall clock alone.
        if (closedMs > 0)
            clock.advanceMs(closedMs);
        else
            clock.setWall(clock.wallNow().addMSecs(closedMs));
        FreshSystem needs;
        needs->configureSlot(0, defaultNeedSpecs());
        QCOMPARE(needs->satiety(), expected);
        QCOMPARE(stored(0, QStringLiteral("energy")), expected);
        QCOMPARE(needs->primaryModel()->lastDecay(), clock.wallNow());
    }

    void missingLastDecayMeansNoCatchUp()
    {
        Test::TestProfile profile;
        profile.writeIni(QStringLiteral("[Slots]\nSlot_0\\Need\\satiety=33\nSlot_0\\Need\\mood=abc\n"));
        Test::FakeClock clock;
        FreshSystem needs;
        needs->configureSlot(0, defaultNeedSpecs());
        QCOMPARE(needs->satiety(), 33);
        QCOMPARE(needs->mood(), 0);   // not a number
        QCOMPARE(needs->energy(), 80);
    }

    void frozenSlotSkippedThenCaughtUp()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        FreshSystem needs;
        needs->configureSlot(0, defaultNeedSpecs());
        needs->configureSlot(1, {spec(QStringLiteral("water"))});
        needs->freezeSlot(1);
        needs->freezeSlot(7);   // no model: nothing
        for (int i = 0; i < 5; ++i) {
            clock.advanceMs(60'000);
            needs->onTick();
        }
        QCOMPARE(needs->satiety(), 75);
        QCOMPARE(needs->modelForSlot(1)->value(QStringLiteral("water"), -1), 80);
        needs->configureSlot(1, {spec(QStringLiteral("water"))});
        QCOMPARE(needs->modelForSlot(1)->value(QStringLiteral("water"), -1), 75);   // five minutes since the freeze
        QCOMPARE(needs->modelForSlot(7), needs->modelForSlot(7));
    }

    void legacyKeysFollowThePrimarySlot()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        FreshSystem needs;
        needs->configureSlot(2, {spec(QStringLiteral("satiety"), 40), spec(QStringLiteral("water"), 10)});
        QCOMPARE(stored(2, QStringLiteral("water")), 10);
        QVERIFY(!cfg()->has(Core::Keys::singlePetSatiety));
        QCOMPARE(needs->satiety(), 80);   // no primary model: the legacy key's default

        QSignalSpy changed(NeedSystem::instance(), &NeedSystem::needsChanged);
        needs->setPrimarySlot(2);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(cfg()->stored(Core::Keys::singlePetSatiety).toInt(), 40);
        QCOMPARE(cfg()->stored(Core::Keys::singlePetMood).toInt(), 100);   // lacking needs read full
        QVERIFY(cfg()->has(Core::Keys::singlePetLastDecay));
        QCOMPARE(needs->mood(), 100);
        QVERIFY(profile.logText().contains(QStringLiteral("primary slot -> 2")));

        needs->addMood(-5);   // the model has no mood: nothing moves, nothing signals
        needs->addSatiety(5);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0), (QVariantList{45, 100, 100}));

        const int linesBefore = profile.logText().count(QLatin1Char('\n'));
        needs->setPrimarySlot(2);
        QCOMPARE(profile.logText().count(QLatin1Char('\n')), linesBefore);
    }

    void changesWithoutPrimaryModelAreDropped()
    {
        Test::TestProfile profile;
        FreshSystem needs;
        needs->changePrimary(QStringLiteral("satiety"), 20);
        needs->applyFood(*FoodCatalog::find(QStringLiteral("cat_tuna")));
        needs->decayPrimaryNow();
        const QString log = profile.logText();
        QVERIFY(log.contains(QStringLiteral("[W][Need] no primary model, drop satiety 20")));
        QVERIFY(log.contains(QStringLiteral("[W][Need] no primary model, drop applyFood")));
    }

    void foodAddsItsGainsOneByOne()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        FreshSystem needs;
        needs->configureSlot(0, {spec(QStringLiteral("satiety"), 70), spec(QStringLiteral("energy"), 50),
                                 spec(QStringLiteral("mood"), 95)});
        QSignalSpy changed(NeedSystem::instance(), &NeedSystem::needsChanged);
        needs->applyFood(*FoodCatalog::find(QStringLiteral("cat_tuna")));   // 35, 18 mood, 15 energy
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.at(0), (QVariantList{100, 50, 95}));
        QCOMPARE(changed.at(2), (QVariantList{100, 65, 100}));
        QCOMPARE(stored(0, QStringLiteral("energy")), 65);
    }

    void decayPrimaryNowCatchesUp()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        FreshSystem needs;
        needs->configureSlot(0, defaultNeedSpecs());
        clock.advanceMs(30 * 60'000);
        needs->decayPrimaryNow();
        QCOMPARE(needs->energy(), 50);
        QCOMPARE(stored(0, QStringLiteral("energy")), 50);
    }
};

MB_TEST_MAIN(NeedSystemTest)
#include "NeedSystemTest.moc"
