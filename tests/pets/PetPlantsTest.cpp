#include "animation/PetConfig.h"
#include "companion/FoodCatalog.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "pets/PetPlants.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHousehold.h"
#include "tests/support/FakePetView.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using Desktop::PetAction;
using Desktop::PetConfig;
using Desktop::PetPlants;
using Desktop::PetView;
using Card = Test::FakePetView::Card;
using Cards = Test::FakePetView::Cards;

namespace {
const QByteArray SeedSprites = "\"idle_breath\": {\"row\": 0, \"count\": 5}, \"interact_feed\": {\"row\": 1, \"count\": 2}";
const QByteArray SeedActions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"interact_feed\": {\"anim\": \"feed\"}";
QByteArray growth(int hoursPerFrame)
{
    return ", \"growth\": {\"frames\": 5, \"hours_per_frame\": " + QByteArray::number(hoursPerFrame)
           + ", \"days_per_fertilize\": 0.5}";
}
// A coarse timer may fire up to 5% late; a loaded machine may take a while to look.
bool near(int leftMs, int intervalMs)
{
    return leftMs > intervalMs / 2 && leftMs <= intervalMs + intervalMs / 20;
}
} // namespace

// A plant's growth by time and care, watering and fertilising, on a fake window and the fake clock.
class PetPlantsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_workDir;
    QString m_savedDir;
    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<Test::FakeHousehold> m_household;
    std::unique_ptr<PetPlants> m_plants;
    std::unique_ptr<PetConfig> m_config;
    QString m_character;

    // The character loaded as the window loads it; a reload of the window loads it again.
    void load(const QString& character)
    {
        m_character = character;
        m_view->onReload = [this] { reload(); };
        reload();
        m_plants->armGrowthTimer();
    }
    void reload()
    {
        m_config.reset(PetConfig::load(m_character, nullptr));
        m_view->config = m_config.get();
        if (m_config)
            m_plants->loadGrowth(*m_config);
    }
    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    static void stock(const QString& food, int count) { config()->addToInventory(Core::Keys::feedInventory, food, count); }
    static int held(const QString& food) { return config()->inventoryCount(Core::Keys::feedInventory, food); }
    static const FoodItem& food(const char* id) { return *FoodCatalog::find(QLatin1String(id)); }
    QString lastCard() const { return m_view->cards.isEmpty() ? QString() : m_view->cards.last().text; }
    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    int count(const QString& text) const { return m_profile->logText().count(text); }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        for (int hours : {24, 48, 96}) {
            Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("seed%1").arg(hours), SeedSprites, SeedActions,
                                       growth(hours), "\"width\": 200, \"height\": 100", 40, ", \"kind\": \"plant\"");
        }
    }
    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>();
        m_view = std::make_unique<Test::FakePetView>();
        m_household = std::make_unique<Test::FakeHousehold>();
        m_plants = std::make_unique<PetPlants>(*m_view, *m_household, nullptr);
    }
    void cleanup()
    {
        m_plants.reset();
        m_household.reset();
        m_view.reset();
        m_config.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void growthCheck_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("frame");
        QTest::newRow("the same day") << 0 << 0;
        QTest::newRow("a day later") << 25 << 1;
        QTest::newRow("three days later") << 73 << 3;
    }

    // The minute check reloads the character once its age reaches another frame, and goes on.
    void growthCheck()
    {
        QFETCH(int, hours);
        QFETCH(int, frame);
        load(QStringLiteral("cactus"));
        QVERIFY(m_plants->hasGrowthFrame());
        QCOMPARE(m_plants->growthFrame(), 0);
        QVERIFY2(near(m_plants->growthCheckLeftMs(), 60000), qPrintable(QString::number(m_plants->growthCheckLeftMs())));
        m_clock->advanceMs(hours * 3600LL * 1000);
        m_plants->checkGrowthFrame();
        QCOMPARE(m_view->reloads, frame > 0 ? 1 : 0);
        QCOMPARE(logged(QStringLiteral("pet=cactus frame 0 -> %1").arg(frame)), frame > 0);
        QCOMPARE(m_plants->growthFrame(), frame);
        QVERIFY(m_plants->growthCheckLeftMs() > 0);
    }

    // A character without growth frames runs no minute check.
    void noGrowthNoCheck()
    {
        load(QStringLiteral("missing"));
        QVERIFY(!m_view->config);
        QVERIFY(!m_plants->hasGrowthFrame());
        QCOMPARE(m_plants->growthCheckLeftMs(), -1);
    }

    // Past the household's quota the fertilising waits, takes nothing and says for how long.
    void fertilizingPastTheQuotaWaits()
    {
        load(QStringLiteral("cactus"));
        stock(QStringLiteral("fertilizer"), 100);
        m_plants->feedPlant(food("fertilizer"));
        m_clock->advanceMs(3600 * 1000);
        m_plants->feedPlant(food("fertilizer"));
        const int before = held(QStringLiteral("fertilizer"));
        m_plants->feedPlant(food("fertilizer"));
        QCOMPARE(held(QStringLiteral("fertilizer")), before);
        QCOMPARE(m_view->cards.last().positive, false);
        QCOMPARE(m_view->cards.last().style, PetView::DarkCard);
        QCOMPARE(lastCard(), QString::fromUtf8(Texts::PlantFertilizeWait).arg(m_household->fertilizeWaitHours));
        QCOMPARE(count(QStringLiteral("fertilize fertilizer: rolled")), 2);
        QCOMPARE(m_household->fertilized, (QStringList{QStringLiteral("cactus"), QStringLiteral("cactus")}));
    }

    void fertilizer_data()
    {
        QTest::addColumn<int>("stocked");
        QTest::addColumn<int>("water");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("points");
        QTest::newRow("takes what is left") << 5 << 80 << QStringLiteral("rolled 17, used 5 pellet(s), 0 left") << 0;
        QTest::newRow("enough, a thirsty plant") << 30 << 30 << QStringLiteral("rolled 17, used 17 pellet(s), 13 left") << 2;
    }

    // The roll asks for 10 to 20 pellets and takes what there is of them; the plant gains nutrient,
    // eats for a moment, and a thirsty one earns care points.
    void fertilizer()
    {
        QFETCH(int, stocked);
        QFETCH(int, water);
        QFETCH(QString, line);
        QFETCH(int, points);
        load(QStringLiteral("cactus"));
        stock(QStringLiteral("fertilizer"), stocked);
        m_view->levels = {{QStringLiteral("nutrient"), 10}, {QStringLiteral("water"), water}};
        const int balance = config()->pointsBalance();
        Test::FakeRandom random;
        random.queue({17});
        m_plants->feedPlant(food("fertilizer"));
        QVERIFY(logged(QStringLiteral("fertilize fertilizer: ") + line));
        QCOMPARE(m_view->levels.value(QStringLiteral("nutrient")), 50);
        QCOMPARE(config()->pointsBalance(), balance + points);
        QVERIFY(m_view->busy);
        QCOMPARE(m_view->played.last().first, PetAction::InteractFeed);
        QCOMPARE(m_view->cards.last(), (Card{QString::fromUtf8(Texts::PlantFertilized).arg(QStringLiteral("0.5")), true, PetView::DarkCard}));
        QVERIFY(logged(QStringLiteral("fertilize cactus bubble: ") + lastCard()));
        QCOMPARE(m_household->fertilized, QStringList{QStringLiteral("cactus")});
    }

    // With the bag empty nothing is fed and the pet says so.
    void emptyBag()
    {
        load(QStringLiteral("cactus"));
        m_plants->feedPlant(food("fertilizer"));
        QCOMPARE(m_view->cards, (Cards{{QString::fromUtf8(Texts::PetBagEmpty), false, PetView::DarkCard}}));
        QVERIFY(!m_view->busy);
        QVERIFY(m_household->fertilized.isEmpty());
    }

    void watering_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("positive");
        QTest::newRow("thirsty") << 30 << QStringLiteral("30 -> 100 (points +1, full=no)") << 2 << true;
        QTest::newRow("not thirsty") << 50 << QStringLiteral("50 -> 100 (points none, full=no)") << 0 << true;
        QTest::newRow("full") << 100 << QStringLiteral("100 -> 100 (points none, full=yes)") << 0 << false;
    }

    // Watering fills the water up; a thirsty plant earns care points, a full one says it has enough.
    void watering()
    {
        QFETCH(int, before);
        QFETCH(QString, line);
        QFETCH(int, points);
        QFETCH(bool, positive);
        load(QStringLiteral("seed24"));
        const int balance = config()->pointsBalance();
        m_view->levels.insert(QStringLiteral("water"), before);
        m_plants->waterPlant();
        QVERIFY(logged(QStringLiteral("water seed24: ") + line));
        QCOMPARE(m_view->levels.value(QStringLiteral("water")), 100);
        QCOMPARE(config()->pointsBalance(), balance + points);
        const char* text = positive ? Texts::PlantWatered : Texts::PlantWaterFull;
        QCOMPARE(m_view->cards, (Cards{{QString::fromUtf8(text), positive, PetView::DarkCard}}));
    }

    // While the care plays, watering again does nothing; after it the plant takes water again.
    void careHoldsTheScene()
    {
        load(QStringLiteral("seed24"));
        m_plants->waterPlant();
        QVERIFY(m_view->busy);
        QCOMPARE(m_view->played.last().first, PetAction::InteractFeed);
        m_plants->waterPlant();
        QCOMPARE(count(QStringLiteral("water seed24:")), 1);
        QCOMPARE(m_view->cards.size(), 1);
        QCOMPARE(m_view->heldSceneMs, 1300);
        // The window lets the scene go once that time is over.
        m_view->busy = false;
        m_plants->waterPlant();
        QCOMPARE(count(QStringLiteral("water seed24:")), 2);
    }

    // Only a plant is watered.
    void wateringNeedsAPlant()
    {
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("pup"), SeedSprites, SeedActions);
        load(QStringLiteral("pup"));
        QVERIFY(m_view->config);
        m_plants->waterPlant();
        QVERIFY(m_view->cards.isEmpty());
        QVERIFY(!m_view->busy);
    }

    void nutrientDays_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("days");
        QTest::newRow("24 h a frame") << QStringLiteral("seed24") << QStringLiteral("3");
        QTest::newRow("48 h a frame") << QStringLiteral("seed48") << QStringLiteral("3");
        QTest::newRow("96 h a frame") << QStringLiteral("seed96") << QStringLiteral("4");
    }

    // Nutrient solution adds at least three days, or one frame's time when that is longer; the
    // new frame shows after the eating clip.
    void nutrientDays()
    {
        QFETCH(QString, character);
        QFETCH(QString, days);
        load(character);
        stock(QStringLiteral("nutrient_solution"), 1);
        m_plants->feedPlant(food("nutrient_solution"));
        QCOMPARE(lastCard(), QString::fromUtf8(Texts::PlantNutrientGrew).arg(days));
        QVERIFY(logged(QStringLiteral("pet=%1 fertilize +%2 days frame 0 -> ").arg(character, days)));
        QCOMPARE(m_plants->growthFrame(), 0);
        QVERIFY2(near(m_plants->revealLeftMs(), 1600), qPrintable(QString::number(m_plants->revealLeftMs())));
        QTRY_VERIFY(m_plants->growthFrame() > 0);
        QVERIFY(logged(QStringLiteral("absorbed: reload frame -> ")));
        QCOMPARE(m_household->growthBonusDays(character), days.toDouble());
    }

    // Enough care moves the plant into its next stage folder: it blooms and says so.
    void stageChangeBloomsAndSpeaks()
    {
        m_household->careCounts.insert(0, 3);
        load(QStringLiteral("cactus"));
        QCOMPARE(m_plants->growthStage(), 1);
        m_plants->addPlantCare(1, 0.1, 0);
        QVERIFY(logged(QStringLiteral("slot=0 care=4 stage 1 -> 2")));
        QCOMPARE(m_plants->growthStage(), 2);
        QCOMPARE(m_view->played.last().first, m_config->actionByName(QStringLiteral("bloom")));
        QCOMPARE(m_view->quotes, (QList<Test::FakePetView::Quote>{{QString::fromUtf8(Texts::PlantStageUp), 5000}}));
        QCOMPARE(m_household->casts, (QList<QPair<QString, bool>>{{QStringLiteral("stage.up"), true}}));
        m_plants->addPlantCare(1, 0.1, 0);
        QCOMPARE(m_view->quotes.size(), 1);
    }

    void careNeedsASlotAndCount_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("count");
        QTest::newRow("no slot") << -1 << 1;
        QTest::newRow("no care") << 0 << 0;
    }

    // Care counts only for a slot's companion and only when there is some.
    void careNeedsASlotAndCount()
    {
        QFETCH(int, slot);
        QFETCH(int, count);
        m_household->careCounts.insert(0, 3);
        load(QStringLiteral("cactus"));
        m_view->slot = slot;
        QCOMPARE(m_plants->addPlantCare(count, 0.1, 0), -1);
        QCOMPARE(m_plants->growthStage(), 1);
        QVERIFY(m_household->careAdded.isEmpty());
    }
};

MB_TEST_MAIN(PetPlantsTest)
#include "PetPlantsTest.moc"
