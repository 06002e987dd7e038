#pragma once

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

    // ---- The character and its slot, for a plant's growth and care
    Desktop::PetConfig* petConfig() const override { return config; }
    int careSlot() const override { return slot; }
    void reloadCharacter() override;
    void changeNeed(const QString& key, int delta) override { levels[key] = levels.value(key, 100) + delta; }
    void setSceneBusy(bool on) override { busy = on; }
    QRect petOnScreen() const override { return window.geometry(); }
    void sayLine(const QString& text, int durationMs) override { lines.append({text, durationMs}); }
    void showCareCard(const QString& text, bool positive) override { cards.append({text, positive}); }

    // ---- Where the pet is and what it says, for its care lines and daily moments
    bool hiddenByHotkey() const override { return hotkeyHidden; }
    bool hiddenForFullscreen() const override { return fullscreenHidden; }
    bool inNest() const override { return nest; }
    bool napping() const override { return nap; }
    bool onTheMove() const override { return moving; }
    bool castLine(const QString& lineKey, bool important) override;
    void showNote(const QString& text) override { notes.append(text); }
    void showPoints(int points, int total) override { pointToasts.append({points, total}); }
    void sayDailyLine(const QString& text, int durationMs, const QString& favoriteText, int category) override;
    void openRiddle(const QString& question, const QString& answer, const QString& prefix) override;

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

    // What the parts asked.
    Desktop::PetAction current = Desktop::PetAction::IdleBreath;
    QList<QPair<Desktop::PetAction, int>> played;
    QPair<Desktop::PetAction, int> resumedAt{Desktop::PetAction::None, 0};
    int stops = 0;
    int wakes = 0;
    mutable int levelReads = 0;
    QList<QPoint> runs;

    // The plants' character and slot, set up by the test; a reload runs `onReload`, as the window's
    // reload hands the new character to its parts.
    Desktop::PetConfig* config = nullptr;
    int slot = 0;
    std::function<void()> onReload;
    int reloads = 0;
    QList<QPair<QString, int>> lines;
    QList<QPair<QString, bool>> cards;

    // Where the pet is for its care lines, set up by the test; lines are allowed unless `quiet`.
    bool hotkeyHidden = false;
    bool fullscreenHidden = false;
    bool nest = false;
    bool nap = false;
    bool moving = false;
    bool quiet = false;
    QStringList casts;
    QStringList notes;
    QList<QPair<int, int>> pointToasts;
    struct DailyLine
    {
        QString text;
        int durationMs = 0;
        QString favoriteText;
        int category = 0;
    };
    QList<DailyLine> dailyLines;
    QStringList riddle;
};

} // namespace Test
