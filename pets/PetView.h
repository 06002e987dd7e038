#pragma once

#include "animation/PetNames.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;
struct FoodItem;

namespace Core {
class NeedModel;
}

namespace Command {
struct ParsedCommand;
}

namespace Desktop {

class PetConfig;
class PetRenderer;

// How an action's current variant plays: its length, whether the food shows at the pet's mouth,
// and the frames its chewing loop holds (none when the first is negative).
struct PetClip
{
    int variant = 0;
    int durationMs = 0;
    bool showsFood = true;
    int eatLoopFirst = -1;
    int eatLoopLast = -1;
    int eatLoopMs = 0;
};

// What the parts of a pet window (naps, ground food) may ask of it. One view for all of them: they
// share the playback and the busy states, and a part that needs less simply calls less. The window
// implements it; tests hand a part a fake.
class PetView
{
public:
    virtual ~PetView() = default;

    // The window the part's own windows stand beside; also its size, place and visibility.
    virtual QWidget* petWindow() = 0;

    // ---- The character and what it plays
    virtual bool hasCharacter() const = 0;
    // PetAction::None while nothing plays.
    virtual PetAction currentAction() const = 0;
    virtual void play(PetAction action, int variantHint = 0) = 0;
    virtual void stopAction() = 0;
    virtual bool hasArt(PetAction action) const = 0;
    // The frame an action goes on from after an interruption; 0 when it starts over.
    virtual int resumeFrame(PetAction action) const = 0;
    virtual void setResumeFrame(PetAction action, int frame) = 0;

    // ---- Needs and the moments that keep the pet where it is
    virtual int needLevel(const QString& key, int fallback) const = 0;
    // The pet lies down when it is too hungry; a meal ends that rest.
    virtual bool lowSatietyRest() const = 0;
    virtual bool sceneBusy() const = 0;

    // ---- Going to a spot
    // Shown and not hidden by the hot key or a full-screen program.
    virtual bool inSight() const = 0;
    // In sight, standing on the desktop: not running, exploring or chasing the cat wand.
    virtual bool freeToGo() const = 0;
    // Runs the window's centre to `centre`; false when the run was refused.
    virtual bool runTo(const QPoint& centre) = 0;
    virtual void wakeForUserAction() = 0;
    // Where the pet's feet are, as a fraction of the window height.
    virtual double footLineRatio() const = 0;

    // ---- Meals
    // A plant takes its food as care, not as a meal.
    virtual bool isPlantKind() const = 0;
    virtual void tendPlant(const FoodItem& food) = 0;
    // The character's id, as the feeding log keeps it.
    virtual QString characterId() const = 0;
    // The live needs; null for a window without them.
    virtual Core::NeedModel* needs() const = 0;
    // Keeps the pet in its scene for `ms`: nothing of its own starts meanwhile.
    virtual void holdScene(int ms) = 0;
    virtual void endLowSatietyRest() = 0;
    virtual PetClip clip(PetAction action) const = 0;
    // Holds the action on its frames first..last until released.
    virtual void holdLoop(PetAction action, int first, int last) = 0;
    virtual void releaseLoop(PetAction action) = 0;
    // Where the pet shows on the screen: the window, or its nest while it is at home.
    virtual QRect screenRect() const = 0;
    // What the food gave, and the chance to check it in.
    virtual void showMealToasts(const FoodItem& food) = 0;
    // The stars of a top food: only while the user is there to see them.
    virtual bool mayShowStars() const = 0;
    virtual void showStars(int tier) = 0;

    // ---- What the parts say over the pet
    // The line bubble for `durationMs` (0 or less: until something hides it); a non-empty
    // `favoriteText` may be kept as a favourite of `category`.
    virtual void showQuote(const QString& text, int durationMs, const QString& favoriteText = QString(),
                           int category = 3) = 0;
    // The card that answers a meal or a toy, and the dark one that answers a plant's care.
    static constexpr int LightCard = 0;
    static constexpr int DarkCard = 1;
    virtual void showCard(const QString& text, bool positive, int style) = 0;
    // Whether the line may be said now: the character's speech may be off; `important` lines always may.
    virtual bool castLine(const QString& lineKey, bool important) = 0;

    // ---- Mood moments
    // On a run or a wander trip.
    virtual bool moving() const = 0;
    virtual bool exploring() const = 0;
    // The command box or a speech bubble is open.
    virtual bool talking() const = 0;
    // The character's own lines for a happy moment.
    virtual QStringList ambientLines() const = 0;
    // Frames of the action are loaded.
    virtual bool hasFrames(PetAction action) const = 0;
    virtual void playWithBall() = 0;

    // ---- Moving about: runs, walks and trips
    // The character's config lets it move.
    virtual bool mayMove() const = 0;
    // Why the pet should not start a move of its own now; null when nothing blocks.
    virtual const char* busyReason(bool ignoreAction) const = 0;
    // Another program uses the microphone: the pet keeps to its corner.
    virtual bool cornerMode() const = 0;
    virtual bool catWandActive() const = 0;
    // The sprite faces right while mirrored.
    virtual void setMirrored(bool mirrored) = 0;
    // One play of the action's sprite row in ms; 0 when its record does not tell.
    virtual int spriteClipMs(PetAction action) const = 0;

    // ---- The character and its slot, for a plant's growth and care
    // Null while no character is loaded.
    virtual PetConfig* petConfig() const = 0;
    // The slot whose care the window counts; -1 for a window without one.
    virtual int careSlot() const = 0;
    // Loads the character again (a new growth frame or stage folder) and repaints.
    virtual void reloadCharacter() = 0;
    virtual void changeNeed(const QString& key, int delta) = 0;

    // ---- Where the pet is and what it says, for its care lines and daily moments
    virtual bool hiddenByHotkey() const = 0;
    virtual bool hiddenForFullscreen() const = 0;
    // At home in its nest: the window is hidden, yet the pet is there.
    virtual bool inNest() const = 0;
    // In a nap of its own because it is tired.
    virtual bool napping() const = 0;
    // The pet naps a little later if it is still tired by then.
    virtual void arrangeNap() = 0;
    // Falling asleep, asleep, or peeking out of a sleep.
    virtual bool asleep() const = 0;
    // Ends a sleep and a nap at once, without the wake-up scene: the pet sets off instead.
    virtual void wakeToGo() = 0;
    // The notice bubble beside the pet, its title under the line.
    virtual void showNote(const QString& text, const QString& title = QString()) = 0;
    virtual void showPoints(int points, int total) = 0;
    // A riddle put to the user, open until they have its answer or close its card.
    virtual void openRiddle(const QString& question, const QString& answer, const QString& prefix) = 0;

    // ---- Toys
    // The character's config lets it play with the ball.
    virtual bool mayPlayBall() const = 0;
    // The kind of character, as the food catalogue tells foods apart by it.
    virtual QString petKind() const = 0;

    // ---- Speech: bubbles, cards and notices beside the pet
    // The name shown over the pet, which badges stack above; null when it has none.
    virtual QWidget* nameTag() const = 0;
    // The pet as the check-in card frames it.
    virtual QImage photo() = 0;

    // ---- Command entry and the chat
    // The name over the pet, which its chat goes by; empty for none.
    virtual QString displayName() const = 0;
    // The hub's first pet, which says the tools window's pomodoro and replay lines.
    virtual bool isPrimary() const = 0;
    // The command a text typed in the LAN mode stands for (a picture path sends the picture, any
    // other text an announcement); empty for an empty text.
    virtual QString lanCommand(const QString& typed) const = 0;
    // Sends the text of a LAN announcement intent, or its picture (picked by the user without a path).
    virtual void lanAnnounceIntent(const Command::ParsedCommand& parsed) = 0;
    // The chat's answer in the quote bubble, with a link that searches the web for the question.
    virtual void showAnswer(const QString& text, int durationMs, const QString& question) = 0;
    // When the pet last showed a line, on the monotonic clock; 0 before the first.
    virtual qint64 lastSpeechMs() const = 0;
    // The riddle card on the riddle as the pet asks it; gone again once the riddle is over.
    virtual void showRiddle(const QString& text) = 0;
    virtual void dropRiddle() = 0;
    // The folded riddle stays above the command box.
    virtual void raiseRiddleChip() = 0;

    // ---- Home and nest
    // Hides every speech window beside the pet.
    virtual void hideSpeech() = 0;

    // ---- Program shortcuts and LAN announcements
    // The short answer to something the user asked the pet to do.
    virtual void showResult(const QString& text, bool ok) = 0;

    // ---- Explore trips
    // The character's config lets it go exploring.
    virtual bool mayExplore() const = 0;
    // The character declares the action and its frames are loaded.
    virtual bool hasDeclaredFrames(PetAction action) const = 0;
    // Leaving for a trip or away on it: out of sight, yet not hidden by the user.
    virtual bool outOnTrip() const = 0;
    // A pet back from a trip is in sight again: the hot key's and the full-screen hiding end.
    virtual void endHiding() = 0;
    // The lines of what a trip brought, as a toast beside the pet.
    virtual void showGains(const QStringList& lines) = 0;

    // ---- Placement, full-screen hiding and silent character updates
    virtual void setHiddenForFullscreen(bool hidden) = 0;
    // The hub still holds this window for its slot, so the slot's saved position is its to write.
    virtual bool holdsSlot() const = 0;
    // Nothing the pet does depends on the loaded character: no run, trip, play, scene or rest.
    virtual bool freeForSwap() const = 0;
    // The character's package changed on disk: loads it afresh, its pictures decoded anew.
    virtual void reloadUpdatedPackage() = 0;

    // ---- Sprite variants
    // What draws the character's frames; null while no character is loaded.
    virtual PetRenderer* renderer() const = 0;
};

} // namespace Desktop
