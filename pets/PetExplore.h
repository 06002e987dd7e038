#pragma once

#include "animation/PetNames.h"
#include "pets/PetServices.h"

#include <QObject>

class QTimer;

namespace Desktop {

class PetHousehold;
class PetMotion;
class PetView;

// The pet's explore trips: it leaves the desktop, stays away a while, comes back with a box the
// user opens, and is rewarded with points and a sight from outside; by itself a few times a day.
class PetExplore : public QObject, public PetExploreService
{
    Q_OBJECT
public:
    // Leaving and away hide the window; while it returns or its box waits to be opened, only the
    // return actions play.
    enum class State { Home, Leaving, Away, Returning, BoxWaiting };

    // `automatic`: the pet sets out by itself as its walk mode says (a desktop pet, not a preview).
    PetExplore(PetView& view, PetHousehold& household, PetMotion& motion, bool automatic, QObject* parent);

    State state() const { return m_state; }
    bool exploring() const { return m_state != State::Home; }
    // Leaving or away: out of sight, yet not hidden by the user.
    bool out() const { return m_state == State::Leaving || m_state == State::Away; }
    bool boxWaiting() const { return m_state == State::BoxWaiting; }
    // Back on the desktop, the pet plays only the trip's return and the box's opening.
    bool returning() const { return m_state == State::Returning || m_state == State::BoxWaiting; }
    // The box's opening scene plays: the pointer's hello waits until it is over.
    bool openingBox() const { return m_openingBox; }

    bool start(bool userAsked) override;
    // Back from a trip; an early return (the user called the pet) brings no box and no reward.
    void returnHome(bool early) override;
    void openBox() override;
    bool canOpenBox() const override;
    // A new character is loaded: a trip under way ends at once, the pet on the desktop.
    void abandon();
    // The trip's own action played to its end; false when no trip waited for it.
    bool actionEnded();
    // The walk mode changed: the next trip of its own follows it.
    void walkModeChanged(bool wasOff);
    // Sets when the pet next sets out by itself; none while its walk mode is off.
    void scheduleNext();

    // The trip's step and the automatic start, called by their timers and by tests.
    void onTimer();
    void onIdleTimer();
    // The points and the sight a trip brought, shown after `delayMs`.
    void reward(int delayMs);
    // How long the trip's current step lasts; -1 while none is timed.
    int stepMs() const;
    bool idleTimerActive() const;

private:
    bool hidden() const;
    void onLeft();
    void onReturnEnded();

    PetView& m_view;
    PetHousehold& m_household;
    PetMotion& m_motion;
    State m_state = State::Home;
    bool m_openingBox = false;
    QTimer* m_timer = nullptr;
    QTimer* m_idleTimer = nullptr;
};

} // namespace Desktop
