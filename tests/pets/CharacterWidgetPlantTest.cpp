#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "companion/FoodCatalog.h"
#include "companion/NeedModel.h"
#include "core/ConfigManager.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/NestWidget.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;

namespace {
const QString OneCactus = QStringLiteral("[Slots]\nMigrated=true\nList=0\nSlot_0\\Pet=cactus\nSlot_0\\X=300\nSlot_0\\Y=200\n");
const QByteArray SeedSprites = "\"idle_breath\": {\"row\": 0, \"count\": 5}, \"interact_feed\": {\"row\": 1, \"count\": 2}";
const QByteArray SeedActions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"interact_feed\": {\"anim\": \"feed\"}";
QByteArray growth(int hoursPerFrame)
{
    return ", \"growth\": {\"frames\": 5, \"hours_per_frame\": " + QByteArray::number(hoursPerFrame)
           + ", \"days_per_fertilize\": 0.5}";
}
} // namespace

// A plant grows by time and care on the fake clock; it is watered, fertilised and moved home.
class CharacterWidgetPlantTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* plant(const QString& extraIni = QString())
    {
        m_profile->writeIni(OneCactus + extraIni);
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->widgetForSlot(0);
        return w;
    }
    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    static void stock(const QString& food, int count) { config()->addToInventory(Core::feedInventoryKey(), food, count); }
    static int held(const QString& food) { return config()->inventoryCount(Core::feedInventoryKey(), food); }
    static void setNeed(CharacterWidget* w, const QString& id, int value)
    {
        Core::NeedModel* model = w->needModel();
        model->change(id, value - model->value(id, 0));
    }
    static const FoodItem& food(const char* id) { return *FoodCatalog::find(QLatin1String(id)); }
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
    }
    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_clock.reset();
        m_profile.reset();
    }

    // The minute check notices a new day's frame and reloads the character with it.
    void growthCheckReloadsOnANewFrame()
    {
        CharacterWidget* w = plant();
        QVERIFY(w->isPlant());
        QVERIFY(w->m_growthTimer && w->m_growthTimer->isActive());
        QCOMPARE(w->m_growthTimer->interval(), 60000);
        QCOMPARE(w->m_growthFrame, 0);
        w->checkGrowthFrame();
        QVERIFY(!logged(QStringLiteral("pet=cactus frame 0 -> ")));
        m_clock->advanceMs(25LL * 3600 * 1000);
        w->checkGrowthFrame();
        QVERIFY(logged(QStringLiteral("pet=cactus frame 0 -> 1")));
        QCOMPARE(w->m_growthFrame, 1);
        QVERIFY(w->m_growthTimer->isActive());
    }

    // Two fertilisings in 48 hours; the third waits, takes nothing and says for how long.
    void thirdFertilizingWaits()
    {
        CharacterWidget* w = plant();
        stock(QStringLiteral("fertilizer"), 100);
        w->feedPlant(food("fertilizer"));
        m_clock->advanceMs(3600 * 1000);
        w->feedPlant(food("fertilizer"));
        const int before = held(QStringLiteral("fertilizer"));
        w->feedPlant(food("fertilizer"));
        QCOMPARE(held(QStringLiteral("fertilizer")), before);
        const QString text = w->bubbleText();
        const QString pattern = QString::fromUtf8(Texts::PlantFertilizeWait);
        QVERIFY2(text.startsWith(pattern.section(QStringLiteral("%1"), 0, 0)), qPrintable(text));
        const int hours = text.mid(pattern.indexOf(QStringLiteral("%1"))).section(QLatin1Char(' '), 0, 0).toInt();
        QVERIFY2(hours >= 1 && hours <= 47, qPrintable(text));
        QCOMPARE(count(QStringLiteral("fertilize fertilizer: rolled")), 2);
    }

    // The roll asks for more pellets than there are: what there is is taken.
    void fertilizerTakesWhatIsLeft()
    {
        CharacterWidget* w = plant();
        stock(QStringLiteral("fertilizer"), 5);
        setNeed(w, QStringLiteral("nutrient"), 10);
        Test::FakeRandom random;
        random.queue({17});
        w->feedPlant(food("fertilizer"));
        QVERIFY(logged(QStringLiteral("fertilize fertilizer: rolled 17, used 5 pellet(s), 0 left")));
        QCOMPARE(w->needLevel(QStringLiteral("nutrient"), 0), 50);
        QVERIFY(w->m_sceneBusy);
        QVERIFY(logged(QStringLiteral("fertilize cactus bubble: ")
                       + QString::fromUtf8(Texts::PlantFertilized).arg(QStringLiteral("0.5"))));
        QVERIFY(logged(QStringLiteral("fertilize cactus at ")));
        w->feedPlant(food("fertilizer"));
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PetBagEmpty));
    }

    void watering()
    {
        CharacterWidget* w = plant();
        const int points = config()->pointsBalance();
        setNeed(w, QStringLiteral("water"), 30);
        w->waterPlant();
        QVERIFY(logged(QStringLiteral("water cactus: 30 -> 100 (points +1, full=no)")));
        QCOMPARE(w->needLevel(QStringLiteral("water"), 0), 100);
        QCOMPARE(config()->pointsBalance(), points + 2);
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PlantWatered));

        // Within the 1300 ms of the first: nothing at all.
        w->hideBubbles();
        w->waterPlant();
        QCOMPARE(count(QStringLiteral("water cactus:")), 1);
        QVERIFY(w->bubbleText().isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(!w->m_sceneBusy, 3000);
        w->waterPlant();
        QVERIFY(logged(QStringLiteral("water cactus: 100 -> 100 (points none, full=yes)")));
        QCOMPARE(config()->pointsBalance(), points + 2);
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PlantWaterFull));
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
        CharacterWidget* w = plant();
        w->loadPet(character);
        QVERIFY(w->isPlant());
        stock(QStringLiteral("nutrient_solution"), 1);
        w->feedPlant(food("nutrient_solution"));
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PlantNutrientGrew).arg(days));
        QVERIFY(logged(QStringLiteral("pet=%1 fertilize +%2 days frame 0 -> ").arg(character, days)));
        QCOMPARE(w->m_growthFrame, 0);
        QVERIFY(w->m_growthRevealTimer->isActive());
        QCOMPARE(w->m_growthRevealTimer->interval(), 1600);
        QTRY_VERIFY_WITH_TIMEOUT(w->m_growthFrame > 0, 5000);
        QVERIFY(logged(QStringLiteral("absorbed: reload frame -> ")));
        QCOMPARE(CompanionHub::instance()->growthBonusDays(character), days.toDouble());
    }

    // Enough care moves the plant into its next stage folder: it blooms and says so.
    void stageChangeBloomsAndSpeaks()
    {
        CharacterWidget* w = plant(QStringLiteral("Slot_0\\CareCount=3\n"));
        QCOMPARE(w->m_growthStage, 1);
        w->addPlantCare(1, 0.1, 0);
        QVERIFY(logged(QStringLiteral("slot=0 care=4 stage 1 -> 2")));
        QCOMPARE(w->m_growthStage, 2);
        QCOMPARE(w->animation()->currentAction(), w->config()->actionByName(QStringLiteral("bloom")));
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PlantStageUp));
        w->hideBubbles();
        w->addPlantCare(1, 0.1, 0);
        QVERIFY(w->bubbleText().isEmpty());
    }

    void movedInAndOut()
    {
        CharacterWidget* w = plant(QStringLiteral("[Skin]\nBackground=hillside_cottage_1\nOwned=hillside_cottage_1\n"));
        QVERIFY(w->nest());
        w->movePlantInside();
        QVERIFY(logged(QStringLiteral("plant: moved inside")));
        QVERIFY(w->atHome());
        QVERIFY(!w->isVisible());
        QVERIFY(CompanionHub::instance()->slotInHome(0));
        w->movePlantOutside();
        QVERIFY(logged(QStringLiteral("plant: moved outside")));
        QVERIFY(!w->atHome());
        QVERIFY(w->isVisible());
        QVERIFY(!CompanionHub::instance()->slotInHome(0));
    }
};

MB_TEST_MAIN(CharacterWidgetPlantTest)
#include "CharacterWidgetPlantTest.moc"
