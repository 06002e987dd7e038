#pragma once

#include <QList>
#include <QSettings>
#include <QStringList>

#include <functional>

namespace Core {

class DailyCounters;
class Inventory;

// The points balance with what was earned and spent, the milestones reached, and the daily caps of
// the point sources. Readings are 0 while the ledger's signature does not verify.
class PointsLedger
{
public:
    // Told of every change after it is signed and before the file is synchronised: the milestones
    // the change reached, the new total and the delta.
    using Announce = std::function<void(const QList<int>& reached, int total, int delta)>;

    PointsLedger(QSettings& settings, DailyCounters& daily, const Inventory& signature, Announce announce);

    static const QList<int>& milestoneThresholds();

    int balance() const;
    int earned() const;
    int spent() const;
    int adjust(int delta);
    void add(int amount);
    bool spend(int cost);

    bool awardCare(int n);
    bool awardChat(int n);
    bool awardTouch(int n);
    bool awardInteraction(int n);
    int awardExplore(int n);
    bool awardPomodoro(int n);
    bool awardTaskEvent(int n);
    int interactionToday() const;

private:
    // Adjusts by the granted part; true when anything was granted.
    bool adjustByGranted(int granted);

    QSettings& m_settings;
    DailyCounters& m_daily;
    const Inventory& m_signature;
    Announce m_announce;
};

} // namespace Core
