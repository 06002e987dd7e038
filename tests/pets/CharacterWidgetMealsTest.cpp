#include "animation/AnimationController.h"
#include "animation/PetRenderer.h"
#include "companion/FeedLogManager.h"
#include "companion/FoodCatalog.h"
#include "companion/NeedModel.h"
#include "core/ConfigManager.h"
#include "effects/FoodDropOverlay.h"
#include "pets/CharacterWidget.h"
#include "pets/PetMotion.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetMeals.h"
#include "pets/PetGroundFood.h"
#include "pets/PetSprites.h"
#include "pets/PetsTexts.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PetWindowPeer.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;
using Peer = Test::PetWindowPeer;

namespace {
// Eats in one 1000 ms clip (5 frames at 5 fps) that chews frames 1..3 for 300 ms.
const QByteArray EaterSprites =
    "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"move_run_loop\": {\"row\": 1, \"count\": 2},"
    "\"interact_feed\": {\"row\": 2, \"count\": 5, \"fps\": 5, \"eat_loop\": [1, 3], \"eat_loop_ms\": 300},"
    "\"interact_click\": {\"row\": 0, \"count\": 2}, \"sleep_start\": {\"row\": 3, \"count\": 2}";
const QByteArray EaterActions =
    "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"move_run_loop\": {\"anim\": \"run\", \"loop\": true},"
    "\"interact_feed\": {\"anim\": \"feed\"}, \"interact_click\": {\"anim\": \"click\"},"
    "\"sleep_start\": {\"anim\": \"sleep\"}";
// Its second eating variant shows no food and chews frames 1..2 without a time.
const QByteArray PickySprites =
    "\"idle_breath\": {\"row\": 0, \"count\": 2},"
    "\"interact_feed\": {\"row\": 2, \"count\": 5, \"fps\": 5, \"variants\": ["
    "{\"row\": 3, \"count\": 4, \"food_pop\": false, \"eat_loop\": [1, 2]}]}";
const QByteArray PickyActions =
    "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"interact_feed\": {\"anim\": \"feed\"}";
const QString Bone = QStringLiteral("corgi_bone");     // plain: satiety 20, mood 5
} // namespace

// Meals and food put down on the desktop on the real window: the eating clip its sprites play, the
// scene a meal holds, the overlay, and the run to the food.
class CharacterWidgetMealsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* pet(const QString& character = QStringLiteral("eater"))
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(character);
        w->move(QPoint(100, 200));
        w->playAction(PetAction::IdleBreath, 0);
        return w;
    }

    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    static void stock(const QString& food, int count) { config()->addToInventory(Core::Keys::feedInventory, food, count); }
    static int held(const QString& food) { return config()->inventoryCount(Core::Keys::feedInventory, food); }
    static void setSatiety(CharacterWidget* w, int value)
    {
        Core::NeedModel* model = w->needModel();
        model->change(QStringLiteral("satiety"), value - model->value(QStringLiteral("satiety"), 0));
    }
    static QPoint centreOf(const CharacterWidget* w) { return w->pos() + QPoint(w->width() / 2, w->height() / 2); }
    // The ground point whose eating point is the window's centre moved by `offset`.
    static QPoint foodPointFor(const CharacterWidget* w, const QPoint& offset)
    {
        const QPoint eat = centreOf(w) + offset;
        return QPoint(eat.x() - int(w->width() * 0.14), eat.y() - w->height() / 2 + int(w->height() * w->footLineRatio()));
    }

    bool logged(const QString& text) const { return m_profile->logText().contains(text); }
    int count(const QString& text) const { return m_profile->logText().count(text); }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("eater"), EaterSprites, EaterActions);
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("picky"), PickySprites, PickyActions);
        Test::writeCharacterFolder(m_workDir.path(), QStringLiteral("sprout"), EaterSprites, EaterActions,
                                   QByteArray(), "\"width\": 200, \"height\": 100", 40, ", \"kind\": \"plant\"");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        m_host.reset();
        CompanionHub::resetInstance();
        m_profile.reset();
    }

    void mealTakesOneFromTheBag()
    {
        stock(Bone, 2);
        CharacterWidget* w = pet();
        setSatiety(w, 10);
        const int points = config()->pointsBalance();
        w->meals().feed(Bone, false);
        QCOMPARE(held(Bone), 1);
        QVERIFY(config()->stored(Core::Keys::feedInventory).toStringList().contains(Bone + QStringLiteral("=1")));
        const QList<FeedLogEntry> log = Core::FeedLogManager::instance()->recent(1);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().foodId, Bone);
        QCOMPARE(log.first().source, QStringLiteral("feed"));
        QCOMPARE(config()->feedCount(Bone), 1);
        QCOMPARE(config()->pointsBalance(), points + 2);
        QCOMPARE(w->needLevel(QStringLiteral("satiety"), 0), 30);
        QVERIFY(logged(QStringLiteral("meal fx gain=20 stars=5 rich=0.14")));
        QVERIFY(!logged(QStringLiteral("happy wiggle")));
        QCOMPARE(w->animation()->currentAction(), PetAction::InteractFeed);
        QVERIFY(logged(QStringLiteral("foodpop durMs=1000 (variant 0)")));
        QVERIFY(logged(QStringLiteral("feed eat_loop 1..3 for 300ms (variant 0)")));
        QVERIFY(Peer::meals(w)->foodPop());
        QTRY_VERIFY(logged(QStringLiteral("feed eat_loop time up -> release (getting up)")));
        QCOMPARE(Peer::meals(w)->eatLoopMs(), 0);
    }

    void busyMealAndUnknownFoodChangeNothing()
    {
        stock(Bone, 3);
        CharacterWidget* w = pet();
        setSatiety(w, 10);
        w->meals().feed(Bone, false);
        w->meals().feed(Bone, false);
        w->meals().feed(QStringLiteral("no_such_food"), false);
        QCOMPARE(held(Bone), 2);
        QCOMPARE(Core::FeedLogManager::instance()->recent(10).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!Peer::sceneBusy(w), 3000);
        w->meals().feed(Bone, false);
        QCOMPARE(held(Bone), 1);
    }

    void variantWithoutFoodStillChews()
    {
        config()->setStored(Core::Keys::unlimitedFeed, 1);
        CharacterWidget* w = pet(QStringLiteral("picky"));
        w->meals().feed(QStringLiteral("moon_can"), false);   // asks for a variant without the food
        QVERIFY(logged(QStringLiteral("foodpop skipped (variant 1 不要食物)")));
        QVERIFY(logged(QStringLiteral("feed eat_loop 1..2 (variant 1)")));
        QVERIFY(!Peer::meals(w)->foodPop());
        QCOMPARE(Peer::meals(w)->eatLoopMs(), 0);
        QCOMPARE(Peer::sprites(w)->clipDurationMs(PetAction::InteractFeed), 800);   // 4 frames at the record's 5 fps
    }

    // ---- Food on the desktop

    void dropOpensTheOverlayWithoutTaking()
    {
        stock(Bone, 1);
        CharacterWidget* w = pet();
        w->meals().startFoodDrop(Bone);
        QVERIFY(Peer::meals(w)->foodDrop());
        QCOMPARE(held(Bone), 1);
        QVERIFY(logged(QStringLiteral("placing corgi_bone (base=31)")));
        Peer::setSceneBusy(w, true);
        QTest::mouseClick(Peer::meals(w)->foodDrop(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        QVERIFY(logged(QStringLiteral("corgi_bone placed at (")));
        QVERIFY(logged(QStringLiteral("placed, pet busy -> retry later")));
        QVERIFY(Peer::groundFood(w)->hasFood());
        QCOMPARE(w->busyReason(false), "groundfood");
        QTRY_VERIFY(!Peer::meals(w)->foodDrop());
    }

    void emptyBagOrPlantOpenNoOverlay()
    {
        CharacterWidget* w = pet();
        w->meals().startFoodDrop(Bone);
        QVERIFY(!Peer::meals(w)->foodDrop());
        QCOMPARE(w->bubbleText(), QString::fromUtf8(Texts::PetBagEmpty));

        stock(QStringLiteral("fertilizer"), 3);
        w->loadPet(QStringLiteral("sprout"));
        QVERIFY(w->isPlant());
        w->meals().startFoodDrop(QStringLiteral("fertilizer"));
        QVERIFY(!Peer::meals(w)->foodDrop());
        QVERIFY(logged(QStringLiteral("fertilize fertilizer: rolled")));
    }

    void nearFoodIsEatenAtOnce()
    {
        Test::FakeClock clock;
        stock(Bone, 1);
        CharacterWidget* w = pet();
        Peer::groundFood(w)->place(Bone, foodPointFor(w, QPoint(60, 0)));
        QVERIFY(logged(QStringLiteral("removed corgi_bone (eating)")));
        QVERIFY(logged(QStringLiteral("arrived, eat corgi_bone")));
        QVERIFY(!w->motion().isRunning());
        QVERIFY(!Peer::groundFood(w)->hasFood());
        QCOMPARE(held(Bone), 0);
        QCOMPARE(w->animation()->currentAction(), PetAction::InteractFeed);
        QCOMPARE(Peer::sprites(w)->currentVariant(PetAction::InteractFeed), 0);
    }

    void runToFarFood()
    {
        Test::FakeClock clock;
        stock(Bone, 2);
        CharacterWidget* w = pet();
        const QPoint spot = foodPointFor(w, QPoint(300, 0));
        Peer::groundFood(w)->place(Bone, spot);
        const QPoint target = Peer::groundFood(w)->eatPoint();
        QVERIFY(logged(QStringLiteral("corgi_bone -> run to (%1,%2) dist=300").arg(target.x()).arg(target.y())));
        QVERIFY(w->motion().isRunning());
        QCOMPARE(w->busyReason(false), "groundfood");
        Peer::motion(w)->endRun(false);
        QVERIFY(logged(QStringLiteral("leg ended short, will retry")));
        QVERIFY(Peer::groundFood(w)->hasFood());

        clock.advanceMs(20000);
        Peer::groundFood(w)->tick();
        QVERIFY(w->motion().isRunning());
        Peer::motion(w)->runTick();
        for (int t = 0; t < 5000 && w->motion().isRunning(); t += 16) {
            clock.advanceMs(16);
            Peer::motion(w)->runTick();
        }
        QVERIFY(logged(QStringLiteral("arrived, eat corgi_bone")));
        QCOMPARE(Peer::sprites(w)->currentVariant(PetAction::InteractFeed), 0);
        QCOMPARE(held(Bone), 1);
    }

    void closingThePetTakesItsFoodAway()
    {
        CharacterWidget* w = pet();
        Peer::setSceneBusy(w, true);
        Peer::groundFood(w)->place(Bone, QPoint(700, 500));
        QPointer<QWidget> lying = Peer::groundFood(w)->picture();
        QVERIFY(lying);
        m_host.reset();
        CompanionHub::resetInstance();
        QTRY_VERIFY(!lying);
    }
};

MB_TEST_MAIN(CharacterWidgetMealsTest)
#include "CharacterWidgetMealsTest.moc"
