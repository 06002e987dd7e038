#include "companion/FeedLogManager.h"
#include "companion/FoodCatalog.h"
#include "companion/NeedModel.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "pets/MealRules.h"
#include "pets/PetMeals.h"
#include "pets/PetsTexts.h"
#include "tests/support/FakeHousehold.h"
#include "tests/support/FakePetView.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

#include <cmath>
#include <memory>

using Desktop::PetAction;
using Desktop::PetClip;
using Desktop::PetMeals;

namespace {
const QString Bone = QStringLiteral("corgi_bone");     // plain: satiety 20, mood 5
const QString Steak = QStringLiteral("corgi_steak");   // special: satiety 35, mood 18
const QString Cookie = QStringLiteral("starlight_cookie");   // tier 2
const QString Moon = QStringLiteral("fest_moon");            // tier 4
const Test::FakePetView::Cards BagEmptyCard{{QString::fromUtf8(Texts::PetBagEmpty), false, Desktop::PetView::LightCard}};

// Eats in one 1000 ms clip that chews frames 1..3 for 300 ms.
PetClip eater()
{
    PetClip clip;
    clip.durationMs = 1000;
    clip.eatLoopFirst = 1;
    clip.eatLoopLast = 3;
    clip.eatLoopMs = 300;
    return clip;
}
} // namespace

// Meals on a fake window: what pays for them, what they give, the food at the mouth and the
// chewing loop, the stars and the wiggle that follow, and the overlay that puts food down.
class PetMealsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakePetView> m_view;
    Test::FakeHousehold m_household;
    std::unique_ptr<Core::NeedModel> m_needs;
    std::unique_ptr<PetMeals> m_meals;

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    static void stock(const QString& food, int count) { config()->addToInventory(Core::Keys::feedInventory, food, count); }
    static int held(const QString& food) { return config()->inventoryCount(Core::Keys::feedInventory, food); }
    static void unlimited() { config()->setStored(Core::Keys::unlimitedFeed, 1); }
    int satiety() const { return m_needs->value(QStringLiteral("satiety"), -1); }
    void setSatiety(int value) { m_needs->change(QStringLiteral("satiety"), value - satiety()); }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    bool ate() const { return !m_view->played.isEmpty() && m_view->played.last().first == PetAction::InteractFeed; }

private slots:
    void init()
    {
        m_household = Test::FakeHousehold();
        m_profile = std::make_unique<Test::TestProfile>();
        m_view = std::make_unique<Test::FakePetView>();
        m_view->window.show();
        m_view->clips.insert(PetAction::InteractFeed, eater());
        m_needs = std::make_unique<Core::NeedModel>(0, nullptr);
        m_needs->configure(defaultNeedSpecs(), {});
        m_view->model = m_needs.get();
        setSatiety(10);
        m_meals = std::make_unique<PetMeals>(*m_view, m_household, nullptr);
    }
    void cleanup()
    {
        m_meals.reset();
        m_view.reset();
        m_needs.reset();
        m_profile.reset();
    }

    void mealNumbers_data()
    {
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("stars");
        QTest::addColumn<double>("rich");
        QTest::newRow("plain") << 20 << 5 << 4.0 / 29.0;
        QTest::newRow("special") << 35 << 8 << 19.0 / 29.0;
        QTest::newRow("small") << 4 << 3 << 0.0;
        QTest::newRow("huge") << 80 << 14 << 1.0;
    }

    void mealNumbers()
    {
        QFETCH(int, gain);
        QFETCH(int, stars);
        QFETCH(double, rich);
        QCOMPARE(MealRules::mealStars(gain), stars);
        QVERIFY(std::abs(MealRules::mealRichness(gain) - rich) < 1e-9);
    }

    void foodShowsForOneClip()
    {
        QCOMPARE(MealRules::foodPopDurationMs(20000), 12000);
        QCOMPARE(MealRules::foodPopDurationMs(100), 300);
        QCOMPARE(MealRules::foodPopDurationMs(0), 1400);
        QCOMPARE(MealRules::foodPopDurationMs(1000), 1000);
    }

    void paidFor_data()
    {
        QTest::addColumn<QString>("food");
        QTest::addColumn<int>("bag");
        QTest::addColumn<int>("coupons");
        QTest::addColumn<bool>("free");
        QTest::addColumn<QString>("source");   // empty: not eaten
        QTest::addColumn<int>("bagAfter");
        QTest::addColumn<int>("couponsAfter");
        QTest::newRow("from the bag") << Bone << 2 << 1 << false << "feed" << 1 << 1;
        QTest::newRow("unlimited") << Bone << 0 << 0 << true << "feed" << 0 << 0;
        QTest::newRow("a coupon for a top food") << Moon << 0 << 1 << false << "trial" << 0 << 0;
        QTest::newRow("no coupon for a lesser food") << Cookie << 0 << 1 << false << "" << 0 << 1;
        QTest::newRow("empty bag") << Bone << 0 << 0 << false << "" << 0 << 0;
    }

    void paidFor()
    {
        QFETCH(QString, food);
        QFETCH(int, bag);
        QFETCH(int, coupons);
        QFETCH(bool, free);
        QFETCH(QString, source);
        QFETCH(int, bagAfter);
        QFETCH(int, couponsAfter);
        if (bag > 0)
            stock(food, bag);
        config()->addFeedCoupons(coupons);
        if (free)
            unlimited();
        const int points = config()->pointsBalance();
        const FoodItem* item = FoodCatalog::find(food);
        m_meals->feed(food, false);

        QCOMPARE(held(food), bagAfter);
        if (bagAfter > 0)
            QVERIFY(config()->stored(Core::Keys::feedInventory).toStringList().contains(
                food + QStringLiteral("=%1").arg(bagAfter)));
        QCOMPARE(config()->read(Core::Keys::feedCoupons), couponsAfter);
        const QList<FeedLogEntry> log = Core::FeedLogManager::instance()->recent(1);
        if (source.isEmpty()) {
            QCOMPARE(m_view->cards, BagEmptyCard);
            QVERIFY(log.isEmpty());
            QVERIFY(!ate());
            QVERIFY(!m_view->busy);
            QCOMPARE(satiety(), 10);
            QCOMPARE(config()->pointsBalance(), points);
            return;
        }
        QVERIFY(m_view->cards.isEmpty());
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().foodId, food);
        QCOMPARE(log.first().source, source);
        QCOMPARE(config()->feedCount(food), source == QLatin1String("feed") ? 1 : 0);
        QCOMPARE(m_view->played.last(), qMakePair(PetAction::InteractFeed, item->feedVariant));
        QCOMPARE(m_view->heldSceneMs, 1300);
        QCOMPARE(satiety(), 10 + item->satietyGain);
        QCOMPARE(config()->pointsBalance(), points + 2);
        QCOMPARE(m_view->toasts, QStringList{food});
    }

    void eatingVariant_data()
    {
        QTest::addColumn<QString>("food");
        QTest::addColumn<bool>("fromGround");
        QTest::addColumn<int>("variant");
        QTest::newRow("from the bag") << Bone << false << 0;
        QTest::newRow("a food with a slow variant") << QStringLiteral("moon_can") << false << 1;
        QTest::newRow("from the ground") << QStringLiteral("moon_can") << true << 2;
    }

    void eatingVariant()
    {
        QFETCH(QString, food);
        QFETCH(bool, fromGround);
        QFETCH(int, variant);
        unlimited();
        m_meals->feed(food, fromGround);
        QCOMPARE(m_view->played.last(), qMakePair(PetAction::InteractFeed, variant));
        QVERIFY(m_view->stops > 0);
    }

    void notEaten_data()
    {
        QTest::addColumn<QString>("food");
        QTest::addColumn<bool>("busy");
        QTest::newRow("in a scene") << Bone << true;
        QTest::newRow("unknown food") << "no_such_food" << false;
    }

    void notEaten()
    {
        QFETCH(QString, food);
        QFETCH(bool, busy);
        stock(Bone, 1);
        m_view->busy = busy;
        m_meals->feed(food, false);
        m_meals->startFoodDrop(food);
        QCOMPARE(held(Bone), 1);
        QVERIFY(!ate());
        QVERIFY(!m_meals->foodDrop());
        QVERIFY(m_view->cards.isEmpty());
        QVERIFY(Core::FeedLogManager::instance()->recent(1).isEmpty());
    }

    void fullMealOrStars_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("line");
        // The clip (1000 ms) plus the chewing time (300 ms).
        QTest::newRow("fills the pet") << 95 << "satiety full -> full fx, clipMs=1000 mealMs=1300";
        QTest::newRow("already full") << 100 << "meal fx gain=20 stars=5 rich=0.14";
        QTest::newRow("hungry") << 10 << "meal fx gain=20 stars=5 rich=0.14";
    }

    void fullMealOrStars()
    {
        QFETCH(int, before);
        QFETCH(QString, line);
        unlimited();
        setSatiety(before);
        m_meals->feed(Bone, false);
        QVERIFY(logged(line));
        QCOMPARE(m_profile->logText().count(QStringLiteral("meal fx gain=")) + m_profile->logText().count(QStringLiteral("satiety full")), 1);
    }

    void topFoodThrowsStars_data()
    {
        QTest::addColumn<QString>("food");
        QTest::addColumn<bool>("coupon");
        QTest::addColumn<bool>("userThere");
        QTest::addColumn<QList<int>>("stars");
        QTest::newRow("a top food") << Moon << false << true << QList<int>{4};
        QTest::newRow("nobody to see them") << Moon << false << false << QList<int>();
        QTest::newRow("paid by a coupon") << Moon << true << true << QList<int>();
        QTest::newRow("a special food") << Steak << false << true << QList<int>{3};
        QTest::newRow("a lesser food") << QStringLiteral("senbei_pack") << false << true << QList<int>();
    }

    void topFoodThrowsStars()
    {
        QFETCH(QString, food);
        QFETCH(bool, coupon);
        QFETCH(bool, userThere);
        QFETCH(QList<int>, stars);
        if (coupon)
            config()->addFeedCoupons(1);
        else
            stock(food, 1);
        m_view->starsAllowed = userThere;
        m_meals->feed(food, false);
        QVERIFY(ate());
        if (stars.isEmpty()) {
            // Each of these foods is rich enough for a wiggle, which comes later than the stars would.
            QTRY_VERIFY(logged(QStringLiteral("happy wiggle skipped")));
            QVERIFY(m_view->stars.isEmpty());
        } else {
            QTRY_COMPARE(m_view->stars, stars);
        }
    }

    void richMealWiggles_data()
    {
        QTest::addColumn<QString>("food");
        QTest::addColumn<PetAction>("playingThen");
        QTest::addColumn<bool>("wiggles");
        QTest::addColumn<QString>("line");
        QTest::newRow("idle then") << Steak << PetAction::IdleBreath << true << "happy wiggle in 1500ms (moodGain=18)";
        QTest::newRow("busy then") << Steak << PetAction::InteractFeed << false << "happy wiggle skipped (pet busy)";
        QTest::newRow("a plain meal") << Bone << PetAction::IdleBreath << false << "";
    }

    void richMealWiggles()
    {
        QFETCH(QString, food);
        QFETCH(PetAction, playingThen);
        QFETCH(bool, wiggles);
        QFETCH(QString, line);
        unlimited();
        m_meals->feed(food, false);
        m_view->current = playingThen;
        const Test::FakePetView::Quote wiggle{QString::fromUtf8(Texts::PetHappyWiggle), 3500};
        if (line.isEmpty()) {
            QVERIFY(!logged(QStringLiteral("happy wiggle")));
            return;
        }
        QTRY_VERIFY(logged(line) && (wiggles ? m_view->quotes.contains(wiggle) : true));
        QCOMPARE(m_view->quotes.contains(wiggle), wiggles);
        QCOMPARE(m_view->played.last().first, wiggles ? PetAction::InteractClick : PetAction::InteractFeed);
    }

    void mealEndsTheLowSatietyRest()
    {
        unlimited();
        m_view->lowSatiety = true;
        m_meals->feed(Bone, false);
        QVERIFY(!m_view->lowSatiety);
    }

    void foodAtTheMouthAndTheChew_data()
    {
        QTest::addColumn<bool>("showsFood");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("chewMs");
        QTest::addColumn<QString>("popLine");
        QTest::addColumn<QString>("loopLine");
        QTest::newRow("food and a timed chew") << true << 0 << 1 << 3 << 300 << "foodpop durMs=1000 (variant 0)"
                                               << "feed eat_loop 1..3 for 300ms (variant 0)";
        QTest::newRow("no food, an untimed chew") << false << 1 << 1 << 2 << 0
                                                  << "foodpop skipped (variant 1 不要食物)"
                                                  << "feed eat_loop 1..2 (variant 1)";
        QTest::newRow("no chewing frames") << true << 0 << 2 << 2 << 300 << "foodpop durMs=1000 (variant 0)" << "";
    }

    void foodAtTheMouthAndTheChew()
    {
        QFETCH(bool, showsFood);
        QFETCH(int, variant);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, chewMs);
        QFETCH(QString, popLine);
        QFETCH(QString, loopLine);
        PetClip clip = eater();
        clip.showsFood = showsFood;
        clip.variant = variant;
        clip.eatLoopFirst = first;
        clip.eatLoopLast = last;
        clip.eatLoopMs = chewMs;
        m_view->clips.insert(PetAction::InteractFeed, clip);
        m_meals->showFoodPop(FoodCatalog::find(Bone));

        QVERIFY(logged(popLine));
        QCOMPARE(bool(m_meals->foodPop()), showsFood);
        if (loopLine.isEmpty()) {
            QVERIFY(!logged(QStringLiteral("feed eat_loop")));
            QVERIFY(m_view->loops.isEmpty());
            QCOMPARE(m_meals->eatLoopMs(), 0);
            return;
        }
        QVERIFY(logged(loopLine));
        QCOMPARE(m_view->loops.value(PetAction::InteractFeed), qMakePair(first, last));
        QCOMPARE(m_meals->eatLoopMs(), chewMs);
        if (chewMs > 0) {
            QTRY_VERIFY(logged(QStringLiteral("feed eat_loop time up -> release (getting up)")));
            QVERIFY(m_view->loops.isEmpty());
            QCOMPARE(m_meals->eatLoopMs(), 0);
        }
    }

    void foodGoneLetsTheChewGo()
    {
        m_meals->showFoodPop(FoodCatalog::find(Bone));
        QVERIFY(m_meals->foodPop());
        m_meals->foodPop()->close();
        QTRY_VERIFY(logged(QStringLiteral("foodpop gone -> feed loop released")));
        QVERIFY(m_view->loops.isEmpty());
    }

    void plantTakesFoodAsCare()
    {
        stock(QStringLiteral("fertilizer"), 1);
        m_view->plant = true;
        m_meals->feed(QStringLiteral("fertilizer"), false);
        m_meals->startFoodDrop(QStringLiteral("fertilizer"));
        QCOMPARE(m_view->tended, QStringList({QStringLiteral("fertilizer"), QStringLiteral("fertilizer")}));
        QVERIFY(!ate());
        QVERIFY(!m_meals->foodDrop());
        QCOMPARE(held(QStringLiteral("fertilizer")), 1);
    }

    void dropPutsTheFoodDown()
    {
        stock(Bone, 1);
        QSignalSpy dropped(m_meals.get(), &PetMeals::foodDropped);
        m_meals->startFoodDrop(Bone);
        QVERIFY(m_meals->foodDrop());
        QCOMPARE(held(Bone), 1);
        QVERIFY(logged(QStringLiteral("placing corgi_bone (base=62)")));
        QTest::mouseClick(m_meals->foodDrop(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.first().first().toString(), Bone);
        QTRY_VERIFY(!m_meals->foodDrop());
        QVERIFY(!ate());
    }

    void dropWithAnEmptyBagSaysSo()
    {
        m_meals->startFoodDrop(Bone);
        QVERIFY(!m_meals->foodDrop());
        QCOMPARE(m_view->cards, BagEmptyCard);
    }
};

MB_TEST_MAIN(PetMealsTest)
#include "PetMealsTest.moc"
