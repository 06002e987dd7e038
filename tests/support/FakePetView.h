#pragma once

#include "companion/FoodCatalog.h"
#include "pets/PetView.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace Test {

// A pet window for the parts' tests: it plays what it is told at once, has the art it is given,
// and records what a part asked of it. Its clock is the test's (FakeClock).
class FakePetView : public Desktop::PetView
{
public:
    FakePetView();

    QWidget* petWindow() override { return &window; }

    bool hasCharacter() const override { return character; }
    Desktop::PetAction currentAction() const override { return character ? current : Desktop::PetAction::None; }
    void play(Desktop::PetAction action, int variantHint = 0) override;
    void stopAction() override { current = Desktop::PetAction::None; ++stops; }
    bool hasArt(Desktop::PetAction action) const override { return art.contains(action); }
    int resumeFrame(Desktop::PetAction action) const override { return resumeFrames.value(action, -1); }
    void setResumeFrame(Desktop::PetAction action, int frame) override { resumedAt = {action, frame}; }

    int needLevel(const QString& key, int fallback) const override;
    bool lowSatietyRest() const override { return lowSatiety; }
    bool sceneBusy() const override { return busy; }

    bool inSight() const override { return sight; }
    bool freeToGo() const override { return sight && free; }
    bool runTo(const QPoint& centre) override;
    void wakeForUserAction() override { ++wakes; }
    double footLineRatio() const override { return footLine; }

    // ---- Meals
    bool isPlantKind() const override { return plant; }
    void tendPlant(const FoodItem& food) override { tended.append(food.id); }
    QString characterId() const override { return QStringLiteral("corgi"); }
    Core::NeedModel* needs() const override { return model; }
    void holdScene(int ms) override;
    void endLowSatietyRest() override { lowSatiety = false; }
    Desktop::PetClip clip(Desktop::PetAction action) const override { return clips.value(action); }
    void holdLoop(Desktop::PetAction action, int first, int last) override;
    void releaseLoop(Desktop::PetAction action) override { loops.remove(action); }
    QRect screenRect() const override { return window.geometry(); }
    void showMealToasts(const FoodItem& food) override { toasts.append(food.id); }
    bool mayShowStars() const override { return starsAllowed; }
    void showStars(int tier) override { stars.append(tier); }

    // ---- What the parts say over the pet; lines are allowed unless `quiet`.
    void showQuote(const QString& text, int durationMs, const QString& favoriteText, int category) override
    {
        quotes.append({text, durationMs, favoriteText, category});
        spoke(text);
    }
    void showCard(const QString& text, bool positive, int style) override
    {
        cards.append({text, positive, style});
        spoke(text);
    }
    bool castLine(const QString& lineKey, bool important) override;

    // ---- Mood moments
    bool moving() const override { return onTheMove; }
    bool exploring() const override { return away; }
    bool talking() const override { return talkingNow; }
    QStringList ambientLines() const override { return lines; }
    bool hasFrames(Desktop::PetAction action) const override { return frames.contains(action); }
    void playWithBall() override { ++ballPlays; }

    // ---- Moving about
    bool mayMove() const override { return moves; }
    const char* busyReason(bool) const override { return busyWith; }
    bool cornerMode() const override { return corner; }
    bool catWandActive() const override { return catWand; }
    void setMirrored(bool on) override { mirrored = on; }
    int spriteClipMs(Desktop::PetAction action) const override { return clipMs.value(action, 0); }

    // ---- The character and its slot, for a plant's growth and care
    Desktop::PetConfig* petConfig() const override { return config; }
    int careSlot() const override { return slot; }
    void reloadCharacter() override;
    void changeNeed(const QString& key, int delta) override { levels[key] = levels.value(key, 100) + delta; }

    // ---- Where the pet is and what it says, for its care lines and daily moments
    bool hiddenByHotkey() const override { return hotkeyHidden; }
    bool hiddenForFullscreen() const override { return fullscreenHidden; }
    bool inNest() const override { return nest; }
    bool napping() const override { return nap; }
    void arrangeNap() override { ++napsArranged; }
    bool asleep() const override { return sleeping; }
    void wakeToGo() override
    {
        sleeping = false;
        ++wokenToGo;
    }
    void showNote(const QString& text, const QString& title) override;
    void showPoints(int points, int total) override { pointToasts.append({points, total}); }
    void openRiddle(const QString& question, const QString& answer, const QString& prefix) override;

    // ---- Toys
    bool mayPlayBall() const override { return ball; }
    QString petKind() const override { return QStringLiteral("animal"); }

    // Set up by the test.
    QWidget window;
    bool character = true;
    QList<Desktop::PetAction> art;
    QMap<Desktop::PetAction, int> resumeFrames;
    QMap<QString, int> levels;
    bool lowSatiety = false;
    bool busy = false;
    bool sight = true;
    bool free = true;
    bool acceptsRuns = true;
    double footLine = 0.9;
    // Moving about: the busy reason is the test's, whatever the pet does.
    bool moves = true;
    const char* busyWith = nullptr;
    bool corner = false;
    bool catWand = false;
    QMap<Desktop::PetAction, int> clipMs;

    // What the parts asked.
    Desktop::PetAction current = Desktop::PetAction::IdleBreath;
    QList<QPair<Desktop::PetAction, int>> played;
    QPair<Desktop::PetAction, int> resumedAt{Desktop::PetAction::None, 0};
    int stops = 0;
    int wakes = 0;
    mutable int levelReads = 0;
    QList<QPoint> runs;

    // ---- Meals: set up by the test
    bool plant = false;
    Core::NeedModel* model = nullptr;
    QMap<Desktop::PetAction, Desktop::PetClip> clips;
    bool starsAllowed = true;
    // and what the meal asked.
    QStringList tended;
    int heldSceneMs = 0;
    QMap<Desktop::PetAction, QPair<int, int>> loops;
    QStringList toasts;
    QList<int> stars;

    // What the parts said, a record a call.
    struct Quote
    {
        Quote(const QString& text, int durationMs, const QString& favoriteText = QString(), int category = 3,
              const QString& searchQuery = QString())
            : text(text), durationMs(durationMs), favoriteText(favoriteText), category(category), searchQuery(searchQuery)
        {
        }
        QString text;
        int durationMs;
        QString favoriteText;
        int category;
        QString searchQuery;
        bool operator==(const Quote& other) const;
    };
    QList<Quote> quotes;
    struct Card
    {
        QString text;
        bool positive = false;
        int style = Desktop::PetView::LightCard;
        bool operator==(const Card& other) const;
    };
    using Cards = QList<Card>;
    Cards cards;
    bool quiet = false;
    QStringList casts;
    // The newest line said in any form, and when (monotonic; 0 before the first).
    QString said;
    qint64 spokenMs = 0;
    void spoke(const QString& text);

    // ---- Mood moments: set up by the test
    bool onTheMove = false;
    bool away = false;
    bool talkingNow = false;
    QStringList lines;
    QList<Desktop::PetAction> frames;
    // and what the moments asked.
    int ballPlays = 0;

    bool mirrored = false;

    // The plants' character and slot, set up by the test; a reload runs `onReload`, as the window's
    // reload hands the new character to its parts.
    Desktop::PetConfig* config = nullptr;
    int slot = 0;
    std::function<void()> onReload;
    int reloads = 0;

    // Where the pet is for its care lines, set up by the test.
    bool hotkeyHidden = false;
    bool fullscreenHidden = false;
    bool nest = false;
    bool nap = false;
    bool sleeping = false;
    QStringList notes;
    QList<QPair<int, int>> pointToasts;
    QStringList riddle;
    // and the naps asked for and the sleeps ended to set off.
    int napsArranged = 0;
    int wokenToGo = 0;

    // ---- Toys: set up by the test
    bool ball = true;

    // ---- Speech: set up by the test
    QWidget* nameTag() const override { return tag; }
    QImage photo() override { return picture; }
    QWidget* tag = nullptr;
    QImage picture;

    // ---- Command entry and the chat: set up by the test
    QString displayName() const override { return name; }
    bool isPrimary() const override { return primary; }
    // The typed text, marked, so a test sees it went through the LAN side.
    QString lanCommand(const QString& typed) const override;
    void lanAnnounceIntent(const Command::ParsedCommand& parsed) override;
    void showAnswer(const QString& text, int durationMs, const QString& question) override;
    qint64 lastSpeechMs() const override { return spokenMs; }
    void showRiddle(const QString& text) override { riddleShown = text; }
    void dropRiddle() override { riddleShown.clear(); }
    void raiseRiddleChip() override {}
    QString name;
    bool primary = true;
    // and the announce intents asked for, by action.
    QStringList announced;
    // The riddle card's text while it is open.
    QString riddleShown;

    // ---- Home and nest: what the home asked
    void hideSpeech() override { ++speechHidden; }
    int speechHidden = 0;

    // ---- Program shortcuts and LAN announcements: what the pet answered
    void showResult(const QString& text, bool ok) override
    {
        results.append({text, ok});
        spoke(text);
    }
    QList<QPair<QString, bool>> results;

    // ---- Explore trips: set up by the test
    bool mayExplore() const override { return explores; }
    bool hasDeclaredFrames(Desktop::PetAction action) const override { return declared.contains(action); }
    bool outOnTrip() const override { return onTrip; }
    void endHiding() override { hotkeyHidden = fullscreenHidden = false; }
    void showGains(const QStringList& lines) override { gains.append(lines); }
    bool explores = true;
    bool onTrip = false;
    QList<Desktop::PetAction> declared;
    // and what the trips showed.
    QList<QStringList> gains;

    // ---- Placement and silent character updates: set up by the test
    void setHiddenForFullscreen(bool hidden) override { fullscreenHidden = hidden; }
    bool freeForSwap() const override { return swappable; }
    void reloadUpdatedPackage() override { ++packageReloads; }
    bool holdsSlot() const override { return holds; }
    bool swappable = true;
    bool holds = true;
    int packageReloads = 0;

    // ---- Sprite variants: set up by the test
    Desktop::PetRenderer* renderer() const override { return spriteRenderer; }
    Desktop::PetRenderer* spriteRenderer = nullptr;
};

} // namespace Test
