#pragma once

#include "animation/PetNames.h"

#include <QList>
#include <QMap>
#include <QObject>

class QTimer;

namespace Desktop {

class PetView;

// A character's own triggers: actions on a repeating random interval, and actions that hold
// during hours of the day. Each timer trigger has a timer of its own; the hours are looked at
// once a minute, and only while the character has some.
class PetTriggers : public QObject
{
    Q_OBJECT
public:
    PetTriggers(PetView& view, QObject* parent);

    // Replaces the triggers with those of the character now loaded (none without one).
    void installTriggers();
    // Enters the range that holds at this hour when the pet is idle, or leaves the one it was in.
    void checkTimeRanges();

    bool inTimeRange() const { return m_inTimeRange; }
    int timeRangeCount() const { return int(m_timeRanges.size()); }
    // How long until the next look at the hours; -1 without one.
    int timeRangeCheckLeftMs() const;
    // The timer of an action's timer trigger; null without one.
    QTimer* triggerTimer(PetAction action) const { return m_triggerTimers.value(action); }
    int triggerTimerCount() const { return int(m_triggerTimers.size()); }
    // In how many ms each running timer trigger starts its action.
    QMap<PetAction, int> dueInMs() const;

private:
    struct TimeRangeEntry
    {
        PetAction action = PetAction::None;
        int startHour = 0;
        int endHour = 0;
    };
    void armTriggerTimer(QTimer* timer, int minMs, int maxMs);
    void onTriggerTimer(PetAction action, QTimer* timer, int minMs, int maxMs);

    PetView& m_view;
    QMap<PetAction, QTimer*> m_triggerTimers;
    QList<TimeRangeEntry> m_timeRanges;
    QTimer* m_timeRangeTimer = nullptr;
    bool m_inTimeRange = false;
};

} // namespace Desktop
