#include "companion/NeedSystem.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

using Core::NeedModel;
using Core::NeedSystem;

namespace {
constexpr qint64 kMinute = 60'000;

// A fresh need system for one test, gone with the test.
struct FreshSystem
{
    FreshSystem() { delete NeedSystem::instance(); }
    ~FreshSystem() { delete NeedSystem::instance(); }
    NeedSystem* operator->() const { return NeedSystem::instance(); }
};

struct GraceEnv
{
    explicit GraceEnv(const QByteArray& value) { qputenv("MB_BEG_GRACE_S", value); }
    ~GraceEnv() { qunsetenv("MB_BEG_GRACE_S"); }
};

// Gives a slot exactly these needs and values, e.g. "satiety=20,energy=25,mood=90", without the
// deferred check that configuring through the system would queue.
NeedModel* setNeeds(int slot, const QString& needs)
{
    QList<NeedSpec> specs;
    QMap<QString, int> values;
    for (const QString& pair : needs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        NeedSpec spec;
        spec.id = pair.section(QLatin1Char('='), 0, 0);
        specs.append(spec);
        values.insert(spec.id, pair.section(QLatin1Char('='), 1).toInt());
    }
    NeedModel* model = NeedSystem::instance()->modelForSlot(slot);
    model->configure(specs, {});
    for (const NeedSpec& spec : specs)
        model->change(spec.id, values.value(spec.id) - model->value(spec.id, 0));
    return model;
}

// A profile, a driven clock, the grace period from the environment and a fresh need system.
struct Scene
{
    explicit Scene(const QByteArray& grace = "0",
                   const QDateTime& start = QDateTime(QDate(2026, 3, 14), QTime(12, 0)))
        : clock(start)
        , env(grace)
    {
    }
    Test::TestProfile profile;
    Test::FakeClock clock;
    GraceEnv env;
    FreshSystem needs;
};

struct Spies
{
    QSignalSpy begged{NeedSystem::instance(), &NeedSystem::lowNeedBegged};
    QSignalSpy one{NeedSystem::instance(), &NeedSystem::lowNeed};
    QSignalSpy many{NeedSystem::instance(), &NeedSystem::lowNeedMany};
    int total() const { return begged.count() + one.count() + many.count(); }
};
} // namespace

class NeedSystemBeggingTest : public QObject
{
    Q_OBJECT
private slots:
    void graceFromEnvironment_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << QByteArray("0") << 0;
        QTest::newRow("ten minutes") << QByteArray("600") << 600'000;
        QTest::newRow("text") << QByteArray("abc") << 14'400'000;
        QTest::newRow("number with text") << QByteArray("600s") << 14'400'000;
        QTest::newRow("negative") << QByteArray("-5") << 14'400'000;
        QTest::newRow("empty") << QByteArray("") << 14'400'000;
        QTest::newRow("too long for the count") << QByteArray("99999999999999999999") << 2'147'483'647;
    }

    void graceFromEnvironment()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, expected);
        QCOMPARE(NeedSystem::graceMs(), 14'400'000);
        GraceEnv env(value);
        QCOMPARE(NeedSystem::graceMs(), expected);
    }

    void silentDuringGraceAndLogsOnce()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        FreshSystem needs;
        setNeeds(0, QStringLiteral("satiety=5,energy=80,mood=80"));
        Spies spies;
        clock.advanceMs(30 * kMinute);
        needs->begTick();
        clock.advanceMs(200 * kMinute);
        needs->begTick();
        QCOMPARE(spies.total(), 0);
        const QString log = profile.logText();
        QVERIFY(log.contains(QStringLiteral("[I][Need] beg: 冷静期内静默（已启动 30 分，还需 210 分）")));
        QCOMPARE(log.count(QStringLiteral("冷静期")), 1);

        clock.advanceMs(10 * kMinute);   // exactly four hours
        needs->begTick();
        QCOMPARE(spies.begged.count(), 1);
    }

    void graceFromEnvironmentShortensTheWait()
    {
        Scene scene("600");
        auto& [profile, clock, env, needs] = scene;
        setNeeds(0, QStringLiteral("satiety=5,energy=80,mood=80"));
        Spies spies;
        clock.advanceMs(9 * kMinute + 59'999);
        needs->begTick();
        QCOMPARE(spies.total(), 0);
        clock.advanceMs(1);
        needs->begTick();
        QCOMPARE(spies.begged.count(), 1);
    }

    void wallClockJumpsDoNotSilenceThePet()
    {
        Scene scene;
        auto& [profile, clock, env, needs] = scene;
        setNeeds(0, QStringLiteral("satiety=5,energy=80,mood=80"));
        Spies spies;
        needs->begTick();
        clock.setWall(clock.wallNow().addDays(-1));   // the user sets the clock back
        clock.advanceMs(15 * kMinute);
        needs->begTick();
        QCOMPARE(spies.begged.count(), 2);
    }

    void primaryPicksItsLowestNeed_data()
    {
        QTest::addColumn<QString>("needs");
        QTest::addColumn<int>("expectedType");   // -1: no beg
        QTest::newRow("satiety lowest") << "satiety=20,energy=25,mood=90" << 0;
        QTest::newRow("tie: first lowest") << "satiety=25,energy=25,mood=90" << 0;
        QTest::newRow("tie with the last need") << "satiety=25,energy=25,mood=25" << 2;
        QTest::newRow("energy") << "satiety=90,energy=29,mood=90" << 1;
        QTest::newRow("exactly 30") << "satiety=30,energy=40,mood=50" << -1;
        QTest::newRow("plant need only") << "water=10" << -1;
    }

    void primaryPicksItsLowestNeed()
    {
        QFETCH(QString, needs);
        QFETCH(int, expectedType);
        Scene scene;
        FreshSystem& system = scene.needs;
        setNeeds(0, needs);
        QVERIFY(!system->tryBegPrimary(nullptr));
        QVERIFY(!system->tryBegPrimary(system->modelForSlot(5)));   // pending, no needs
        Spies spies;
        QCOMPARE(system->tryBegPrimary(system->primaryModel()), expectedType >= 0);
        QCOMPARE(spies.begged.count(), expectedType >= 0 ? 1 : 0);
        if (expectedType >= 0)
            QCOMPARE(spies.begged.at(0).at(0).toInt(), expectedType);
    }

    void fifteenMinutesBetweenBegsOfAnyKind()
    {
        Scene scene;
        auto& [profile, clock, env, needs] = scene;
        setNeeds(0, QStringLiteral("satiety=5,energy=80,mood=80"));
        setNeeds(1, QStringLiteral("water=5"));
        Spies spies;
        needs->begTick();   // 12:00
        QCOMPARE(spies.begged.count(), 1);
        setNeeds(0, QStringLiteral("satiety=80,energy=80,mood=80"));
        clock.advanceMs(14 * kMinute + 59'999);
        needs->begTick();   // the group path waits too
        QCOMPARE(spies.one.count(), 0);
        clock.advanceMs(1);   // 12:15:00
        needs->begTick();
        QCOMPARE(spies.one.count(), 1);
        QCOMPARE(spies.one.at(0), (QVariantList{1, QStringLiteral("water")}));
        needs->begTick();
        QCOMPARE(spies.total(), 2);
    }

    void moodBegsTwiceADay()
    {
        Scene scene("0", QDateTime(QDate(2026, 3, 14), QTime(22, 0)));
        auto& [profile, clock, env, needs] = scene;
        setNeeds(0, QStringLiteral("satiety=40,energy=50,mood=10"));
        setNeeds(1, QStringLiteral("mood=5"));   // the group path never takes mood
        Spies spies;
        for (int i = 0; i < 3; ++i) {
            needs->begTick();
            clock.advanceMs(15 * kMinute);
        }
        QCOMPARE(spies.begged.count(), 2);
        QCOMPARE(spies.total(), 2);

        setNeeds(0, QStringLiteral("satiety=20,energy=50,mood=10"));
        needs->begTick();   // mood still left out: satiety is now the lowest candidate
        QCOMPARE(spies.begged.last().at(0).toInt(), 0);

        clock.setWall(QDateTime(QDate(2026, 3, 15), QTime(0, 1)));
        clock.advanceMs(15 * kMinute);
        needs->begTick();
        QCOMPARE(spies.begged.last().at(0).toInt(), 2);
    }

    void groupRule_data()
    {
        QTest::addColumn<QStringList>("companions");   // "slot:needs", "slot*:needs" for a frozen model
        QTest::addColumn<QString>("expected");       // "one", "many" or "none"
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("most members win")
            << QStringList{"0:satiety=80,energy=80,mood=80", "1:water=20", "3:water=10", "2:sunlight=5"} << "many"
            << QVariantList{1, QStringLiteral("water"), 2};
        QTest::newRow("equal size: lower value")
            << QStringList{"2:sunlight=5", "1:water=10"} << "one" << QVariantList{2, QStringLiteral("sunlight")};
        QTest::newRow("full tie: id order")
            << QStringList{"2:sunlight=10", "1:water=10"} << "one" << QVariantList{2, QStringLiteral("sunlight")};
        QTest::newRow("only the lowest need of a model counts")
            << QStringList{"1:water=20,sunlight=10", "2:water=25"} << "one"
            << QVariantList{1, QStringLiteral("sunlight")};
        QTest::newRow("non-primary pet never begs")
            << QStringList{"0:satiety=80,energy=80,mood=80", "1:satiety=5,energy=80,mood=80"} << "none"
            << QVariantList{};
        QTest::newRow("primary plant begs by group")
            << QStringList{"0:water=10,sunlight=60"} << "one" << QVariantList{0, QStringLiteral("water")};
        QTest::newRow("frozen models take no part")
            << QStringList{"4*:water=10", "6:water=29"} << "one" << QVariantList{6, QStringLiteral("water")};
        QTest::newRow("a frozen model alone: nothing") << QStringList{"4*:water=10"} << "none" << QVariantList{};
        QTest::newRow("a frozen primary does not beg")
            << QStringList{"0*:satiety=5,energy=80,mood=80"} << "none" << QVariantList{};
        QTest::newRow("at 30 nothing") << QStringList{"1:water=30"} << "none" << QVariantList{};
    }

    void groupRule()
    {
        QFETCH(QStringList, companions);
        QFETCH(QString, expected);
        QFETCH(QVariantList, args);
        Scene scene;
        auto& [profile, clock, env, needs] = scene;
        for (const QString& entry : companions) {
            const QString head = entry.section(QLatin1Char(':'), 0, 0);
            const bool frozen = head.endsWith(QLatin1Char('*'));
            const int slot = QString(head).remove(QLatin1Char('*')).toInt();
            setNeeds(slot, entry.section(QLatin1Char(':'), 1));
            if (frozen)
                needs->freezeSlot(slot);
        }
        Spies spies;
        needs->begTick();
        QCOMPARE(spies.begged.count(), 0);
        QCOMPARE(spies.one.count(), expected == QLatin1String("one") ? 1 : 0);
        QCOMPARE(spies.many.count(), expected == QLatin1String("many") ? 1 : 0);
        if (expected == QLatin1String("one"))
            QCOMPARE(spies.one.at(0), args);
        if (expected == QLatin1String("many"))
            QCOMPARE(spies.many.at(0), args);
    }

    void slotsConfiguredInOnePassShareOneCheck()
    {
        Scene scene;
        auto& [profile, clock, env, needs] = scene;
        NeedSpec low;
        low.id = QStringLiteral("satiety");
        low.initial = 5;
        NeedSpec water;
        water.id = QStringLiteral("water");
        water.initial = 5;
        Spies spies;
        // Were a second check to run, the moved clock would let it beg again.
        connect(NeedSystem::instance(), &NeedSystem::lowNeedBegged, this,
                [&clock] { clock.advanceMs(15 * kMinute); });
        needs->configureSlot(0, {low});
        needs->configureSlot(1, {water});
        needs->configureSlot(2, {water});
        QCOMPARE(spies.total(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(spies.begged.count(), 1);
        QCOMPARE(spies.total(), 1);

        needs->configureSlot(1, {water});   // not a first configuration: no check
        QCoreApplication::processEvents();
        QCOMPARE(spies.total(), 1);
    }
};

MB_TEST_MAIN(NeedSystemBeggingTest)
#include "NeedSystemBeggingTest.moc"
