// The window's side of its parts: the view they see it through, the services it hands out, and the
// few calls the rest of the window makes into them.
#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "companion/FoodCatalog.h"
#include "companion/NeedModel.h"
#include "core/Logger.h"
#include "pets/PetWindowHousehold.h"
#include "pets/PetCare.h"
#include "pets/PetCommands.h"
#include "pets/PetExplore.h"
#include "pets/PetGroundFood.h"
#include "pets/PetHome.h"
#include "pets/PetHotSwap.h"
#include "pets/PetLan.h"
#include "pets/PetMeals.h"
#include "pets/PetMood.h"
#include "pets/PetMotion.h"
#include "pets/PetNaps.h"
#include "pets/PetPlacement.h"
#include "pets/PetPlants.h"
#include "pets/PetShortcuts.h"
#include "pets/PetSpeech.h"
#include "pets/PetSprites.h"
#include "pets/PetToys.h"
#include "pets/PetTriggers.h"
#include "pets/PetView.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace Desktop {

// What the parts see of the window. A nested class reaches the window's state without widening
// the window's own interface.
class CharacterWidget::View final : public PetView
{
public:
    explicit View(CharacterWidget& window)
        : w(window)
    {
    }

    QWidget* petWindow() override { return &w; }

    // ---- The character and what it plays
    bool hasCharacter() const override { return w.m_anim; }
    PetAction currentAction() const override { return w.m_anim ? w.m_anim->currentAction() : PetAction::None; }
    void play(PetAction action, int variantHint) override { w.playAction(action, variantHint); }
    void stopAction() override
    {
        if (w.m_anim)
            w.m_anim->stop();
    }
    bool hasArt(PetAction action) const override { return w.hasActionArt(action); }
    int resumeFrame(PetAction action) const override
    {
        return w.m_config ? w.m_config->sprites().value(action).resumeFrame : -1;
    }
    void setResumeFrame(PetAction action, int frame) override
    {
        if (w.m_renderer)
            w.m_renderer->setResumeFrame(action, frame);
    }

    // ---- Needs and the moments that keep the pet where it is
    int needLevel(const QString& key, int fallback) const override { return w.needLevel(key, fallback); }
    bool lowSatietyRest() const override { return w.m_lowSatietyRest; }
    bool sceneBusy() const override { return w.m_sceneBusy; }

    // ---- Going to a spot
    bool inSight() const override { return w.isVisible() && !w.m_hotkeyHidden && !w.m_fullscreenHidden; }
    bool freeToGo() const override
    {
        return !w.m_motion->isRunning() && !w.m_explore->exploring() && inSight() && !w.m_toys->catWandActive();
    }
    bool runTo(const QPoint& centre) override { return w.m_motion->runToPoint(centre, false, false, true); }
    void wakeForUserAction() override { w.m_naps->wakeForUserAction(); }
    double footLineRatio() const override { return w.footLineRatio(); }

    // ---- Meals
    bool isPlantKind() const override { return w.isPlant(); }
    void tendPlant(const FoodItem& food) override { w.m_plants->feedPlant(food); }
    QString characterId() const override { return w.m_petId; }
    Core::NeedModel* needs() const override { return w.needModel(); }
    void holdScene(int ms) override { w.holdScene(ms); }
    void endLowSatietyRest() override { w.m_lowSatietyRest = false; }
    PetClip clip(PetAction action) const override { return w.m_sprites->clip(action); }
    void holdLoop(PetAction action, int first, int last) override
    {
        if (w.m_renderer)
            w.m_renderer->setLoopWindow(action, first, last);
    }
    void releaseLoop(PetAction action) override
    {
        if (w.m_renderer)
            w.m_renderer->clearLoopWindow(action);
    }
    QRect screenRect() const override { return w.petScreenRect(); }
    void showMealToasts(const FoodItem& food) override
    {
        w.m_speech->showFoodGains(&food);
        w.m_speech->showFoodCheckIn(food.id);
    }
    bool mayShowStars() const override { return w.canShowPremiumStars(); }
    void showStars(int tier) override { w.m_speech->showMealStars(tier); }

    // ---- Mood moments
    bool moving() const override { return w.m_motion->isRunning() || w.m_motion->isWandering(); }
    bool exploring() const override { return w.m_explore->exploring(); }
    bool talking() const override { return w.m_commands->inputShown() || w.m_speech->bubbleShown(); }
    QStringList ambientLines() const override { return w.m_config ? w.m_config->ambientLines() : QStringList(); }
    bool hasFrames(PetAction action) const override { return w.m_renderer && w.m_renderer->hasFrames(action); }
    void playWithBall() override { w.m_toys->startSelfPlayBall(false); }

    // ---- Moving about: runs, walks and trips
    bool mayMove() const override { return !w.m_config || w.m_config->canMove(); }
    const char* busyReason(bool ignoreAction) const override { return w.busyReason(ignoreAction); }
    bool cornerMode() const override { return w.m_cornerMode; }
    bool catWandActive() const override { return w.m_toys->catWandActive(); }
    void setMirrored(bool mirrored) override
    {
        if (w.m_renderer)
            w.m_renderer->setMirrored(mirrored);
    }
    int spriteClipMs(PetAction action) const override
    {
        if (!w.m_config)
            return 0;
        const SpriteActionSpec spec = w.m_config->sprites().value(action);
        return spec.count > 0 && spec.fps > 0 ? std::max(1, spec.count * 1000 / spec.fps) : 0;
    }

    // ---- The character and its slot, for a plant's growth and care
    PetConfig* petConfig() const override { return w.m_config; }
    int careSlot() const override { return w.hasSlot() ? w.m_slotId : -1; }
    void reloadCharacter() override
    {
        w.loadPetConfig();
        w.update();
    }
    void changeNeed(const QString& key, int delta) override
    {
        if (Core::NeedModel* model = w.needModel())
            model->change(key, delta);
    }

    // ---- Where the pet is and what it says, for its care lines and daily moments
    bool hiddenByHotkey() const override { return w.m_hotkeyHidden; }
    bool hiddenForFullscreen() const override { return w.m_fullscreenHidden; }
    bool inNest() const override { return w.m_home->atHome(); }
    bool napping() const override { return w.m_naps->tiredNap(); }
    void arrangeNap() override { w.m_naps->arrangeTiredNap(); }
    bool asleep() const override { return w.isSnoozing(); }
    void wakeToGo() override { w.m_naps->wakeFromSnooze(false); }
    void showNote(const QString& text, const QString& title) override { w.showBubble(text, title); }
    void showPoints(int points, int total) override { w.showPointsToast(points, total); }
    // ---- What the parts say over the pet
    void showQuote(const QString& text, int durationMs, const QString& favoriteText, int category) override
    {
        w.showQuoteBubble(text, durationMs, QString(), favoriteText, category);
    }
    void showCard(const QString& text, bool positive, int style) override { w.showCardBubble(text, positive, style); }
    bool castLine(const QString& lineKey, bool important) override { return w.tryCast(lineKey, important); }
    void openRiddle(const QString& question, const QString& answer, const QString& prefix) override
    {
        w.m_commands->openRiddle(question, answer, prefix);
    }

    // ---- Toys
    bool mayPlayBall() const override { return !w.m_config || w.m_config->canPlayBall(); }
    QString petKind() const override { return w.petKind(); }

    // ---- Speech: bubbles, cards and notices beside the pet
    QWidget* nameTag() const override { return w.m_nameLabel; }
    QImage photo() override { return w.checkInPhoto(); }

    // ---- Command entry and the chat
    QString displayName() const override { return w.displayName(); }
    bool isPrimary() const override { return household().primaryWidget() == &w; }
    QString lanCommand(const QString& typed) const override { return PetLan::modeCommand(typed); }
    void lanAnnounceIntent(const Command::ParsedCommand& parsed) override { w.m_lan->announce(parsed); }
    void showAnswer(const QString& text, int durationMs, const QString& question) override
    {
        w.showQuoteBubble(text, durationMs, question);
    }
    qint64 lastSpeechMs() const override { return w.m_speech->lastSpeechMs(); }
    void showRiddle(const QString& text) override { w.m_speech->showRiddle(text); }
    void dropRiddle() override { w.m_speech->dropRiddle(); }
    void raiseRiddleChip() override { w.m_speech->raiseRiddleChip(); }

    // ---- Home and nest
    void hideSpeech() override { w.hideBubbles(); }

    // ---- Program shortcuts and LAN announcements
    void showResult(const QString& text, bool ok) override { w.m_speech->showResult(text, ok); }

    // ---- Explore trips
    bool mayExplore() const override { return !w.m_config || w.m_config->canExplore(); }
    bool hasDeclaredFrames(PetAction action) const override
    {
        return w.m_config && w.m_renderer && w.m_config->hasAction(action) && w.m_renderer->hasFrames(action);
    }
    bool outOnTrip() const override { return w.m_explore->out(); }
    void endHiding() override
    {
        w.m_fullscreenHidden = false;
        w.m_hotkeyHidden = false;
    }
    void showGains(const QStringList& lines) override { w.showGainToast(lines); }

    // ---- Placement, full-screen hiding and silent character updates
    void setHiddenForFullscreen(bool hidden) override { w.m_fullscreenHidden = hidden; }
    // A window the hub has let go of (a removed slot, destroyed later) may meanwhile share its slot
    // id with the companion now in that slot; its late save would move that one's spot.
    bool holdsSlot() const override { return household().widgetForSlot(w.m_slotId) == &w; }
    bool freeForSwap() const override
    {
        return !w.m_motion->isRunning() && !w.m_explore->exploring() && !w.m_motion->isWandering()
               && !w.m_toys->selfPlaying() && !w.m_sceneBusy && !w.m_naps->tiredNap() && !w.m_lowSatietyRest;
    }
    // The package's pictures changed on disk: decoded art of the old files must not be reused.
    void reloadUpdatedPackage() override
    {
        w.m_sprites->forgetArt();
        w.loadPetConfig();
        w.update();
    }

    // ---- Sprite variants
    PetRenderer* renderer() const override { return w.m_renderer; }

private:
    CharacterWidget& w;
};

// The view comes first and goes last: every part holds it.
CharacterWidget::CharacterWidget(int slotId, PetWindowKind kind, QWidget* parent)
    : QWidget(parent)
    , m_view(std::make_unique<View>(*this))
    , m_slotId(slotId)
    , m_kind(kind)
{
    construct();
}

CharacterWidget::CharacterWidget(QWidget* parent)
    : QWidget(parent)
    , m_view(std::make_unique<View>(*this))
{
    construct();
}

void CharacterWidget::makeParts()
{
    PetHousehold& household = Desktop::household();
    m_sprites = new PetSprites(*m_view, this);
    m_naps = new PetNaps(*m_view, this);
    m_groundFood = new PetGroundFood(*m_view, this);
    m_meals = new PetMeals(*m_view, household, this);
    m_mood = new PetMood(*m_view, this);
    m_speech = new PetSpeech(*m_view, this);
    connect(m_groundFood, &PetGroundFood::eat, this, [this](const QString& foodId) { m_meals->feed(foodId, true); });
    connect(m_meals, &PetMeals::foodDropped, m_groundFood, &PetGroundFood::place);
    m_motion = new PetMotion(*m_view, m_kind == PetWindowKind::Desktop, this);
    connect(m_motion, &PetMotion::runEnded, m_groundFood, &PetGroundFood::runEnded);
    m_home = new PetHome(*m_view, household, *m_motion, this);
    connect(m_motion, &PetMotion::homeRunEnded, m_home, &PetHome::walkEnded);
    // A trip's gaits stay decoded while it lasts; its end lets them go as any other action.
    connect(m_motion, &PetMotion::settled, this, [this] { releaseUnplayedFrames(PetAction::None); });
    m_plants = new PetPlants(*m_view, household, this);
    m_care = new PetCare(*m_view, household, this);
    m_triggers = new PetTriggers(*m_view, this);
    m_toys = new PetToys(*m_view, *m_motion, this);
    m_explore = new PetExplore(*m_view, household, *m_motion, m_kind == PetWindowKind::Desktop, this);
    m_placement = new PetPlacement(*m_view, household, *m_motion, this);
    // A cat-wand chase is one outing: its spot is saved once the chase is over.
    connect(m_toys, &PetToys::settled, m_placement, &PetPlacement::saveTripEnd);
    m_hotSwap = new PetHotSwap(*m_view, m_kind == PetWindowKind::Desktop, this);
    m_shortcuts = new PetShortcuts(*m_view, this);
    m_lan = new PetLan(*m_view, this);
    m_commands = new PetCommands(*m_view, household, this);
    connect(m_speech, &PetSpeech::riddleClosed, m_commands, &PetCommands::riddleClosed);
    // A text typed while the explore box waits opens the box first.
    connect(m_commands, &PetCommands::entered, this, [this] {
        if (m_explore->boxWaiting())
            m_explore->openBox();
    });
}

CharacterWidget::~CharacterWidget()
{
    m_home->close();
    savePendingPosition();
    household().unregisterWidget(this);
    delete m_nameLabel;
    delete m_commands;
    delete m_speech;
    // The other parts go before their view, in the order they were made.
    for (QObject* part : std::initializer_list<QObject*>{m_sprites, m_naps, m_groundFood, m_meals, m_mood, m_motion, m_home,
                                                         m_plants, m_care, m_triggers, m_toys, m_explore,
                                                         m_placement, m_hotSwap, m_shortcuts, m_lan})
        delete part;
}

bool CharacterWidget::hasActionArt(PetAction action) const
{
    if (!m_config || !m_config->hasAction(action) || !m_config->sprites().contains(action))
        return false;
    return !m_renderer || m_renderer->isLoaded() || m_renderer->hasFrames(action);
}

void CharacterWidget::enableDesktopClickRun()
{
    household().setDesktopClickTarget(this);
    logInfo(LogCategory::Widget, QStringLiteral("desktop-click run enabled"));
}

void CharacterWidget::onDesktopDoubleClicked(const QPoint& global)
{
    logInfo(LogCategory::Widget, QStringLiteral("desktop double-click at (%1,%2)").arg(global.x()).arg(global.y()));
    m_motion->runToPoint(global, false, false, false);
}

bool CharacterWidget::isSnoozing() const
{
    return m_naps->isSnoozing();
}

PetCareService& CharacterWidget::care() const
{
    return *m_care;
}

PetHomeService& CharacterWidget::home() const
{
    return *m_home;
}

PetMotionService& CharacterWidget::motion() const
{
    return *m_motion;
}

PetExploreService& CharacterWidget::explore() const
{
    return *m_explore;
}

PetToysService& CharacterWidget::toys() const
{
    return *m_toys;
}

PetMealsService& CharacterWidget::meals() const
{
    return *m_meals;
}

PetPlantsService& CharacterWidget::plants() const
{
    return *m_plants;
}

PetCommandsService& CharacterWidget::commands() const
{
    return *m_commands;
}

PetShortcutsService& CharacterWidget::shortcuts() const
{
    return *m_shortcuts;
}

void CharacterWidget::holdScene(int ms)
{
    m_sceneBusy = true;
    QTimer::singleShot(ms, this, [this] { m_sceneBusy = false; });
}

} // namespace Desktop
