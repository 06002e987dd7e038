#include "app/ProgramOpeners.h"
#include "companion/NeedModel.h"
#include "companion/NeedSpec.h"
#include "companion/ToyCatalog.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "games/CatchGameWidget.h"
#include "pets/PetMotion.h"
#include "pets/PetToys.h"
#include "pets/PetsTexts.h"
#include "platform/DesktopPresence.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakePetView.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/TestProfile.h"
#include "tests/support/TopLevelWindows.h"

#include <QCursor>
#include <QMenu>
#include <QSignalSpy>

#include <memory>

using Desktop::PetAction;
using Desktop::PetMotion;
using Desktop::PetToys;
using Desktop::PetView;
using Card = Test::FakePetView::Card;
using Cards = Test::FakePetView::Cards;

namespace {
const QDate Today(2026, 3, 14);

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

// The ball, the cat wand, the paper plane, the catching game and the toys from the bag on a fake
// window 200 x 100 at (100, 300), on the fake clock and pointer.
class PetToysTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<Test::FakePetView> m_view;
    std::unique_ptr<Core::NeedModel> m_needs;
    std::unique_ptr<PetMotion> m_motion;
    std::unique_ptr<PetToys> m_toys;

    int count(const QString& text) const { return m_profile->logText().count(text); }
    bool logged(const QString& text) const { return count(text) > 0; }
    int need(const char* id) const { return m_needs->value(QLatin1String(id), -1); }
    static Core::ConfigManager* config() { return Core::ConfigManager::instance(); }
    PetAction lastPlayed() const { return m_view->played.isEmpty() ? PetAction::None : m_view->played.last().first; }

    // A wand out at (600, 350), stepped by hand: its own timer steps at the same fake time.
    void startWand()
    {
        QCursor::setPos(600, 350);
        m_toys->startCatWand();
        QVERIFY(m_toys->catWandActive());
        // The 80 ms step is a coarse timer, which may fall up to 5% late.
        const int left = m_toys->catWandTickLeftMs();
        QVERIFY2(left > 0 && left <= 84, qPrintable(QString::number(left)));
    }

private slots:
    void initTestCase() { installWindowOpeners(); }
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(QDateTime(Today, QTime(10, 0)));
        m_view = std::make_unique<Test::FakePetView>();
        m_view->window.setGeometry(100, 300, 200, 100);
        m_view->art = {PetAction::MoveRunLoop, PetAction::MoveRunJump};
        m_needs = std::make_unique<Core::NeedModel>(0, nullptr);
        m_needs->configure(defaultNeedSpecs(), {});
        m_view->model = m_needs.get();
        m_motion = std::make_unique<PetMotion>(*m_view, false, nullptr);
        m_toys = std::make_unique<PetToys>(*m_view, *m_motion, nullptr);
    }

    void cleanup()
    {
        Test::deleteTopLevels(QStringLiteral("paperPlaneOverlay"));
        Test::deleteTopLevels(QStringLiteral("fireworkOverlay"));
        m_toys.reset();
        m_motion.reset();
        m_view.reset();
        m_needs.reset();
        m_clock.reset();
        ToyCatalog::resetForTests();
        m_profile.reset();
    }

    // ---- The ball

    void theBallPlaysAndSpeaksAsAllowed_data()
    {
        QTest::addColumn<bool>("ball");
        QTest::addColumn<bool>("userAsked");
        QTest::addColumn<bool>("speech");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<bool>("speaks");
        QTest::newRow("ball off") << false << true << true << false << false;
        QTest::newRow("asked, speech off") << true << true << false << true << true;
        QTest::newRow("by itself, speech off") << true << false << false << true << false;
        QTest::newRow("by itself") << true << false << true << true << true;
    }
    void theBallPlaysAndSpeaksAsAllowed()
    {
        QFETCH(bool, ball);
        QFETCH(bool, userAsked);
        QFETCH(bool, speech);
        QFETCH(bool, plays);
        QFETCH(bool, speaks);
        Test::FakeRandom random;
        m_view->ball = ball;
        m_view->quiet = !speech;
        m_toys->startSelfPlayBall(userAsked);
        QVERIFY(logged(plays ? QStringLiteral("selfplay ball") : QStringLiteral("play_ball off, skip")));
        QCOMPARE(m_toys->selfPlaying(), plays);
        QCOMPARE(lastPlayed() == PetAction::InteractPlay, plays);
        QCOMPARE(m_view->casts.contains(QStringLiteral("play.ball")), plays && !userAsked);
        using Quotes = QList<Test::FakePetView::Quote>;
        const Quotes said{{t(Texts::BallLines[0]), 3000}};
        QCOMPARE(m_view->quotes, speaks ? said : Quotes());
        m_toys->selfPlayEnded();
        QVERIFY(!m_toys->selfPlaying());
    }

    // ---- The cat wand

    void theWandEndsOnAStillPointerButNotOverAMenu()
    {
        QSignalSpy settled(m_toys.get(), &PetToys::settled);
        startWand();
        QVERIFY(logged(QStringLiteral("start at cursor=(600,350)")));
        QCOMPARE(m_view->wakes, 1);
        QMenu menu;
        menu.addAction(QStringLiteral("x"));
        menu.popup(QPoint(10, 10));
        QTRY_VERIFY(menu.isVisible());
        m_clock->advanceMs(7000);
        m_toys->onCatWandTick();
        QVERIFY(m_toys->catWandActive());
        menu.close();
        m_motion->endRun(false);
        m_clock->advanceMs(5999);
        m_toys->onCatWandTick();
        QVERIFY(m_toys->catWandActive());
        m_motion->endRun(false);
        m_clock->advanceMs(1);
        m_toys->onCatWandTick();
        QVERIFY(!m_toys->catWandActive());
        QVERIFY(logged(QStringLiteral("stop (cursor idle)")));
        QCOMPARE(settled.count(), 1);
        // No timer runs once the wand is put away.
        QCOMPARE(m_toys->catWandTickLeftMs(), -1);
    }

    void theWandEndsAfterThirtySeconds()
    {
        startWand();
        for (int step = 1; step <= 6 && m_toys->catWandActive(); ++step) {
            m_clock->advanceMs(5000);
            QCursor::setPos(600 + 10 * step, 350);
            m_motion->endRun(false);
            m_toys->onCatWandTick();
            QCOMPARE(m_toys->catWandActive(), step < 6);
        }
        QVERIFY(logged(QStringLiteral("stop (session over)")));
    }

    void theWandEndsOutOfSight_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("exploring");
        QTest::newRow("hidden") << true << false;
        QTest::newRow("on an explore trip") << false << true;
    }
    void theWandEndsOutOfSight()
    {
        QFETCH(bool, hidden);
        QFETCH(bool, exploring);
        startWand();
        m_view->sight = !hidden;
        m_view->away = exploring;
        m_toys->onCatWandTick();
        QVERIFY(!m_toys->catWandActive());
        QVERIFY(logged(QStringLiteral("stop (hidden or away)")));
    }

    void theWandStopsOnceAndOnlyWhenOut()
    {
        QSignalSpy settled(m_toys.get(), &PetToys::settled);
        m_toys->stopCatWand("clicked");
        QCOMPARE(settled.count(), 0);
        startWand();
        m_toys->stopCatWand("menu");
        m_toys->stopCatWand("clicked");
        QCOMPARE(settled.count(), 1);
        QCOMPARE(count(QStringLiteral("stop (")), 1);
        QVERIFY(logged(QStringLiteral("stop (menu)")));
    }

    void theWandChasesFarPointersOnly()
    {
        startWand();
        // The first tick chases: 600 - (100 + 40) = 460 is 260 px from the centre (199, 349).
        m_toys->onCatWandTick();
        QVERIFY(m_toys->chasing());
        QCOMPARE(m_toys->chaseTarget(), QPoint(460, 350));
        QVERIFY(m_motion->isRunning());

        // The chase ended away from its target: no pounce, and no chase to a pointer this near.
        m_motion->endRun(false);
        QCursor::setPos(340, 360);
        m_clock->advanceMs(80);
        m_toys->onCatWandTick();
        QVERIFY(!m_toys->chasing());
        QVERIFY(!m_motion->isRunning());
        QVERIFY(!logged(QStringLiteral("pounce")));
    }

    void theWandWaitsForAnActionThatMayBreakOff_data()
    {
        QTest::addColumn<PetAction>("current");
        QTest::addColumn<bool>("chases");
        QTest::newRow("breathing") << PetAction::IdleBreath << true;
        QTest::newRow("peeking out of a nap") << PetAction::SnoozePeek << true;
        QTest::newRow("happy") << PetAction::EmotionHappy << false;
    }
    void theWandWaitsForAnActionThatMayBreakOff()
    {
        QFETCH(PetAction, current);
        QFETCH(bool, chases);
        startWand();
        m_view->current = current;
        m_toys->onCatWandTick();
        QCOMPARE(m_toys->chasing(), chases);
    }

    void theWandRetargetsAtMostEvery400Ms()
    {
        startWand();
        m_toys->onCatWandTick();
        QCOMPARE(m_toys->chaseTarget(), QPoint(460, 350));

        QCursor::setPos(600, 491); // 140 + 141 px from the chase target, Manhattan
        m_clock->advanceMs(80);
        m_toys->onCatWandTick();
        QCOMPARE(count(QStringLiteral("retarget")), 1);
        QVERIFY(m_toys->chasing() && m_motion->isRunning());
        QCOMPARE(m_toys->chaseTarget(), QPoint(460, 491));

        QCursor::setPos(600, 200);
        m_clock->advanceMs(399);
        m_toys->onCatWandTick();
        QCOMPARE(count(QStringLiteral("retarget")), 1);
        m_clock->advanceMs(1);
        m_toys->onCatWandTick();
        QCOMPARE(count(QStringLiteral("retarget")), 2);
        QCOMPARE(m_toys->chaseTarget(), QPoint(460, 200));
    }

    void theWandPouncesWithJumpArtOnly_data()
    {
        QTest::addColumn<bool>("jumpArt");
        QTest::newRow("jump art") << true;
        QTest::newRow("no jump art") << false;
    }
    void theWandPouncesWithJumpArtOnly()
    {
        QFETCH(bool, jumpArt);
        if (!jumpArt)
            m_view->art.removeAll(PetAction::MoveRunJump);
        startWand();
        m_toys->onCatWandTick();
        QVERIFY(m_toys->chasing());
        // The chase arrives next to the pointer.
        m_motion->endRun(true);
        m_view->window.move(m_toys->chaseTarget() - QPoint(100, 50));
        m_view->current = PetAction::IdleBreath;
        m_clock->advanceMs(80);
        m_toys->onCatWandTick();
        QCOMPARE(logged(QStringLiteral("pounce")), jumpArt);
        QCOMPARE(lastPlayed() == PetAction::MoveRunJump, jumpArt);
        QVERIFY(!m_toys->chasing());
    }

    void theWandIsRefusedToAPetThatCannotRun_data()
    {
        QTest::addColumn<bool>("moves");
        QTest::addColumn<bool>("runArt");
        QTest::newRow("may not move") << false << true;
        QTest::newRow("no run art") << true << false;
    }
    void theWandIsRefusedToAPetThatCannotRun()
    {
        QFETCH(bool, moves);
        QFETCH(bool, runArt);
        m_view->moves = moves;
        if (!runArt)
            m_view->art.clear();
        m_toys->startCatWand();
        QVERIFY(!m_toys->catWandActive());
        QCOMPARE(m_toys->catWandTickLeftMs(), -1);
        QVERIFY(logged(QStringLiteral("start refused (no-move or no-run-art)")));
        QCOMPARE(m_view->wakes, 0);
    }

    // ---- The paper plane

    void thePlaneFollowsThePet_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QString>("aim");
        QTest::newRow("200 x 100") << QRect(100, 300, 200, 100) << "aim from 200,316 length 46";
        QTest::newRow("60 x 60") << QRect(100, 300, 60, 60) << "aim from 130,309 length 24";
    }
    void thePlaneFollowsThePet()
    {
        QFETCH(QRect, window);
        QFETCH(QString, aim);
        m_view->window.setGeometry(window);
        m_toys->startPaperPlane();
        QVERIFY(logged(aim));
        QVERIFY(m_toys->planeInAir());
        m_toys->startPaperPlane();
        QVERIFY(logged(QStringLiteral("refused: one already in the air")));
        QCOMPARE(Test::visibleTopLevels(QStringLiteral("paperPlaneOverlay")).size(), 1);
        // The plane goes with its pet.
        m_toys.reset();
        QTRY_VERIFY(Test::visibleTopLevels(QStringLiteral("paperPlaneOverlay")).isEmpty());
    }

    void thePlaneIsRefusedOutOfSight()
    {
        m_view->sight = false;
        m_toys->startPaperPlane();
        QVERIFY(logged(QStringLiteral("refused: not on desktop")));
        QVERIFY(!m_toys->planeInAir());
    }

    void theLandingTurnsThePet()
    {
        m_toys->onPaperPlaneLanded(QPoint(50, 500));
        QVERIFY(m_view->mirrored);
        QVERIFY(logged(QStringLiteral("landed at 50,500 (facing left)")));
        // The landing effect stands on the 96 x 96 square whose bottom centre is the landing point.
        QVERIFY(logged(QStringLiteral("local paper_plane_landing foot=49,499")));
        m_toys->onPaperPlaneLanded(QPoint(450, 500));
        QVERIFY(!m_view->mirrored);
        QVERIFY(logged(QStringLiteral("landed at 450,500 (facing right)")));
    }

    // ---- The food-catching game

    void theCatchGameCheersThePetAndChangesNothingElse()
    {
        m_view->window.show();
        const int points = config()->pointsBalance();
        const int satiety = need("satiety");
        const int mood = need("mood");
        m_toys->startCatchGame();
        auto* game = m_view->window.findChild<Ui::CatchGameWidget*>();
        QVERIFY(game);
        QVERIFY(game->isRunning() && game->isVisible() && m_toys->catchGameRunning());

        // A food about to land under the pointer.
        Platform::Presence::simSetPointerPos(game->mapToGlobal(QPoint(100, game->height() - 12)));
        game->probeDrop({QStringLiteral("apple"), 100, game->height() - 11.0, 200, 0});
        m_clock->advanceMs(50);
        game->onStepTick();
        QCOMPARE(game->caughtCount(), 1);
        QCOMPARE(lastPlayed(), PetAction::EmotionHappy);
        game->onRoundEnd();
        QVERIFY(!m_toys->catchGameRunning());
        QCOMPARE(m_view->notes, QStringList{t(Texts::CatchGameResult).arg(1)});
        QCOMPARE(config()->pointsBalance(), points);
        QCOMPARE(need("satiety"), satiety);
        QCOMPARE(need("mood"), mood);

        // The next round plays in the same game.
        m_toys->startCatchGame();
        QCOMPARE(m_view->window.findChildren<Ui::CatchGameWidget*>().size(), 1);
        QVERIFY(game->isRunning());
        game->stopGame();
    }

    void theCatchGameIsRefusedOutOfSight()
    {
        m_view->sight = false;
        m_toys->startCatchGame();
        QVERIFY(!m_view->window.findChild<Ui::CatchGameWidget*>());
        QVERIFY(logged(QStringLiteral("refused: not on desktop")));
    }

    // ---- Toys from the bag

    void aFireworkToyIsUsedUp()
    {
        m_needs->change(QStringLiteral("mood"), 50 - need("mood"));
        const Core::InventoryKey& key = Core::Keys::toyInventory;
        config()->addToInventory(key, QStringLiteral("confetti_cannon"), 1);
        m_toys->useToy(QStringLiteral("confetti_cannon"));
        QCOMPARE(config()->inventoryCount(key, QStringLiteral("confetti_cannon")), 0);
        QVERIFY(!config()->inventoryItems(key).contains(QStringLiteral("confetti_cannon")));
        QCOMPARE(need("mood"), 60);
        QCOMPARE(m_view->cards, (Cards{{t(Texts::ToyConfettiCannonLine), true, PetView::LightCard}}));
        QVERIFY(logged(QStringLiteral("local confetti_cannon")));
        QCOMPARE(m_view->stops, 1);
        QCOMPARE(lastPlayed(), PetAction::InteractClick);
        QCOMPARE(m_view->heldSceneMs, 1100);

        // Nothing more is used while the scene holds.
        config()->addToInventory(key, QStringLiteral("confetti_cannon"), 1);
        m_toys->useToy(QStringLiteral("confetti_cannon"));
        QCOMPARE(config()->inventoryCount(key, QStringLiteral("confetti_cannon")), 1);
        m_view->busy = false;
        m_toys->useToy(QStringLiteral("confetti_cannon"));
        QCOMPARE(config()->inventoryCount(key, QStringLiteral("confetti_cannon")), 0);
    }

    void unavailableOrUnpaidToys()
    {
        const int points = config()->interactionPointsToday();
        config()->addOwnedToy(QStringLiteral("rubber_ball"));
        m_toys->useToy(QStringLiteral("rubber_ball"));
        m_toys->useToy(QStringLiteral("no_such_toy"));
        QVERIFY(m_view->cards.isEmpty());
        QVERIFY(!m_view->busy);

        m_toys->useToy(QStringLiteral("golden_willow"));
        QCOMPARE(m_view->cards, (Cards{{t(Texts::MenuNoToys), false, PetView::LightCard}}));
        QVERIFY(!m_view->busy);
        QCOMPARE(config()->interactionPointsToday(), points);
    }

    void aReusableToyGivesItsBonusFiveTimesADay_data()
    {
        QTest::addColumn<bool>("ballFrames");
        QTest::addColumn<PetAction>("action");
        QTest::newRow("ball frames") << true << PetAction::InteractPlay;
        QTest::newRow("no ball frames") << false << PetAction::InteractClick;
    }
    void aReusableToyGivesItsBonusFiveTimesADay()
    {
        QFETCH(bool, ballFrames);
        QFETCH(PetAction, action);
        if (ballFrames)
            m_view->frames = {PetAction::InteractPlay};
        ToyCatalog::setForTests({reusableToy(QStringLiteral("rubber_ball"))});
        config()->addOwnedToy(QStringLiteral("rubber_ball"));
        m_needs->change(QStringLiteral("energy"), -100);
        for (int play = 1; play <= 5; ++play) {
            m_view->busy = false;
            m_toys->useToy(QStringLiteral("rubber_ball"));
        }
        QCOMPARE(need("energy"), 40);
        QCOMPARE(m_view->cards.last(), (Card{t(Texts::ToyPlayedLine), true, PetView::LightCard}));
        QCOMPARE(lastPlayed(), action);

        const int mood = need("mood");
        const int points = config()->interactionPointsToday();
        m_view->busy = false;
        m_toys->useToy(QStringLiteral("rubber_ball"));
        QCOMPARE(m_view->cards.last(), (Card{t(Texts::ToyBonusUsedUp), true, PetView::LightCard}));
        QCOMPARE(need("energy"), 40);
        QCOMPARE(need("mood"), mood);
        QCOMPARE(config()->interactionPointsToday(), points + 1);

        m_clock->setWall(QDateTime(Today.addDays(1), QTime(10, 0)));
        m_view->busy = false;
        m_toys->useToy(QStringLiteral("rubber_ball"));
        QCOMPARE(need("energy"), 48);
    }
};

MB_TEST_MAIN(PetToysTest)
#include "PetToysTest.moc"
