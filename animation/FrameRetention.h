#pragma once

#include "animation/PetNames.h"

#include <QList>
#include <QMap>

namespace Desktop {

// Decides which actions of a pet keep their decoded frames. A resting pet holds the pixels of its
// resting loop and of what it shows; an action whose next start is known (a timer trigger) keeps
// them when that start is near, else it is let go once it has played and decoded again shortly
// before it is due; any other action is let go after it has not started for a while. Time is the
// monotonic clock's.
class FrameRetention
{
public:
    // How long before a known start its frames are decoded again: a sheet decodes on a worker in a
    // few milliseconds, and the decoded sheet waits whole for its first use.
    static constexpr qint64 AheadMs = 500;
    // How long the frames of an action with no known next start stay after it was last on show:
    // a second play within it costs nothing, a later one decodes within a frame.
    static constexpr qint64 QuietMs = 30'000;
    // How near a known next start keeps the frames of an action that has played: a blink or a look
    // around every few seconds would otherwise decode its sheet again for every play.
    static constexpr qint64 NearStartMs = 30'000;
    // How soon a decision is looked at again while the action to let go is still on show.
    static constexpr qint64 ShowingRecheckMs = 1'000;

    struct Plan
    {
        QList<PetAction> release;
        QList<PetAction> decodeAhead;
        // When the plan should be made again (monotonic ms); -1 when nothing will change by itself.
        qint64 nextCheckMs = -1;
    };

    void started(PetAction action, qint64 nowMs);
    // `showing` is the action on screen, `due` the known next starts, `kept` actions whose frames stay
    // whatever their timing (a trip's gaits while it lasts: the caller plans again when it ends).
    // Actions released leave the record until they start again; every action decoded ahead is asked
    // for once per due start.
    Plan plan(qint64 nowMs, PetAction showing, const QMap<PetAction, qint64>& due, const QList<PetAction>& kept = {});

private:
    // When each action last started; absent once released.
    QMap<PetAction, qint64> m_held;
    // The due start each action was last decoded ahead for.
    QMap<PetAction, qint64> m_aheadFor;
};

} // namespace Desktop
