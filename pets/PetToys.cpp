#include "pets/PetToys.h"

#include "companion/FoodCatalog.h"
#include "companion/NeedModel.h"
#include "companion/ToyCatalog.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "effects/FireworkOverlay.h"
#include "effects/PaperPlaneOverlay.h"
#include "pets/PetMotion.h"
#include "pets/PetView.h"
#include "pets/WindowOpeners.h"
#include "pets/PetsTexts.h"

#include <QApplication>
#include <QCursor>
#include <QLineF>
#include <QTimer>
#include <QWidget>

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

PetToys::PetToys(PetView& view, PetMotion& motion, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_motion(motion)
{
}

PetToys::~PetToys()
{
    if (m_paperPlane)
        m_paperPlane->close();
}

// ---- The ball

void PetToys::startSelfPlayBall(bool userAsked)
{
    if (!m_view.mayPlayBall()) {
        logInfo(LogCategory::Caps, QStringLiteral("play_ball off, skip"));
        return;
    }
    m_motion.endRun(false);
    m_selfPlay = true;
    m_view.play(PetAction::InteractPlay, 0);
    logInfo(LogCategory::Widget, QStringLiteral("selfplay ball"));
    if (!m_selfPlayTimer) {
        m_selfPlayTimer = new QTimer(this);
        m_selfPlayTimer->setSingleShot(true);
        connect(m_selfPlayTimer, &QTimer::timeout, this, [this] { m_selfPlay = false; });
    }
    m_selfPlayTimer->start(SelfPlayMs);
    const QString line = QString::fromUtf8(Texts::BallLines[Core::Random::uniform(0, 1)]);
    if (userAsked || m_view.castLine(QStringLiteral("play.ball"), false))
        m_view.showQuote(line, ToyLineMs);
}

// ---- The cat wand

void PetToys::startCatWand()
{
    if (!m_view.mayMove() || !m_view.hasArt(PetAction::MoveRunLoop)) {
        logInfo(LogCategory::CatWand, QStringLiteral("start refused (no-move or no-run-art)"));
        return;
    }
    m_motion.endWanderTrip();
    m_view.wakeForUserAction();
    if (!m_catWandTimer) {
        m_catWandTimer = new QTimer(this);
        connect(m_catWandTimer, &QTimer::timeout, this, &PetToys::onCatWandTick);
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

void PetToys::stopCatWand(const char* reason)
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
    emit settled();
}

int PetToys::catWandTickLeftMs() const
{
    return m_catWandTimer && m_catWandTimer->isActive() ? m_catWandTimer->remainingTime() : -1;
}

void PetToys::onCatWandTick()
{
    if (m_catWandUntilMs <= 0) {
        m_catWandTimer->stop();
        return;
    }
    if (!m_view.inSight() || m_view.exploring()) {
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
    const QWidget* window = m_view.petWindow();
    const QPoint centre = QRect(window->pos(), window->size()).center();
    if (m_catWandChasing && !m_motion.isRunning()) {
        m_catWandChasing = false;
        if ((centre - m_catWandChaseTarget).manhattanLength() <= CatWandNearPx && m_view.hasArt(PetAction::MoveRunJump)) {
            logInfo(LogCategory::CatWand, QStringLiteral("pounce"));
            m_view.play(PetAction::MoveRunJump, 0);
            m_catWandPounceUntilMs = now + CatWandPounceMs;
        }
    }
    if (m_motion.isRunning()) {
        if (!m_catWandChasing || m_motion.runState() != PetMotion::RunState::Goto
            || now - m_catWandRetargetMs < CatWandRetargetGapMs
            || (cursor - m_catWandChaseTarget).manhattanLength() < CatWandRetargetPx)
            return;
        logInfo(LogCategory::CatWand, QStringLiteral("retarget"));
        m_catWandRetargetMs = now;
        m_catWandChasing = false;
        m_motion.endRun(false);
    }
    if (now < m_catWandPounceUntilMs || (m_view.hasCharacter() && !chaseMayStart(m_view.currentAction())))
        return;
    const int offset = window->width() / 2 + window->width() / 5;
    const QPoint target(cursor.x() < centre.x() ? cursor.x() + offset : cursor.x() - offset, cursor.y());
    if (QLineF(centre, target).length() > CatWandNearPx && m_motion.runToPoint(target, false, false, true)) {
        m_catWandChaseTarget = target;
        m_catWandChasing = true;
    }
}

// ---- The paper plane

void PetToys::startPaperPlane()
{
    if (!m_view.inSight()) {
        logInfo(LogCategory::PaperPlane, QStringLiteral("refused: not on desktop"));
        return;
    }
    if (m_paperPlane) {
        logInfo(LogCategory::PaperPlane, QStringLiteral("refused: one already in the air"));
        return;
    }
    const QWidget* window = m_view.petWindow();
    const QPoint launch(window->x() + window->width() / 2, window->y() + int(window->height() * 0.16));
    const double length = std::clamp(std::max(window->width(), window->height()) * 0.3, PaperPlaneMinLength,
                                     PaperPlaneMaxLength);
    logInfo(LogCategory::PaperPlane,
            QStringLiteral("aim from %1,%2 length %3").arg(launch.x()).arg(launch.y()).arg(length));
    PaperPlaneOverlay* plane =
        PaperPlaneOverlay::aim(launch, QString::fromUtf8(Texts::PaperPlaneHint), length, PaperPlaneAimMs);
    if (!plane)
        return;
    connect(plane, &PaperPlaneOverlay::thrown, this, &PetToys::onPaperPlaneLanded);
    connect(plane, &PaperPlaneOverlay::cancelled, this,
            [] { logInfo(LogCategory::PaperPlane, QStringLiteral("cancelled")); });
    m_paperPlane = plane;
}

void PetToys::onPaperPlaneLanded(const QPoint& landingGlobal)
{
    QWidget* window = m_view.petWindow();
    const bool left = landingGlobal.x() < QRect(window->pos(), window->size()).center().x();
    m_view.setMirrored(left);
    FireworkOverlay::launchLocal(QStringLiteral("paper_plane_landing"),
                                 QRect(landingGlobal.x() - LandingSide / 2, landingGlobal.y() - LandingSide,
                                       LandingSide, LandingSide));
    logInfo(LogCategory::PaperPlane, QStringLiteral("landed at %1,%2 (facing %3)")
                                         .arg(landingGlobal.x())
                                         .arg(landingGlobal.y())
                                         .arg(left ? QStringLiteral("left") : QStringLiteral("right")));
    window->update();
}

// ---- The food-catching game

bool PetToys::catchGameRunning() const
{
    const auto& running = WindowOpeners::get().catchRoundRunning;
    return m_catchGame && running && running(m_catchGame);
}

void PetToys::startCatchGame()
{
    if (!m_view.inSight()) {
        logInfo(LogCategory::CatchGame, QStringLiteral("refused: not on desktop"));
        return;
    }
    if (catchGameRunning())
        return;
    const WindowOpeners::Openers& openers = WindowOpeners::get();
    if (!openers.newCatchGame || !openers.startCatchRound)
        return;
    if (!m_catchGame) {
        WindowOpeners::CatchGameCalls calls;
        calls.foodCaught = [this] { m_view.play(PetAction::EmotionHappy, 0); };
        calls.finished = [this](int caught) {
            logInfo(LogCategory::CatchGame, QStringLiteral("round over, caught %1").arg(caught));
            m_view.showNote(QString::fromUtf8(Texts::CatchGameResult).arg(caught));
        };
        m_catchGame = openers.newCatchGame(m_view.petWindow(), this, calls);
    }
    openers.startCatchRound(m_catchGame, FoodCatalog::itemsFor(m_view.characterId(), m_view.petKind()),
                            CatchRoundSeconds);
    logInfo(LogCategory::CatchGame, QStringLiteral("round of %1 s at %2,%3")
                                        .arg(CatchRoundSeconds)
                                        .arg(m_catchGame->x())
                                        .arg(m_catchGame->y()));
}

// ---- Toys from the bag

void PetToys::useToy(const QString& toyId)
{
    if (m_view.sceneBusy())
        return;
    const ToyDef* toy = ToyCatalog::find(toyId);
    if (!toy || !toy->available)
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool paid = toy->consumable ? config->useInventoryItem(Core::Keys::toyInventory, toyId)
                                      : config->ownsToy(toyId);
    if (!paid) {
        m_view.showCard(QString::fromUtf8(Texts::MenuNoToys), false, PetView::LightCard);
        return;
    }
    const bool ballArt = toyId == QLatin1String("rubber_ball") && m_view.hasFrames(PetAction::InteractPlay);
    m_view.holdScene(ToySceneMs);
    if (m_view.hasCharacter()) {
        m_view.stopAction();
        m_view.play(ballArt ? PetAction::InteractPlay : PetAction::InteractClick, 0);
    }
    config->awardInteractionPoints(1);
    bool bonus = true;
    if (!toy->consumable) {
        bonus = config->toyPlayCountToday() < ToyBonusPlays;
        config->recordToyPlay();
    }
    if (bonus) {
        if (Core::NeedModel* model = m_view.needs()) {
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
    m_view.showCard(QString::fromUtf8(line), true, PetView::LightCard);
    if (toyId == QLatin1String("confetti_cannon"))
        FireworkOverlay::launchLocal(toyId, m_view.screenRect());
    else if (toyId == QLatin1String("golden_willow") || toyId == QLatin1String("chrysanthemum"))
        FireworkOverlay::launch(toyId);
    m_view.petWindow()->update();
}

} // namespace Desktop
