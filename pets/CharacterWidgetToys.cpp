// The pet's toys: the ball it plays with by itself, the cat wand it chases, the paper plane the
// user throws from it, the food-catching game played over it, and the toys from the bag.
#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "companion/FoodCatalog.h"
#include "companion/NeedModel.h"
#include "companion/ToyCatalog.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "effects/FireworkOverlay.h"
#include "effects/PaperPlaneOverlay.h"
#include "games/CatchGameWidget.h"
#include "pets/PetMotion.h"
#include "pets/PetsTexts.h"

#include <QApplication>
#include <QCursor>
#include <QLineF>
#include <QTimer>

#include <algorithm>

namespace Desktop {

namespace {
constexpr int SelfPlayMs = 11000;
constexpr int ToyLineMs = 3000;
constexpr int CatWandTickMs = 80;
constexpr qint64 CatWandSessionMs = 30000;
constexpr qint64 CatWandIdleMs = 6000;
constexpr int CatWandMovePx = 6;
constexpr int CatWandNearPx = 100;
constexpr int CatWandRetargetPx = 141;
constexpr qint64 CatWandRetargetGapMs = 400;
constexpr qint64 CatWandPounceMs = 700;
constexpr int PaperPlaneAimMs = 30000;
constexpr double PaperPlaneMinLength = 24.0;
constexpr double PaperPlaneMaxLength = 46.0;
constexpr int CatchRoundSeconds = 30;
constexpr int LandingSide = 96;
constexpr int ToySceneMs = 1100;
constexpr int ToyBonusPlays = 5;

bool chaseMayStart(PetAction current)
{
    switch (current) {
    case PetAction::IdleBreath:
    case PetAction::IdleBlink:
    case PetAction::IdleSleep:
    case PetAction::IdleLie:
    case PetAction::SceneWakeup:
    case PetAction::SnoozePeek:
        return true;
    default:
        return false;
    }
}
} // namespace

// ---- The ball

void CharacterWidget::startSelfPlayBall(bool userAsked)
{
    if (m_config && !m_config->canPlayBall()) {
        logInfo(LogCategory::Caps, QStringLiteral("play_ball off, skip"));
        return;
    }
    m_motion->endRun(false);
    m_selfPlay = true;
    playAction(PetAction::InteractPlay, 0);
    logInfo(LogCategory::Widget, QStringLiteral("selfplay ball"));
    if (!m_selfPlayTimer) {
        m_selfPlayTimer = new QTimer(this);
        m_selfPlayTimer->setSingleShot(true);
        connect(m_selfPlayTimer, &QTimer::timeout, this, [this] { m_selfPlay = false; });
    }
    m_selfPlayTimer->start(SelfPlayMs);
    const QString line = QString::fromUtf8(Texts::BallLines[Core::Random::uniform(0, 1)]);
    if (userAsked || tryCast(QStringLiteral("play.ball"), false))
        showQuoteBubble(line, ToyLineMs);
}

// ---- The cat wand

void CharacterWidget::startCatWand()
{
    if ((m_config && !m_config->canMove()) || !hasActionArt(PetAction::MoveRunLoop)) {
        logInfo(LogCategory::CatWand, QStringLiteral("start refused (no-move or no-run-art)"));
        return;
    }
    m_motion->endWanderTrip();
    wakeForUserAction();
    if (!m_catWandTimer) {
        m_catWandTimer = new QTimer(this);
        connect(m_catWandTimer, &QTimer::timeout, this, &CharacterWidget::onCatWandTick);
    }
    const qint64 now = Core::Clock::elapsedMs();
    m_catWandUntilMs = now + CatWandSessionMs;
    m_catWandCursor = QCursor::pos();
    m_catWandCursorMovedMs = now;
    m_catWandChasing = false;
    m_catWandPounceUntilMs = 0;
    m_catWandRetargetMs = 0;
    m_catWandTimer->start(CatWandTickMs);
    logInfo(LogCategory::CatWand,
            QStringLiteral("start at cursor=(%1,%2)").arg(m_catWandCursor.x()).arg(m_catWandCursor.y()));
}

void CharacterWidget::stopCatWand(const char* reason)
{
    if (m_catWandUntilMs <= 0)
        return;
    m_catWandUntilMs = 0;
    m_catWandChasing = false;
    m_catWandPounceUntilMs = 0;
    m_catWandRetargetMs = 0;
    if (m_catWandTimer)
        m_catWandTimer->stop();
    logInfo(LogCategory::CatWand, QStringLiteral("stop (%1)").arg(QLatin1String(reason)));
    saveTripEnd();
}

void CharacterWidget::onCatWandTick()
{
    if (m_catWandUntilMs <= 0) {
        m_catWandTimer->stop();
        return;
    }
    if (!isVisible() || m_hotkeyHidden || m_fullscreenHidden || m_exploreState != ExploreState::Home) {
        stopCatWand("hidden or away");
        return;
    }
    const qint64 now = Core::Clock::elapsedMs();
    if (now >= m_catWandUntilMs) {
        stopCatWand("session over");
        return;
    }
    const QPoint cursor = QCursor::pos();
    if ((cursor - m_catWandCursor).manhattanLength() > CatWandMovePx) {
        m_catWandCursor = cursor;
        m_catWandCursorMovedMs = now;
    }
    // A menu or dialog holds the user's attention: the wand waits instead of timing out.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
        m_catWandCursorMovedMs = now;
        return;
    }
    if (now - m_catWandCursorMovedMs >= CatWandIdleMs) {
        stopCatWand("cursor idle");
        return;
    }
    const QPoint centre = QRect(pos(), size()).center();
    if (m_catWandChasing && !m_motion->isRunning()) {
        m_catWandChasing = false;
        if ((centre - m_catWandChaseTarget).manhattanLength() <= CatWandNearPx && hasActionArt(PetAction::MoveRunJump)) {
            logInfo(LogCategory::CatWand, QStringLiteral("pounce"));
            playAction(PetAction::MoveRunJump, 0);
            m_catWandPounceUntilMs = now + CatWandPounceMs;
        }
    }
    if (m_motion->isRunning()) {
        if (!m_catWandChasing || m_motion->runState() != PetMotion::RunState::Goto || now - m_catWandRetargetMs < CatWandRetargetGapMs
            || (cursor - m_catWandChaseTarget).manhattanLength() < CatWandRetargetPx)
            return;
        logInfo(LogCategory::CatWand, QStringLiteral("retarget"));
        m_catWandRetargetMs = now;
        m_catWandChasing = false;
        m_motion->endRun(false);
    }
    if (now < m_catWandPounceUntilMs || (m_anim && !chaseMayStart(m_anim->currentAction())))
        return;
    const int offset = width() / 2 + width() / 5;
    const QPoint target(cursor.x() < centre.x() ? cursor.x() + offset : cursor.x() - offset, cursor.y());
    if (QLineF(centre, target).length() > CatWandNearPx && m_motion->runToPoint(target, false, false, true)) {
        m_catWandChaseTarget = target;
        m_catWandChasing = true;
    }
}

// ---- The paper plane

void CharacterWidget::startPaperPlane()
{
    if (!isVisible() || m_hotkeyHidden || m_fullscreenHidden) {
        logInfo(LogCategory::PaperPlane, QStringLiteral("refused: not on desktop"));
        return;
    }
    if (m_paperPlane) {
        logInfo(LogCategory::PaperPlane, QStringLiteral("refused: one already in the air"));
        return;
    }
    const QPoint launch(x() + width() / 2, y() + int(height() * 0.16));
    const double length =
        std::clamp(std::max(width(), height()) * 0.3, PaperPlaneMinLength, PaperPlaneMaxLength);
    logInfo(LogCategory::PaperPlane,
            QStringLiteral("aim from %1,%2 length %3").arg(launch.x()).arg(launch.y()).arg(length));
    PaperPlaneOverlay* plane =
        PaperPlaneOverlay::aim(launch, QString::fromUtf8(Texts::PaperPlaneHint), length, PaperPlaneAimMs);
    if (!plane)
        return;
    connect(plane, &PaperPlaneOverlay::thrown, this, &CharacterWidget::onPaperPlaneLanded);
    connect(plane, &PaperPlaneOverlay::cancelled, this,
            [] { logInfo(LogCategory::PaperPlane, QStringLiteral("cancelled")); });
    m_paperPlane = plane;
}

void CharacterWidget::onPaperPlaneLanded(const QPoint& landingGlobal)
{
    const bool left = landingGlobal.x() < QRect(pos(), size()).center().x();
    if (m_renderer)
        m_renderer->setMirrored(left);
    FireworkOverlay::launchLocal(QStringLiteral("paper_plane_landing"),
                                 QRect(landingGlobal.x() - LandingSide / 2, landingGlobal.y() - LandingSide,
                                       LandingSide, LandingSide));
    logInfo(LogCategory::PaperPlane, QStringLiteral("landed at %1,%2 (facing %3)")
                                         .arg(landingGlobal.x())
                                         .arg(landingGlobal.y())
                                         .arg(left ? QStringLiteral("left") : QStringLiteral("right")));
    update();
}

// ---- The food-catching game

bool CharacterWidget::catchGameRunning() const
{
    return m_catchGame && m_catchGame->isRunning();
}

void CharacterWidget::startCatchGame()
{
    if (!isVisible() || m_hotkeyHidden || m_fullscreenHidden) {
        logInfo(LogCategory::CatchGame, QStringLiteral("refused: not on desktop"));
        return;
    }
    if (catchGameRunning())
        return;
    if (!m_catchGame) {
        m_catchGame = new Ui::CatchGameWidget(this);
        connect(m_catchGame, &Ui::CatchGameWidget::foodCaught, this,
                [this] { playAction(PetAction::EmotionHappy, 0); });
        connect(m_catchGame, &Ui::CatchGameWidget::gameFinished, this, [this](int caught) {
            logInfo(LogCategory::CatchGame, QStringLiteral("round over, caught %1").arg(caught));
            showBubble(QString::fromUtf8(Texts::CatchGameResult).arg(caught));
        });
    }
    m_catchGame->setFoodIds(FoodCatalog::itemsFor(m_petId, petKind()));
    m_catchGame->startRound(CatchRoundSeconds);
    logInfo(LogCategory::CatchGame, QStringLiteral("round of %1 s at %2,%3")
                                        .arg(CatchRoundSeconds)
                                        .arg(m_catchGame->x())
                                        .arg(m_catchGame->y()));
}

// ---- Toys from the bag

void CharacterWidget::useToy(const QString& toyId)
{
    if (m_sceneBusy)
        return;
    const ToyDef* toy = ToyCatalog::find(toyId);
    if (!toy || !toy->available)
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool paid = toy->consumable ? config->useInventoryItem(Core::ConfigManager::toyInventoryKey(), toyId)
                                      : config->ownsToy(toyId);
    if (!paid) {
        showCardBubble(QString::fromUtf8(Texts::MenuNoToys), false, 0);
        return;
    }
    const bool ballArt = toyId == QLatin1String("rubber_ball") && m_renderer
                         && m_renderer->hasFrames(PetAction::InteractPlay);
    m_sceneBusy = true;
    if (m_anim) {
        m_anim->stop();
        playAction(ballArt ? PetAction::InteractPlay : PetAction::InteractClick, 0);
    }
    QTimer::singleShot(ToySceneMs, this, [this] { m_sceneBusy = false; });
    config->awardInteractionPoints(1);
    bool bonus = true;
    if (!toy->consumable) {
        bonus = config->toyPlayCountToday() < ToyBonusPlays;
        config->recordToyPlay();
    }
    if (bonus) {
        if (Core::NeedModel* model = needModel()) {
            if (toy->energy > 0)
                model->change(QStringLiteral("energy"), toy->energy);
            if (toy->mood > 0)
                model->change(QStringLiteral("mood"), toy->mood);
        }
    }
    const char* line = Texts::ToyPlayedLine;
    if (!bonus)
        line = Texts::ToyBonusUsedUp;
    else if (toyId == QLatin1String("confetti_cannon"))
        line = Texts::ToyConfettiCannonLine;
    else if (toyId == QLatin1String("golden_willow"))
        line = Texts::ToyGoldenWillowLine;
    else if (toyId == QLatin1String("chrysanthemum"))
        line = Texts::ToyChrysanthemumLine;
    showCardBubble(QString::fromUtf8(line), true, 0);
    if (toyId == QLatin1String("confetti_cannon"))
        FireworkOverlay::launchLocal(toyId, petScreenRect());
    else if (toyId == QLatin1String("golden_willow") || toyId == QLatin1String("chrysanthemum"))
        FireworkOverlay::launch(toyId);
    update();
}

} // namespace Desktop
