#pragma once

#include "animation/FrameRetention.h"
#include "animation/PetNames.h"
#include "animation/SpriteFrames.h"
#include "pets/PetView.h"
#include "pets/PetWindowKind.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QVector>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QIcon;
class QLabel;
class QButtonGroup;
class QDialog;
class QMenu;
class QPainter;
class QTimer;
struct FoodItem;
// Sets the state of later trips, toys and home that the input handlers read.
class CharacterWidgetInputTest;
class CharacterWidgetTest;
class CharacterWidgetMotionTest;
class CharacterWidgetMealsTest;
class CharacterWidgetMenuTest;
class CompanionHubVisibilityTest;

namespace Core {
class NeedModel;
enum class WalkMode;
}

namespace Desktop {

class AnimationController;
class Character;
class CharacterArt;
class FaceController;
class PetConfig;
class PetExplore;
class PetGroundFood;
class PetHome;
class PetHotSwap;
class PetLan;
class PetMeals;
class PetCommands;
class PetMood;
class PetMotion;
class PetCare;
class PetNaps;
class PetPlacement;
class PetPlants;
class PetToys;
class PetRenderer;
class PetShortcuts;
class PetSpeech;
class PetTriggers;
class SleepZzz;
class SoundController;

// The window of one companion on the desktop: a frameless, translucent, always-on-top window that
// loads its character, ticks its animation and paints it. The hub hands it the size and the name
// it shows.
class CharacterWidget : public QWidget, private PetView
{
    Q_OBJECT
public:
    CharacterWidget(int slotId, PetWindowKind kind, QWidget* parent);
    // The preview window: slot -1.
    explicit CharacterWidget(QWidget* parent = nullptr);
    ~CharacterWidget() override;

    int slotId() const { return m_slotId; }
    PetWindowKind kind() const { return m_kind; }
    QString petId() const { return m_petId; }
    PetConfig* config() const { return m_config; }
    PetRenderer* renderer() const { return m_renderer; }
    AnimationController* animation() const { return m_anim; }
    int frameInterval() const;
    // The frame tick's interval while something moves; idle actions tick slower.
    static constexpr int FrameTickMs = 16;

    // ---- Character loading and size
    void loadPet(const QString& petId);
    void loadPetConfig();
    // The size in percent of the character's display size, already within its limits.
    void setSizePercent(int percent);
    // How often the pet sets out on its own; the hub pushes the user's mode.
    void setWalkMode(Core::WalkMode mode);
    void applySize();
    void setDisplayName(const QString& name);
    void updateNameLabel();
    QString displayName() const override { return m_displayName; }
    QString petKind() const override;
    bool isPlant() const;
    int needLevel(const QString& key, int fallback) const override;
    Core::NeedModel* needModel() const;
    void updateLowSatietyRest();

    // ---- Playback
    void playAction(PetAction action, int variantHint);
    int currentVariant(PetAction action) const { return m_currentVariant.value(action, 0); }
    int variantCount(PetAction action) const { return m_variantPool.value(action).size(); }

    // ---- Placement
    // The hub's spot for a window that has no saved position yet, set before the first show.
    void setPlacementHint(const QPoint& hint);
    // A move the user made (a drag): the slot keeps the spot once the window has rested there. The
    // program's own moves (first placement, lining up, walking) keep the saved position unchanged.
    void moveByUser(const QPoint& topLeft);

    // ---- What the companion hub routes to the pet
    void showAnnounceCard(const QString& id, const QString& type, const QString& text, const QByteArray& image);
    void showLanFeed(const QString& text, const QByteArray& image);
    void showPointsToast(int points, int total);

    // ---- Speech: bubbles, cards and notices beside the pet
    void showBubble(const QString& text, const QString& title = QString());
    // A duration of 0 or less keeps the bubble until something hides it.
    void showQuoteBubble(const QString& text, int durationMs, const QString& searchQuery = QString(),
                         const QString& favoriteText = QString(), int favoriteCategory = 3);
    // Style 0 is the light card, 1 the dark one.
    void showCardBubble(const QString& text, bool positive, int style);
    void showResultBubble(const QString& text, bool ok);
    void hideBubbles();
    void ensureRiddleCard();
    // Stores the open riddle that the riddle card shows.
    void setOpenRiddle(const QString& question, const QString& answer, const QString& prefix);
    // In plain words what the newest speech window still on screen says (a title after its line).
    QString bubbleText() const;
    PetSpeech* speech() const { return m_speech; }

    // ---- Toasts and badges beside the pet
    void showFoodGains(const FoodItem* food);
    void showGainLines(const QStringList& lines);
    void showMealStars(int stars);
    void showFoodCheckIn(const QString& foodId);
    // The pet as the check-in card frames it: the current sprite frame at base size on
    // transparency, or the window's own look when there is no frame to draw.
    QImage checkInPhoto();

    // ---- Input and presence
    const char* busyReason(bool ignoreAction) const override;
    bool canShowPremiumStars() const;
    void setHovered(bool on);
    void refreshHover();
    void updateCornerMode();
    bool cornerMode() const override { return m_cornerMode; }

    // ---- Shell
    void recallToDesktop();
    void hideForHotkey();
    bool staysHidden() const;
    bool isUnderTopmostWindow() const;

    // ---- Command entry, intent dispatch and the chat
    PetCommands* commands() const { return m_commands; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // One picture set of an action's sprite-variant pool and how it plays.
    struct SpriteVariantFrames
    {
        SpriteFrames frames;
        int fps = 0;
        bool foodPop = false;
        int eatLoopFirst = -1;
        int eatLoopLast = -1;
        int eatLoopMs = 0;
    };

    void construct();
    // A slot's companion on the desktop, the window whose state the slot store keeps.
    bool hasSlot() const { return m_kind == PetWindowKind::Desktop && m_slotId >= 0; }
    void releaseCharacter();
    void clearVariantPool();
    void loadSpriteFrames();
    SpriteFrames loadFrames(const QString& sheet, int row, int count, int startColumn, int frameWidth,
                            int frameHeight, const QStringList& frameFiles) const;
    void onFrameTick();
    // Sets the frame tick to wake when the picture next changes, or at the tick interval while
    // something moves continuously; with nothing due it rests until an action starts.
    void scheduleFrameTick();
    void wakeFrameTick();
    // Drops the decoded frames of actions not on show that will not play soon, and decodes ahead
    // those that are due soon; `playing` has just started (None: a review on the retention timer).
    void releaseUnplayedFrames(PetAction playing);
    void onActionStarted(PetAction action);
    void onActionFinished(PetAction action);
    void onSequenceEnded(PetAction action);
    void pickSpriteVariant(PetAction action, int variantHint);
    void paintCharacter(QPainter& p, const QRect& area) const;
    // The window's whole sprite picture, drawn once per picture key: outlines are cut from it and
    // new changes measured on it.
    const QImage& renderedFrame();
    // Where the window's picture changes from the one of `shownKey` to the current one: a change
    // seen before is known, a new one is measured, the whole window when nothing is left to measure on.
    QRect renderChange(qint64 shownKey);
    // Where the rendered picture differs from `previous`; the window when sizes differ.
    QRect changedArea(const QImage& previous, qint64 previousKey);
    // Identifies the picture the window shows now; equal keys mean an identical paint.
    qint64 pictureKey() const;
    void updateShapeMask();
    bool tryCast(const QString& lineKey, bool important);

    QString m_petId;
    int m_slotId = -1;
    PetWindowKind m_kind = PetWindowKind::Preview;
    int m_sizePercent = 100;
    QString m_displayName;
    Character* m_character = nullptr;
    PetConfig* m_config = nullptr;
    AnimationController* m_anim = nullptr;
    FaceController* m_face = nullptr;
    SoundController* m_sound = nullptr;
    PetRenderer* m_renderer = nullptr;
    Core::NeedModel* m_needModel = nullptr;
    int m_baseWidth = 0;
    int m_baseHeight = 0;

    QLabel* m_nameLabel = nullptr;

    bool m_hotkeyHidden = false;
    bool m_fullscreenHidden = false;
    bool m_sceneBusy = false;
    bool m_lowSatietyRest = false;

    QTimer* m_frameTimer = nullptr;
    // The tick interval by the rule (16 ms, 50 ms while an idle action plays without a blend).
    int m_tickInterval = FrameTickMs;
    // The tick rests (waits for a frame or an action) rather than running at the interval.
    bool m_tickResting = false;
    // Which actions keep their decoded frames, and the timer that looks at it again.
    FrameRetention m_frameRetention;
    QTimer* m_frameRetentionTimer = nullptr;

    // The character folder's shared decoded art and where its files are looked for.
    std::shared_ptr<CharacterArt> m_art;
    QStringList m_searchRoots;
    // Bumped whenever the frames change under the same action and index (reload, variant, size).
    qint64 m_pictureGeneration = 0;

    // The sprite-variant pool: per action, index 0 is the action's own frames.
    QMap<PetAction, QList<SpriteVariantFrames>> m_variantPool;
    QMap<PetAction, int> m_currentVariant;

    // What the window shows once the paints asked for are done; a tick that changes none of it
    // skips the repaint.
    qint64 m_paintedKey = -1;
    qint64 m_maskKey = -1;
    // Outlines by picture: those of the resting loop and of the actions on a timer, which come back
    // every few seconds, and those of the last other action shown.
    QHash<qint64, QRegion> m_recurringMasks;
    PetAction m_maskAction = PetAction::None;
    QHash<qint64, QRegion> m_maskCache;
    QRegion m_appliedMask;
    // Outlines computed from the picture: the costly part of a shape change.
    int m_outlinesCut = 0;
    // Held only while the changes from its picture are still being learned.
    QImage m_rendered;
    qint64 m_renderedKey = -1;
    QHash<QPair<qint64, qint64>, QRect> m_changedAreas;
    friend class ::CharacterWidgetTest;

    // ---- Input and presence
    friend class ::CharacterWidgetInputTest;
    friend class ::CompanionHubVisibilityTest;
    QRect petScreenRect() const;
    void fullscreenCheck();
    void showContextMenu(const QPoint& global);

    PetSpeech* m_speech = nullptr;

    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_clampingMove = false;
    bool m_hovered = false;
    QTimer* m_hoverTimer = nullptr;
    QTimer* m_statusTimer = nullptr;
    bool m_cornerMode = false;
    qint64 m_lastMicMs = 0;
    QString m_lastMicUser;

    // ---- Command entry, intent dispatch and the chat
    bool isPrimary() const override;
    QString lanCommand(const QString& typed) const override;
    void lanAnnounceIntent(const Command::ParsedCommand& parsed) override;

    PetCommands* m_commands = nullptr;
    // ---- Care lines and daily moments
public:
    PetCare* care() const { return m_care; }
    // One line drawn uniformly from the list; empty for an empty list.
    static QString pickLine(const QStringList& lines);

private:
    bool hiddenByHotkey() const override { return m_hotkeyHidden; }
    bool hiddenForFullscreen() const override { return m_fullscreenHidden; }
    bool inNest() const override;
    bool napping() const override { return tiredNap(); }
    void showNote(const QString& text) override { showBubble(text); }
    void showPoints(int points, int total) override { showPointsToast(points, total); }
    void openRiddle(const QString& question, const QString& answer, const QString& prefix) override;

    PetCare* m_care = nullptr;

    // ---- Walking, wander trips, running, run-to-point and jumps
public:
    PetMotion* motion() const { return m_motion; }
    bool hasActionArt(PetAction action) const;
    void onDesktopDoubleClicked(const QPoint& global);
    void enableDesktopClickRun();

private:
    // Sets the corner mode and reads the frame tick the motion steps on.
    friend class ::CharacterWidgetMotionTest;
    PetMotion* m_motion = nullptr;

    // ---- Feeding, meals and food on the desktop
public:
    // Opens the overlay that puts the food down on the desktop; a plant is fed at once.
    void startFoodDrop(const QString& foodId);
    PetMeals* meals() const { return m_meals; }
    PetGroundFood* groundFood() const { return m_groundFood; }
    // One play of the action's clip in ms; 0 when neither its variant nor its record tells.
    int clipDurationMs(PetAction action) const;
    bool variantShowsFood(PetAction action) const;
    // Where the pet's feet are, as a fraction of the window height.
    double footLineRatio() const override;

private:
    friend class ::CharacterWidgetMealsTest;
    // What a meal sees of the window.
    bool isPlantKind() const override { return isPlant(); }
    void tendPlant(const FoodItem& food) override { feedPlant(food); }
    QString characterId() const override { return m_petId; }
    Core::NeedModel* needs() const override { return needModel(); }
    void holdScene(int ms) override;
    void endLowSatietyRest() override { m_lowSatietyRest = false; }
    PetClip clip(PetAction action) const override;
    void holdLoop(PetAction action, int first, int last) override;
    void releaseLoop(PetAction action) override;
    QRect screenRect() const override { return petScreenRect(); }
    void showMealToasts(const FoodItem& food) override;
    bool mayShowStars() const override { return canShowPremiumStars(); }
    void showStars(int tier) override { showMealStars(tier); }

    PetGroundFood* m_groundFood = nullptr;
    PetMeals* m_meals = nullptr;
    // The foot line as measured for this renderer and window size.
    mutable double m_footLine = 0.0;
    mutable const PetRenderer* m_footLineRenderer = nullptr;
    mutable QSize m_footLineSize;

    // ---- The pet's context menu
public:
    // Fills `menu` with the entries of this moment; `hideHint` is the label the hide entry shows.
    void buildContextMenu(QMenu* menu, QLabel* hideHint);
    void buildCharacterSwitchMenu(QMenu* menu);
    void showCharacterSwitchMenu();
    void switchCharacter(const QString& characterId);
    void toggleHomeVisible(bool wasHidden);
    void openSettingsPanel();
    void openStatsPanel();
    // Moves a submenu up so that its first entry lines up with the entry that opened it.
    static void alignSubmenu(QMenu* submenu);
    // The hide entry's hint for the display text of the show/hide hot key (empty: none bound).
    static QString hideHintFor(const QString& keys);
    QIcon foodIcon(const FoodItem& food) const;

private:
    friend class ::CharacterWidgetMenuTest;
    void addRoleMenu(QMenu* menu, QLabel* hideHint);
    void addShortcutMenu(QMenu* menu);
    void addInteractMenu(QMenu* menu);
    void addFeedMenu(QMenu* menu);
    void addToyMenu(QMenu* menu);
    void showHideHint(QLabel* hint, bool onHideEntry);
    void playBallScene();
    // Runs the work on a later turn of the event loop, dropped when the window is gone.
    void nextTurn(std::function<void()> work);

    QPointer<QWidget> m_settingsPanel;
    QPointer<QWidget> m_statsPanel;

    // ---- Home and nest
public:
    PetHome* home() const { return m_home; }

private:
    void hideSpeech() override { hideBubbles(); }

    PetHome* m_home = nullptr;

    // ---- Configured triggers and periodic timers
public:
    PetTriggers* triggers() const { return m_triggers; }

private:
    PetTriggers* m_triggers = nullptr;

    // ---- Mood panel and mood moments
public:
    void showMoodPanel();
    PetMood* mood() const { return m_mood; }

private:
    // What the mood's moments see of the window.
    bool moving() const override;
    bool exploring() const override;
    bool talking() const override;
    QStringList ambientLines() const override;
    bool hasFrames(PetAction action) const override;
    void playWithBall() override;

    PetMood* m_mood = nullptr;

    // ---- Toys: the ball, the cat wand, the paper plane, the catching game and toys from the bag
public:
    PetToys* toys() const { return m_toys; }

private:
    // What the toys see of the window.
    bool catWandActive() const override;
    bool mayPlayBall() const override;

    PetToys* m_toys = nullptr;

    // ---- Program shortcuts
public:
    PetShortcuts* shortcuts() const { return m_shortcuts; }

private:
    void showResult(const QString& text, bool ok) override { showResultBubble(text, ok); }

    PetShortcuts* m_shortcuts = nullptr;

    // ---- LAN announcements from the pet
public:
    PetLan* lan() const { return m_lan; }

private:
    PetLan* m_lan = nullptr;

    // ---- Placement, full-screen hiding and silent character updates
public:
    PetPlacement* placement() const { return m_placement; }
    PetHotSwap* hotSwap() const { return m_hotSwap; }
    void savePendingPosition();

private:
    void setHiddenForFullscreen(bool hidden) override { m_fullscreenHidden = hidden; }
    bool holdsSlot() const override;
    bool freeForSwap() const override;
    void reloadUpdatedPackage() override;

    PetPlacement* m_placement = nullptr;
    PetHotSwap* m_hotSwap = nullptr;

    // ---- Plant growth and care
public:
    PetPlants* plants() const { return m_plants; }
    void waterPlant();
    void feedPlant(const FoodItem& food);

private:
    PetConfig* petConfig() const override { return m_config; }
    int careSlot() const override { return hasSlot() ? m_slotId : -1; }
    void reloadCharacter() override;
    void changeNeed(const QString& key, int delta) override;

    PetPlants* m_plants = nullptr;

    // ---- Naps, snooze, peek and wake
public slots:
    // Asleep: sleeping, or peeking out of a sleep.
    bool isSnoozing() const;

public:
    PetNaps* naps() const { return m_naps; }
    bool tiredNap() const;
    void wakeForUserAction() override;

private:
    PetNaps* m_naps = nullptr;

    // ---- What the parts see of the window
    QWidget* petWindow() override { return this; }
    bool hasCharacter() const override { return m_anim; }
    PetAction currentAction() const override;
    void play(PetAction action, int variantHint) override { playAction(action, variantHint); }
    void stopAction() override;
    bool hasArt(PetAction action) const override { return hasActionArt(action); }
    int resumeFrame(PetAction action) const override;
    void setResumeFrame(PetAction action, int frame) override;
    bool lowSatietyRest() const override { return m_lowSatietyRest; }
    bool sceneBusy() const override { return m_sceneBusy; }
    void showQuote(const QString& text, int durationMs, const QString& favoriteText, int category) override;
    void showCard(const QString& text, bool positive, int style) override { showCardBubble(text, positive, style); }
    bool castLine(const QString& lineKey, bool important) override { return tryCast(lineKey, important); }
    bool inSight() const override;
    bool freeToGo() const override;
    bool runTo(const QPoint& centre) override;
    bool mayMove() const override;
    void setMirrored(bool mirrored) override;
    int spriteClipMs(PetAction action) const override;
    QWidget* nameTag() const override;
    QImage photo() override { return checkInPhoto(); }

    // ---- Explore trips
public:
    PetExplore* explore() const { return m_explore; }

private:
    bool mayExplore() const override;
    bool hasDeclaredFrames(PetAction action) const override;
    void endHiding() override;
    void showGains(const QStringList& lines) override { showGainLines(lines); }

    PetExplore* m_explore = nullptr;
};

} // namespace Desktop
