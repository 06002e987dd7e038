#pragma once

#include "animation/PetNames.h"

#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

namespace Desktop {

class PetView;
class SleepZzz;

// The pet's naps: a nap when it is tired, a peek out of sleep under the pointer, waking when the
// pointer stays, and the sleep glyphs over a falling asleep.
class PetNaps : public QObject
{
    Q_OBJECT
public:
    PetNaps(PetView& view, QObject* parent);

    // The third tired line: a little later the pet naps if it is still tired.
    void arrangeTiredNap();
    void startTiredNap();
    void endTiredNap();
    // The energy changed: a nap ends once the pet is rested.
    void evaluateTiredNap(int energy);
    bool tiredNap() const { return m_tiredNap; }
    // How long the nap still lasts; -1 without one timed.
    int napLeftMs() const;

    // Asleep: sleeping, or peeking out of a sleep.
    bool isSnoozing() const;
    // Within a peek, from its start until the pet sleeps again or wakes.
    bool peeking() const { return m_peeking; }
    // The pointer came: a sleeping pet peeks; false when it was not asleep.
    bool beginPeekIfSnoozing();
    // The pointer went before the pet woke.
    void endPeek();
    // The peek clip ended: back to sleep, or awake when the pointer stayed long enough.
    void finishPeek();
    // The pointer stayed the dwell time.
    void onWakeDwell();
    void wakeFromSnooze(bool playWakeArt = true);
    // Something the user started takes over from sleep and from a short reaction.
    void wakeForUserAction();

    // An action started: sleep_start's glyphs follow after a while, any other action ends them.
    void followSleepForGlyphs(PetAction started);
    // The glyphs' window while they show.
    QWidget* glyphs() const;

private:
    void showSleepZzz();

    PetView& m_view;
    bool m_tiredNap = false;
    bool m_peeking = false;
    bool m_wakeArmed = false;
    PetAction m_sleepActionBeforePeek = PetAction::None;
    QTimer* m_napTimer = nullptr;
    QTimer* m_peekTimer = nullptr;
    // The wait from the start of sleep_start to its glyphs.
    QTimer* m_sleepZzzTimer = nullptr;
    QPointer<SleepZzz> m_sleepZzz;
};

} // namespace Desktop
