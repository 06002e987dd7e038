#include "animation/AnimationController.h"
#include "animation/PetRenderer.h"
#include "companion/NeedModel.h"
#include "companion/ToyCatalog.h"
#include "core/ConfigManager.h"
#include "effects/PaperPlaneOverlay.h"
#include "games/CatchGameWidget.h"
#include "pets/CharacterWidget.h"
#include "pets/PetMotion.h"
#include "pets/CompanionHub.h"
#include "pets/MainWindow.h"
#include "pets/PetsTexts.h"
#include "platform/DesktopPresence.h"
#include "tests/support/CharacterFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using Desktop::CharacterWidget;
using Desktop::CompanionHub;
using Desktop::PetAction;

namespace {
const QDate Today(2026, 3, 14);
const QByteArray Sprites = "\"idle_breath\": {\"row\": 0, \"count\": 2}, \"move_run_loop\": {\"row\": 1, \"count\": 2},"
                           "\"interact_play\": {\"row\": 2, \"count\": 2}, \"interact_click\": {\"row\": 3, \"count\": 2}";
const QByteArray Actions = "\"idle_breath\": {\"anim\": \"idle\", \"loop\": true}, \"move_run_loop\": {\"anim\": \"run\", "
                           "\"loop\": true}, \"interact_play\": {\"anim\": \"play\"}, \"interact_click\": {\"anim\": "
                           "\"click\"}";
const QByteArray Jump = ", \"move_run_jump\": {\"row\": 3, \"count\": 1}";
const QByteArray JumpAction = ", \"move_run_jump\": {\"anim\": \"jump\"}";
const QByteArray Happy = ", \"emotion_happy\": {\"row\": 3, \"count\": 2}";
const QByteArray HappyAction = ", \"emotion_happy\": {\"anim\": \"happy\"}";
const QByteArray Needs = ", \"needs\": [{\"id\": \"satiety\"}, {\"id\": \"energy\"}, {\"id\": \"mood\"}]";

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

ToyDef reusableToy(const QString& id)
{
    ToyDef toy;
    toy.id = id;
    toy.name = id;
    toy.energy = 8;
    toy.mood = 6;
    toy.available = true;
    return toy;
}
} // namespace

// The ball, the cat wand, the paper plane and toys from the bag, on the fake clock and pointer.
class CharacterWidgetToysTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<MainWindow> m_host;
    QTemporaryDir m_workDir;
    QString m_savedDir;

    CharacterWidget* pet(const QString& character = QStringLiteral("runner"))
    {
        m_host = std::make_unique<MainWindow>();
        CharacterWidget* w = CompanionHub::instance()->primaryWidget();
        w->loadPet(character);
        w->move(100, 300);
        w->show();
        w->playAction(PetAction::IdleBreath, 0);
        w->hideBubbles();
        return w;
    }

    // A cat-wand play ticked by hand: its own timer only checks the interval it runs at.
    CharacterWidget* wandPet(const QString& character = QStringLiteral("runner"))
    {
        CharacterWidget* w = pet(character);
        QCursor::setPos(600, 350);
        w->startCatWand();
        [&] {
            QVERIFY(w->catWandActive());
            QCOMPARE(w->m_catWandTimer->interval(), 80);
        }();
        w->m_catWandTimer->stop();
        return w;
    }

    static int need(CharacterWidget* w, const char* id) { return w->needModel()->value(QLatin1String(id), -1); }
    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    int count(const QString& text) const { return m_profile->logText().count(text); }
    bool logged(const QString& text) const { return count(text) > 0; }

private slots:
    void initTestCase()
    {
        m_savedDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
        const QString root = m_workDir.path();
        Test::writeCharacterFolder(root, QStringLiteral("runner"), Sprites + Jump, Actions + JumpAction, Needs);
        Test::writeCharacterFolder(root, QStringLiteral("nojump"), Sprites, Actions, Needs);
        Test::writeCharacterFolder(root, QStringLiteral("noball"), Sprites, Actions,
                                   Needs + ", \"capabilities\": {\"play_ball\": false}");
        Test::writeCharacterFolder(root, QStringLiteral("hush"), Sprites, Actions,
                                   Needs + ", \"capabilities\": {\"speak\": false}");
        Test::writeCharacterFolder(root, QStringLiteral("sitter"), Sprites, Actions,
                                   Needs + ", \"capabilities\": {\"move\": false}");
        Test::writeCharacterFolder(root, QStringLiteral("cheerful"), Sprites + Happy, Actions + HappyAction, Needs);
        Test::writeCharacterFolder(root, QStringLiteral("square"), Sprites, Actions, Needs,
                                   "\"width\": 60, \"height\": 60");
    }

    void cleanupTestCase() { QDir::setCurrent(m_savedDir); }

    void init() { m_profile = std::make_unique<Test::TestProfile>(); }

    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("paperPlaneOverlay"));
        Test::deleteTopLevels(QStringLiteral("fireworkOverlay"));
        m_host.reset();
        CompanionHub::resetInstance();
        ToyCatalog::resetForTests();
        m_profile.reset();
    }

    // ---- The ball

    void ballSpeaksAsAsked_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("userAsked");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<bool>("speaks");
        QTest::addColumn<QString>("log");
        QTest::newRow("ball off") << "noball" << true << false << false << "play_ball off, skip";
        QTest::newRow("asked, speech off") << "hush" << true << true << true << "selfplay ball";
        QTest::newRow("by itself, speech off") << "hush" << false << true << false << "speak off, skip play.ball";
        QTest::newRow("by itself") << "runner" << false << true << true << "selfplay ball";
    }

    void ballSpeaksAsAsked()
    {
        QFETCH(QString, character);
        QFETCH(bool, userAsked);
        QFETCH(bool, plays);
        QFETCH(bool, speaks);
        QFETCH(QString, log);
        Test::FakeRandom random;
        CharacterWidget* w = pet(character);
        w->startSelfPlayBall(userAsked);
        QVERIFY(logged(log));
        QCOMPARE(w->m_selfPlay, plays);
        QCOMPARE(w->animation()->currentAction() == PetAction::InteractPlay, plays);
        QCOMPARE(w->bubbleText(), speaks ? t(Texts::BallLines[0]) : QString());
    }

    // ---- The cat wand

    void wandEndsOnAStillPointerButNotOverAMenu()
    {
        Test::FakeClock clock;
        CharacterWidget* w = wandPet();
        QVERIFY(logged(QStringLiteral("start at cursor=(600,350)")));
        w->motion()->endRun(false);
        QMenu menu;
        menu.addAction(QStringLiteral("x"));
        menu.popup(QPoint(10, 10));
        QTRY_VERIFY(menu.isVisible());
        clock.advanceMs(7000);
        w->onCatWandTick();
        QVERIFY(w->catWandActive());
        menu.close();
        clock.advanceMs(5999);
        w->onCatWandTick();
        QVERIFY(w->catWandActive());
        clock.advanceMs(1);
        w->onCatWandTick();
        QVERIFY(!w->catWandActive());
        QVERIFY(logged(QStringLiteral("stop (cursor idle)")));
    }

    void wandEndsAfterThirtySeconds()
    {
        Test::FakeClock clock;
        CharacterWidget* w = wandPet();
        for (int step = 1; step <= 6 && w->catWandActive(); ++step) {
            clock.advanceMs(5000);
            QCursor::setPos(600 + 10 * step, 350);
            w->motion()->endRun(false);
            w->onCatWandTick();
            QCOMPARE(w->catWandActive(), step < 6);
        }
        QVERIFY(logged(QStringLiteral("stop (session over)")));
    }

    void wandEndsWhenHidden()
    {
        Test::FakeClock clock;
        CharacterWidget* w = wandPet();
        w->hideForHotkey();
        w->onCatWandTick();
        QVERIFY(logged(QStringLiteral("stop (hidden or away)")));
    }

    void wandChasesFarPointersOnly()
    {
        Test::FakeClock clock;
        CharacterWidget* w = wandPet();
        // The first tick chases: 600 - (100 + 40) = 460 is 260 px from the centre (200, 350).
        w->motion()->endRun(false);
        w->onCatWandTick();
        QVERIFY(w->m_catWandChasing);
        QCOMPARE(w->m_catWandChaseTarget, QPoint(460, 350));
        QVERIFY(w->motion()->isRunning());

        w->motion()->endRun(false);
        w->m_catWandChasing = false;
        QCursor::setPos(340, 360);
        clock.advanceMs(80);
        w->onCatWandTick();
        QVERIFY(!w->m_catWandChasing);
        QVERIFY(!w->motion()->isRunning());
    }

    void wandRetargetsAtMostEvery400Ms()
    {
        Test::FakeClock clock;
        CharacterWidget* w = wandPet();
        w->motion()->endRun(false);
        w->onCatWandTick();
        QCOMPARE(w->m_catWandChaseTarget, QPoint(460, 350));

        QCursor::setPos(600, 491); // 140 + 141 px from the chase target, Manhattan
        clock.advanceMs(80);
        w->onCatWandTick();
        QCOMPARE(count(QStringLiteral("retarget")), 1);
        QVERIFY(w->m_catWandChasing && w->motion()->isRunning());
        QCOMPARE(w->m_catWandChaseTarget, QPoint(460, 491));

        QCursor::setPos(600, 200);
        clock.advanceMs(399);
        w->onCatWandTick();
        QCOMPARE(count(QStringLiteral("retarget")), 1);
        clock.advanceMs(1);
        w->onCatWandTick();
        QCOMPARE(count(QStringLiteral("retarget")), 2);
        QCOMPARE(w->m_catWandChaseTarget, QPoint(460, 200));
    }

    void wandPouncesWithJumpArtOnly_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("pounces");
        QTest::newRow("jump art") << "runner" << true;
        QTest::newRow("no jump art") << "nojump" << false;
    }

    void wandPouncesWithJumpArtOnly()
    {
        QFETCH(QString, character);
        QFETCH(bool, pounces);
        Test::FakeClock clock;
        CharacterWidget* w = wandPet(character);
        w->motion()->endRun(false);
        w->onCatWandTick();
        QVERIFY(w->m_catWandChasing);
        // The chase arrives next to the pointer.
        w->motion()->endRun(true);
        w->move(w->m_catWandChaseTarget - QPoint(w->width() / 2, w->height() / 2));
        clock.advanceMs(80);
        w->onCatWandTick();
        QCOMPARE(logged(QStringLiteral("pounce")), pounces);
        QCOMPARE(w->animation()->currentAction() == PetAction::MoveRunJump, pounces);
        QVERIFY(!w->m_catWandChasing);
    }

    void wandRefusedWithoutMoving()
    {
        CharacterWidget* w = pet(QStringLiteral("sitter"));
        w->startCatWand();
        QVERIFY(!w->catWandActive());
        QVERIFY(logged(QStringLiteral("start refused (no-move or no-run-art)")));
    }

    // ---- The paper plane

    void planeLengthFollowsThePet_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("aim");
        QTest::newRow("200 x 100") << "runner" << "aim from 200,316 length 46";
        QTest::newRow("60 x 60") << "square" << "aim from 130,309 length 24";
    }

    void planeLengthFollowsThePet()
    {
        QFETCH(QString, character);
        QFETCH(QString, aim);
        CharacterWidget* w = pet(character);
        w->startPaperPlane();
        QVERIFY(logged(aim));
        QVERIFY(w->m_paperPlane);
        w->startPaperPlane();
        QVERIFY(logged(QStringLiteral("refused: one already in the air")));
        QCOMPARE(Test::visibleTopLevels(QStringLiteral("paperPlaneOverlay")).size(), 1);
    }

    void planeRefusedWhileHidden()
    {
        CharacterWidget* w = pet();
        w->hideForHotkey();
        w->startPaperPlane();
        QVERIFY(logged(QStringLiteral("refused: not on desktop")));
        QVERIFY(!w->m_paperPlane);
    }

    void planeLandingTurnsThePet()
    {
        CharacterWidget* w = pet();
        w->onPaperPlaneLanded(QPoint(50, 500));
        QVERIFY(w->renderer()->isMirrored());
        QVERIFY(logged(QStringLiteral("landed at 50,500 (facing left)")));
        // The landing effect stands on the 96 x 96 square whose bottom centre is the landing point.
        QVERIFY(logged(QStringLiteral("local paper_plane_landing foot=49,499")));
        w->onPaperPlaneLanded(QPoint(450, 500));
        QVERIFY(!w->renderer()->isMirrored());
        QVERIFY(logged(QStringLiteral("landed at 450,500 (facing right)")));
    }

    // ---- The food-catching game

    void catchGameCheersThePetAndChangesNothingElse()
    {
        Test::FakeClock clock;
        CharacterWidget* w = pet(QStringLiteral("cheerful"));
        const int points = config()->pointsBalance();
        const int satiety = need(w, "satiety");
        const int mood = need(w, "mood");
        w->startCatchGame();
        auto* game = w->findChild<Ui::CatchGameWidget*>();
        QVERIFY(game);
        QVERIFY(game->isRunning() && game->isVisible() && w->catchGameRunning());

        // A food about to land under the pointer.
        Platform::Presence::simSetPointerPos(game->mapToGlobal(QPoint(100, game->height() - 12)));
        game->probeDrop({QStringLiteral("apple"), 100, game->height() - 11.0, 200, 0});
        clock.advanceMs(50);
        game->onStepTick();
        QCOMPARE(game->caughtCount(), 1);
        QCOMPARE(w->animation()->currentAction(), PetAction::EmotionHappy);
        game->onRoundEnd();
        QVERIFY(!w->catchGameRunning());
        QCOMPARE(w->bubbleText(), t(Texts::CatchGameResult).arg(1));
        QCOMPARE(config()->pointsBalance(), points);
        QCOMPARE(need(w, "satiety"), satiety);
        QCOMPARE(need(w, "mood"), mood);

        // The next round plays in the same game.
        w->startCatchGame();
        QCOMPARE(w->findChildren<Ui::CatchGameWidget*>().size(), 1);
        QVERIFY(game->isRunning());
        game->stopGame();
    }

    void catchGameRefusedWhileHidden()
    {
        CharacterWidget* w = pet();
        w->hideForHotkey();
        w->startCatchGame();
        QVERIFY(!w->findChild<Ui::CatchGameWidget*>());
        QVERIFY(logged(QStringLiteral("refused: not on desktop")));
    }

    // ---- Toys from the bag

    void fireworkToyIsUsedUp()
    {
        CharacterWidget* w = pet();
        w->needModel()->change(QStringLiteral("mood"), 50 - need(w, "mood"));
        const QString key = Core::ConfigManager::toyInventoryKey();
        config()->addToInventory(key, QStringLiteral("confetti_cannon"), 1);
        w->useToy(QStringLiteral("confetti_cannon"));
        QCOMPARE(config()->inventoryCount(key, QStringLiteral("confetti_cannon")), 0);
        QVERIFY(!config()->inventoryItems(key).contains(QStringLiteral("confetti_cannon")));
        QCOMPARE(need(w, "mood"), 60);
        QCOMPARE(w->bubbleText(), t(Texts::ToyConfettiCannonLine));
        QVERIFY(logged(QStringLiteral("local confetti_cannon")));
        QCOMPARE(w->animation()->currentAction(), PetAction::InteractClick);

        config()->addToInventory(key, QStringLiteral("confetti_cannon"), 1);
        w->useToy(QStringLiteral("confetti_cannon"));
        QCOMPARE(config()->inventoryCount(key, QStringLiteral("confetti_cannon")), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!w->m_sceneBusy, 2000);
        w->useToy(QStringLiteral("confetti_cannon"));
        QCOMPARE(config()->inventoryCount(key, QStringLiteral("confetti_cannon")), 0);
    }

    void unavailableOrUnpaidToys()
    {
        CharacterWidget* w = pet();
        const int points = config()->interactionPointsToday();
        config()->addOwnedToy(QStringLiteral("rubber_ball"));
        w->useToy(QStringLiteral("rubber_ball"));
        w->useToy(QStringLiteral("no_such_toy"));
        QVERIFY(w->bubbleText().isEmpty());
        QVERIFY(!w->m_sceneBusy);

        w->useToy(QStringLiteral("golden_willow"));
        QCOMPARE(w->bubbleText(), t(Texts::MenuNoToys));
        QVERIFY(!w->m_sceneBusy);
        QCOMPARE(config()->interactionPointsToday(), points);
    }

    void reusableToyBonusFiveTimesADay()
    {
        Test::FakeClock clock(QDateTime(Today, QTime(10, 0)));
        ToyCatalog::setForTests({reusableToy(QStringLiteral("rubber_ball"))});
        config()->addOwnedToy(QStringLiteral("rubber_ball"));
        CharacterWidget* w = pet();
        w->needModel()->change(QStringLiteral("energy"), -100);
        for (int play = 1; play <= 5; ++play) {
            w->m_sceneBusy = false;
            w->useToy(QStringLiteral("rubber_ball"));
        }
        QCOMPARE(need(w, "energy"), 40);
        QCOMPARE(w->bubbleText(), t(Texts::ToyPlayedLine));
        QCOMPARE(w->animation()->currentAction(), PetAction::InteractPlay);

        const int mood = need(w, "mood");
        const int points = config()->interactionPointsToday();
        w->m_sceneBusy = false;
        w->useToy(QStringLiteral("rubber_ball"));
        QCOMPARE(w->bubbleText(), t(Texts::ToyBonusUsedUp));
        QCOMPARE(need(w, "energy"), 40);
        QCOMPARE(need(w, "mood"), mood);
        QCOMPARE(config()->interactionPointsToday(), points + 1);

        clock.setWall(QDateTime(Today.addDays(1), QTime(10, 0)));
        w->m_sceneBusy = false;
        w->useToy(QStringLiteral("rubber_ball"));
        QCOMPARE(need(w, "energy"), 48);
    }
};

MB_TEST_MAIN(CharacterWidgetToysTest)
#include "CharacterWidgetToysTest.moc"
