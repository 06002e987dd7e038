#include "animation/FrameRetention.h"

#include <algorithm>

namespace Desktop {

void FrameRetention::started(PetAction action, qint64 nowMs)
{
    m_held.insert(action, nowMs);
    m_aheadFor.remove(action);
}

FrameRetention::Plan FrameRetention::plan(qint64 nowMs, PetAction showing, const QMap<PetAction, qint64>& due,
                                          const QList<PetAction>& kept)
{
    Plan plan;
    const auto lookAgainAt = [&plan, nowMs](qint64 at) {
        at = std::max(at, nowMs + 1);
        plan.nextCheckMs = plan.nextCheckMs < 0 ? at : std::min(plan.nextCheckMs, at);
    };
    const auto letGo = [this, &plan](PetAction action) {
        plan.release.append(action);
        m_held.remove(action);
        m_aheadFor.remove(action);
    };
    // What is on screen holds its pixels whether or not it was started through here.
    if (showing != PetAction::IdleBreath)
        m_held.insert(showing, nowMs);

    QMap<PetAction, bool> actions;
    const QMap<PetAction, qint64>* const tables[] = {&m_held, &m_aheadFor, &due};
    for (const QMap<PetAction, qint64>* table : tables)
        for (auto it = table->cbegin(); it != table->cend(); ++it)
            actions.insert(it.key(), true);
    // The resting loop shows between all the others: it stays decoded for good.
    actions.remove(PetAction::IdleBreath);

    for (const PetAction action : actions.keys()) {
        const bool held = m_held.contains(action);
        if (held && kept.contains(action))
            continue;
        const qint64 lastUse = m_held.value(action);
        const auto next = due.constFind(action);
        if (next != due.cend()) {
            if (next.value() - nowMs <= AheadMs) {
                if (!held && m_aheadFor.value(action, -1) != next.value()) {
                    plan.decodeAhead.append(action);
                    m_aheadFor.insert(action, next.value());
                }
                // Should the start not come (the pet was busy), what was decoded for it goes.
                lookAgainAt(next.value() + AheadMs);
            } else if (held && next.value() - nowMs <= NearStartMs) {
                lookAgainAt(next.value() + AheadMs);
            } else if (held && nowMs - lastUse < ShowingRecheckMs) {
                lookAgainAt(lastUse + ShowingRecheckMs);
            } else {
                if (held || m_aheadFor.contains(action))
                    letGo(action);
                lookAgainAt(next.value() - AheadMs);
            }
        } else if (!held) {
            // Decoded ahead for a start that is no longer known.
            letGo(action);
        } else if (nowMs - lastUse >= QuietMs) {
            letGo(action);
        } else {
            lookAgainAt(lastUse + QuietMs);
        }
    }
    return plan;
}

} // namespace Desktop
