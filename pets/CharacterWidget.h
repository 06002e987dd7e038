#pragma once

#include "animation/FrameRetention.h"
#include "animation/PetNames.h"
#include "pets/PetServices.h"
#include "pets/PetWindowKind.h"

#include <QHash>
#include <QImage>
#include <QRegion>
#include <QPair>
#include <QSet>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QIcon;
class QLabel;
class QMenu;
class QPainter;
class QTimer;
struct FoodItem;
namespace Test {
class PetWindowPeer;
}

namespace Core {
class NeedModel;
enum class WalkMode;
}

namespace Desktop {

class AnimationController;
class Character;
class FaceController;
class PetCare;
class PetCommands;
class PetConfig;
class PetExplore;
class PetGroundFood;
class PetHome;
class PetHotSwap;
class PetLan;
class PetMeals;
class PetMood;
class PetMotion;
class PetNaps;
class PetPlacement;
class PetPlants;
class PetRenderer;
class PetShortcuts;
class PetSpeech;
class PetSprites;
class PetToys;
class PetTriggers;
class SoundController;

// The window of one companion on the desktop: a frameless, translucent, always-on-top window that
// loads its character, ticks its animation and paints it. The hub hands it the size and the name
// it shows; a part's service is reached through the part's own interface.
class CharacterWidget : public QWidget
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
    QString displayName() const { return m_displayName; }
    QString petKind() const;
    bool isPlant() const;
    int needLevel(const QString& key, int fallback) const;
    Core::NeedModel* needModel() const;
    void updateLowSatietyRest();

    // ---- Playback and moving about
    void playAction(PetAction action, int variantHint);
    bool hasActionArt(PetAction action) const;
    // Where the pet's feet are, as a fraction of the window height.
    double footLineRatio() const;
    void onDesktopDoubleClicked(const QPoint& global);
    void enableDesktopClickRun();
    // The hub's spot for a window that has no saved position yet, set before the first show.
    void setPlacementHint(const QPoint& hint);
    // A move the user made (a drag): the slot keeps the spot once the window has rested there. The
    // program's own moves (first placement, lining up, walking) keep the saved position unchanged.
    void moveByUser(const QPoint& topLeft);
    void savePendingPosition();

    // ---- What the companion hub routes to the pet; speech: bubbles, cards and notices beside it
    void showAnnounceCard(const QString& id, const QString& type, const QString& text, const QByteArray& image);
    void showLanFeed(const QString& text, const QByteArray& image);
    void showPointsToast(int points, int total);
    // The lines of what the pet gained, as a toast beside it.
    void showGainToast(const QStringList& lines);
    void showBubble(const QString& text, const QString& title = QString());
    // A duration of 0 or less keeps the bubble until something hides it.
    void showQuoteBubble(const QString& text, int durationMs, const QString& searchQuery = QString(),
                         const QString& favoriteText = QString(), int favoriteCategory = 3);
    // Style 0 is the light card, 1 the dark one.
    void showCardBubble(const QString& text, bool positive, int style);
    void hideBubbles();
    // In plain words what the newest speech window still on screen says (a title after its line).
    QString bubbleText() const;
    // The pet as the check-in card frames it: the current sprite frame at base size on
    // transparency, or the window's own look when there is no frame to draw.
    QImage checkInPhoto();

    // ---- The parts' services, each the part's own narrow interface
    PetCareService& care() const;
    PetHomeService& home() const;
    PetMotionService& motion() const;
    PetExploreService& explore() const;
    PetToysService& toys() const;
    PetMealsService& meals() const;
    PetPlantsService& plants() const;
    PetCommandsService& commands() const;
    PetShortcutsService& shortcuts() const;

    // ---- Input and presence
    const char* busyReason(bool ignoreAction) const;
    bool canShowPremiumStars() const;
    void setHovered(bool on);
    void refreshHover();
    void updateCornerMode();
    bool cornerMode() const { return m_cornerMode; }
    void recallToDesktop();
    void hideForHotkey();
    bool staysHidden() const;
    bool isUnderTopmostWindow() const;

    // ---- The pet's context menu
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

public slots:
    // Asleep: sleeping, or peeking out of a sleep.
    bool isSnoozing() const;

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
    // The tests that look at a part's own state on a real window.
    friend class ::Test::PetWindowPeer;

    // What the parts see of the window; it outlives them.
    class View;
    std::unique_ptr<View> m_view;

    void construct();
    // The parts, each seeing the window through the view.
    void makeParts();
    // A slot's companion on the desktop, the window whose state the slot store keeps.
    bool hasSlot() const { return m_kind == PetWindowKind::Desktop && m_slotId >= 0; }
    void releaseCharacter();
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
    // Identifies the pictures of the action shown now, in the way it is shown (frames, facing, held).
    qint64 actionKey() const;
    void updateShapeMask();
    // With a compositor: the window takes the mouse on what the action shown draws in any of its
    // pictures, so it changes its input shape when an action starts, not on every frame.
    void updateInputShape();
    void forgetOutlines();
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

    // Bumped whenever the frames change under the same action and index (reload, variant, size).
    qint64 m_pictureGeneration = 0;
    // What the window shows once the paints asked for are done; a tick changing none of it skips the repaint.
    qint64 m_paintedKey = -1;
    qint64 m_maskKey = -1;
    // Outlines by picture: those of the resting loop and of the actions on a timer, which come back
    // every few seconds, and those of the last other action shown.
    QHash<qint64, QRegion> m_recurringMasks;
    PetAction m_maskAction = PetAction::None;
    QHash<qint64, QRegion> m_maskCache;
    QRegion m_appliedMask;
    // By action key: the outlines of the pictures seen so far united, and which pictures they are.
    struct Reach
    {
        QRegion shape;
        QSet<qint64> pictures;
    };
    QHash<qint64, Reach> m_reaches;
    // Outlines computed from the picture: the costly part of a shape change.
    int m_outlinesCut = 0;
    // Held only while the changes from its picture are still being learned.
    QImage m_rendered;
    qint64 m_renderedKey = -1;
    QHash<QPair<qint64, qint64>, QRect> m_changedAreas;

    // ---- Input, presence and the menu
    QRect petScreenRect() const;
    void fullscreenCheck();
    void showContextMenu(const QPoint& global);
    void addRoleMenu(QMenu* menu, QLabel* hideHint);
    void addShortcutMenu(QMenu* menu);
    void addInteractMenu(QMenu* menu);
    void addFeedMenu(QMenu* menu);
    void addToyMenu(QMenu* menu);
    void showHideHint(QLabel* hint, bool onHideEntry);
    void playBallScene();
    void holdScene(int ms); // the pet stays where it is for `ms`: nothing sets off meanwhile
    // Runs the work on a later turn of the event loop, dropped when the window is gone.
    void nextTurn(std::function<void()> work);

    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_clampingMove = false;
    bool m_hovered = false;
    QTimer* m_hoverTimer = nullptr;
    QTimer* m_statusTimer = nullptr;
    bool m_cornerMode = false;
    qint64 m_lastMicMs = 0;
    QString m_lastMicUser;
    // The foot line as measured for this renderer and window size.
    mutable double m_footLine = 0.0;
    mutable const PetRenderer* m_footLineRenderer = nullptr;
    mutable QSize m_footLineSize;
    QPointer<QWidget> m_settingsPanel;
    QPointer<QWidget> m_statsPanel;

    // ---- The parts, in the order they are made
    PetSprites* m_sprites = nullptr;
    PetNaps* m_naps = nullptr;
    PetGroundFood* m_groundFood = nullptr;
    PetMeals* m_meals = nullptr;
    PetMood* m_mood = nullptr;
    PetSpeech* m_speech = nullptr;
    PetMotion* m_motion = nullptr;
    PetHome* m_home = nullptr;
    PetPlants* m_plants = nullptr;
    PetCare* m_care = nullptr;
    PetTriggers* m_triggers = nullptr;
    PetToys* m_toys = nullptr;
    PetExplore* m_explore = nullptr;
    PetPlacement* m_placement = nullptr;
    PetHotSwap* m_hotSwap = nullptr;
    PetShortcuts* m_shortcuts = nullptr;
    PetLan* m_lan = nullptr;
    PetCommands* m_commands = nullptr;
};

} // namespace Desktop
