#include "companion/NeedModel.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

using Core::NeedModel;

namespace {
NeedSpec spec(const QString& id, double perHour, int initial = 80, const QString& label = QString())
{
    NeedSpec s;
    s.id = id;
    s.label = label;
    s.initial = initial;
    s.decayPerHour = perHour;
    return s;
}
} // namespace

class NeedModelTest : public QObject
{
    Q_OBJECT
private slots:
    void defaultSpecs()
    {
        const QList<NeedSpec> specs = defaultNeedSpecs();
        QCOMPARE(specs.size(), 3);
        QCOMPARE(specs.at(0).id, QStringLiteral("satiety"));
        QCOMPARE(specs.at(1).label, QStringLiteral("精力"));
        QCOMPARE(specs.at(2).id, QStringLiteral("mood"));
        for (const NeedSpec& s : specs) {
            QCOMPARE(s.initial, 80);
            QCOMPARE(s.decayPerHour, 60.0);
        }
    }

    void modelWithoutNeedsIgnoresTickAndChange()
    {
        Test::FakeClock clock;
        NeedModel model(0, nullptr);
        QSignalSpy changed(&model, &NeedModel::changed);
        model.tickMinute();
        model.change(QStringLiteral("satiety"), 10);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!model.lastDecay().isValid());
        QCOMPARE(model.value(QStringLiteral("satiety"), 42), 42);
        QCOMPARE(model.label(QStringLiteral("satiety")), QString());
        QCOMPARE(model.decayPerHour(QStringLiteral("satiety")), 0.0);
        QCOMPARE(model.indexOf(QStringLiteral("satiety")), -1);
    }

    void change_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("emits");
        QTest::newRow("up to the cap") << "satiety" << 90 << 30 << 100 << 1;
        QTest::newRow("down to zero") << "satiety" << 5 << -8 << 0 << 1;
        QTest::newRow("full pet still signals") << "satiety" << 100 << 5 << 100 << 1;
        QTest::newRow("huge delta") << "satiety" << 50 << std::numeric_limits<int>::max() << 100 << 1;
        QTest::newRow("unknown id") << "water" << 50 << 10 << 50 << 0;
        QTest::newRow("ids are case-sensitive") << "Satiety" << 50 << 10 << 50 << 0;
    }

    void change()
    {
        QFETCH(QString, id);
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(int, expected);
        QFETCH(int, emits);
        Test::FakeClock clock;
        NeedModel model(0, nullptr);
        model.configure({spec(QStringLiteral("satiety"), 60.0, start)}, {});
        QSignalSpy changed(&model, &NeedModel::changed);
        clock.advanceMs(5000);
        model.change(id, delta);
        QCOMPARE(model.value(QStringLiteral("satiety"), -1), expected);
        QCOMPARE(changed.count(), emits);
        if (emits)
            QCOMPARE(model.lastDecay(), clock.wallNow());
    }

    void minuteTickCarriesFractions()
    {
        Test::FakeClock clock;
        NeedModel model(0, nullptr);
        model.configure({spec(QStringLiteral("slow"), 45.0), spec(QStringLiteral("std"), 60.0),
                         spec(QStringLiteral("none"), 0.0), spec(QStringLiteral("neg"), -30.0)},
                        {});
        QSignalSpy changed(&model, &NeedModel::changed);
        QList<int> losses;
        int previous = 80;
        for (int i = 0; i < 4; ++i) {
            clock.advanceMs(60'000);
            model.tickMinute();
            const int now = model.value(QStringLiteral("slow"), -1);
            losses.append(previous - now);
            previous = now;
        }
        QCOMPARE(losses, (QList<int>{0, 1, 1, 1}));
        QCOMPARE(model.value(QStringLiteral("std"), -1), 76);
        QCOMPARE(model.value(QStringLiteral("none"), -1), 80);
        QCOMPARE(model.value(QStringLiteral("neg"), -1), 80);
        QCOMPARE(changed.count(), 4);
        QCOMPARE(model.lastDecay(), clock.wallNow());
    }

    void tickAtZeroKeepsCarry()
    {
        Test::FakeClock clock;
        NeedModel model(0, nullptr);
        model.configure({spec(QStringLiteral("slow"), 45.0, 0)}, {});
        model.tickMinute();   // carry 0.75
        model.change(QStringLiteral("slow"), 10);
        model.tickMinute();   // 0.75 + 0.75: one point taken
        QCOMPARE(model.value(QStringLiteral("slow"), -1), 9);
    }

    void catchUp_data()
    {
        QTest::addColumn<double>("perHour");
        QTest::addColumn<qint64>("gapSecs");
        QTest::addColumn<int>("expected");
        QTest::newRow("under a minute") << 60.0 << qint64(59) << 80;
        QTest::newRow("ten minutes") << 60.0 << qint64(600) << 70;
        QTest::newRow("5h59m at 10/h") << 10.0 << qint64(359 * 60) << 21;
        QTest::newRow("three days capped at 60") << 60.0 << qint64(3 * 86400) << 20;
        QTest::newRow("years capped at 60") << 60.0 << qint64(40) * 365 * 86400 << 20;
        QTest::newRow("never decays") << 0.0 << qint64(86400) << 80;
        QTest::newRow("clock set back") << 60.0 << qint64(-7200) << 80;
    }

    void catchUp()
    {
        QFETCH(double, perHour);
        QFETCH(qint64, gapSecs);
        QFETCH(int, expected);
        Test::FakeClock clock;
        NeedModel model(0, nullptr);
        model.configure({spec(QStringLiteral("satiety"), perHour)}, {});
        model.tickMinute();   // leaves a carry the catch-up must not use
        model.change(QStringLiteral("satiety"), 80 - model.value(QStringLiteral("satiety"), 0));
        model.setLastDecay(clock.wallNow());
        QSignalSpy changed(&model, &NeedModel::changed);
        const QDateTime later = clock.wallNow().addSecs(gapSecs);
        model.decayTo(later);
        QCOMPARE(model.value(QStringLiteral("satiety"), -1), expected);
        QCOMPARE(model.lastDecay(), later);
        QCOMPARE(changed.count(), 0);
    }

    void catchUpWithoutReferenceOnlyStamps()
    {
        Test::FakeClock clock;
        NeedModel model(0, nullptr);
        model.configure(defaultNeedSpecs(), {});
        model.decayTo(clock.wallNow());
        QCOMPARE(model.lastDecay(), clock.wallNow());
        QCOMPARE(model.value(QStringLiteral("satiety"), -1), 80);
    }

    void configureKeepsRunningValuesAndSeedsNewOnes()
    {
        Test::FakeClock clock;
        NeedModel model(3, nullptr);
        QSignalSpy changed(&model, &NeedModel::changed);
        const QMap<QString, int> stored{{QStringLiteral("satiety"), 10}, {QStringLiteral("water"), 150}};
        QVERIFY(model.configure(defaultNeedSpecs(), stored));
        QCOMPARE(model.value(QStringLiteral("satiety"), -1), 10);   // stored seeds
        QCOMPARE(model.value(QStringLiteral("mood"), -1), 80);      // initial
        QVERIFY(!model.configure(defaultNeedSpecs(), stored));

        model.change(QStringLiteral("satiety"), 40);   // 50
        model.configure({spec(QStringLiteral("slow"), 45.0)}, {});
        model.tickMinute();   // carry 0.75 on "slow"
        model.configure({spec(QStringLiteral("satiety"), 60.0), spec(QStringLiteral("slow"), 45.0)}, {});
        model.tickMinute();
        QCOMPARE(model.value(QStringLiteral("slow"), -1), 79);   // the carry came along

        model.configure({spec(QStringLiteral("satiety"), 60.0), spec(QStringLiteral("water"), 30.0, 70)},
                        stored);
        QCOMPARE(model.dimensionIds(), (QStringList{"satiety", "water"}));
        QCOMPARE(model.value(QStringLiteral("water"), -1), 100);   // stored 150, clamped
        QVERIFY(!model.has(QStringLiteral("mood")));
        model.configure({spec(QStringLiteral("water"), 30.0, 70)}, {});
        model.configure({spec(QStringLiteral("satiety"), 60.0, 130), spec(QStringLiteral("water"), 30.0)}, {});
        QCOMPARE(model.value(QStringLiteral("satiety"), -1), 100);   // dropped earlier, initial 130 clamped
        QCOMPARE(model.label(QStringLiteral("satiety")), QStringLiteral("satiety"));
        QCOMPARE(changed.count(), 3);   // the change and the two ticks, never the configuration
    }

    void duplicateIdsAnswerTheFirst()
    {
        NeedModel model(0, nullptr);
        model.configure({spec(QStringLiteral("water"), 60.0, 20), spec(QStringLiteral("water"), 60.0, 90)}, {});
        QCOMPARE(model.dimensionIds().size(), 2);
        QCOMPARE(model.value(QStringLiteral("water"), -1), 20);
    }

    void freezeAsksForCatchUpAgain()
    {
        Test::FakeClock clock;
        NeedModel model(0, nullptr);
        QVERIFY(model.isActive());
        QVERIFY(model.configure(defaultNeedSpecs(), {}));
        clock.advanceMs(90'000);
        QSignalSpy changed(&model, &NeedModel::changed);
        model.freeze();
        QVERIFY(!model.isActive());
        QCOMPARE(model.lastDecay(), clock.wallNow());
        QCOMPARE(changed.count(), 0);
        QVERIFY(model.configure(defaultNeedSpecs(), {}));
        QVERIFY(model.isActive());
        QCOMPARE(model.value(QStringLiteral("energy"), -1), 80);
    }
};

MB_TEST_MAIN(NeedModelTest)
#include "NeedModelTest.moc"
