#include "pets/PetGroundFood.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

#include <memory>

using Desktop::PetGroundFood;

namespace {
const QString Bone = QStringLiteral("corgi_bone");
}

// Food on the desktop on a fake window and the fake clock: when the pet eats it at once, runs to it,
// waits, and when the food goes.
class PetGroundFoodTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<PetGroundFood> m_food;

    QPoint centre() const { return m_view->window.geometry().center() + QPoint(1, 1); }
    // The ground point whose eating point is the window's centre moved by `offset`: the window is
    // 200 px square, its feet at 0.9 of its height.
    QPoint foodPointFor(const QPoint& offset) const { return centre() + offset - QPoint(28, 100 - 180); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
        m_view = std::make_unique<Test::FakePetView>();
        m_food = std::make_unique<PetGroundFood>(*m_view, nullptr);
    }
    void cleanup()
    {
        m_food.reset();
        m_view.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void eatPointIsTheMouthAboveTheFood()
    {
        m_food->place(Bone, QPoint(700, 500));
        QCOMPARE(m_food->eatPoint(), QPoint(700 + 28, 500 + 100 - 180));
    }

    void placed_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("near: eaten at once") << 60 << false << true << true << "arrived, eat corgi_bone";
        QTest::newRow("just too far: runs") << 100 << false << true << true << "corgi_bone -> run to (";
        QTest::newRow("far: runs") << 300 << false << true << true << "dist=300";
        QTest::newRow("in a scene: waits") << 60 << true << true << true << "placed, pet busy -> retry later";
        QTest::newRow("running or exploring: waits") << 60 << false << false << true << "placed, pet busy -> retry later";
        QTest::newRow("run refused: waits") << 300 << false << true << false << "run refused (busy)";
    }

    void placed()
    {
        QFETCH(int, distance);
        QFETCH(bool, busy);
        QFETCH(bool, free);
        QFETCH(bool, runs);
        QFETCH(QString, outcome);
        m_view->busy = busy;
        m_view->free = free;
        m_view->acceptsRuns = runs;
        QSignalSpy eaten(m_food.get(), &PetGroundFood::eat);
        m_food->place(Bone, foodPointFor(QPoint(distance, 0)));
        QVERIFY(logged(QStringLiteral("corgi_bone placed at (")));
        QVERIFY2(logged(outcome), qPrintable(outcome));
        const bool eatsNow = distance < 100 && !busy && free;
        const bool running = !eatsNow && !busy && free && runs;
        QCOMPARE(eaten.count(), eatsNow ? 1 : 0);
        QCOMPARE(m_food->hasFood(), !eatsNow);
        QCOMPARE(m_view->runs.size(), running ? 1 : 0);
        if (running) {
            QCOMPARE(m_view->runs.first(), m_food->eatPoint());
            QCOMPARE(m_view->wakes, 1);
        }
        if (eatsNow)
            QVERIFY(logged(QStringLiteral("removed corgi_bone (eating)")));
        QCOMPARE(m_food->checking(), !eatsNow);
    }

    void runEnds_data()
    {
        QTest::addColumn<bool>("arrived");
        QTest::newRow("at the food") << true;
        QTest::newRow("short of it") << false;
    }

    // The end of the run hands over to the food: eaten there, or tried again at the next look.
    void runEnds()
    {
        QFETCH(bool, arrived);
        QSignalSpy eaten(m_food.get(), &PetGroundFood::eat);
        m_food->place(Bone, foodPointFor(QPoint(300, 0)));
        QCOMPARE(m_view->runs.size(), 1);
        QVERIFY(!m_food->goTo());
        m_food->runEnded(arrived);
        QCOMPARE(eaten.count(), arrived ? 1 : 0);
        QCOMPARE(logged(QStringLiteral("leg ended short, will retry")), !arrived);
        QCOMPARE(m_food->hasFood(), !arrived);
        m_food->runEnded(true);
        QCOMPARE(eaten.count(), arrived ? 1 : 0);
        if (!arrived) {
            m_food->tick();
            QCOMPARE(m_view->runs.size(), 2);
        }
    }

    void aRunOfItsOwnIsNotTheFoods()
    {
        QSignalSpy eaten(m_food.get(), &PetGroundFood::eat);
        m_view->busy = true;
        m_food->place(Bone, foodPointFor(QPoint()));
        m_food->runEnded(true);
        QCOMPARE(eaten.count(), 0);
        QVERIFY(m_food->hasFood());
    }

    void busyPetEatsAtALaterLook()
    {
        QSignalSpy eaten(m_food.get(), &PetGroundFood::eat);
        m_view->busy = true;
        m_food->place(Bone, foodPointFor(QPoint()));
        m_food->place(Bone, foodPointFor(QPoint(10, 0)));
        QVERIFY(logged(QStringLiteral("removed corgi_bone (replaced)")));
        m_view->busy = false;
        m_clock->advanceMs(20000);
        m_food->tick();
        QCOMPARE(eaten.count(), 1);
        QCOMPARE(eaten.first().first().toString(), Bone);
        QVERIFY(!m_food->checking());
    }

    void foodGoes_data()
    {
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("inSight");
        QTest::addColumn<QString>("reason");
        QTest::newRow("still fresh") << qint64(299999) << true << "";
        QTest::newRow("expired") << qint64(300000) << true << "expired";
        QTest::newRow("out of sight") << qint64(1000) << false << "hidden";
    }

    void foodGoes()
    {
        QFETCH(qint64, after);
        QFETCH(bool, inSight);
        QFETCH(QString, reason);
        m_view->busy = true;
        m_food->place(Bone, QPoint(700, 500));
        QVERIFY(m_food->picture());
        m_clock->advanceMs(after);
        m_view->sight = inSight;
        m_food->tick();
        QCOMPARE(m_food->hasFood(), reason.isEmpty());
        QCOMPARE(logged(QStringLiteral("removed corgi_bone (%1)").arg(reason)), !reason.isEmpty());
        QCOMPARE(m_food->checking(), reason.isEmpty());
        if (!reason.isEmpty())
            QTRY_VERIFY(!m_food->picture());
    }

    void unknownFoodIsNotPlaced()
    {
        m_food->place(QStringLiteral("no_such_food"), QPoint(700, 500));
        QVERIFY(!m_food->hasFood());
        QVERIFY(!m_food->checking());
    }
};

MB_TEST_MAIN(PetGroundFoodTest)
#include "PetGroundFoodTest.moc"
