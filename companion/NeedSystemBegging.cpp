// The begging check of the need system: when a companion's need runs low, which pet asks for help.
#include "companion/NeedSystem.h"

#include "core/Clock.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"

#include <QMap>
#include <QVector>
#include <algorithm>
#include <limits>

namespace Core {

namespace {
constexpr qint64 kDefaultGraceMs = 4LL * 3600 * 1000;
constexpr qint64 kBegIntervalMs = 15LL * 60 * 1000;
constexpr int kLowThreshold = 30;
constexpr int kMoodBegsPerDay = 2;

const QString kSatiety = QStringLiteral("satiety");
const QString kEnergy = QStringLiteral("energy");
const QString kMood = QStringLiteral("mood");

struct Lowest
{
    QString id;
    int value = 0;
};

// Starts from the last need so that, among equal lowest values, the last need wins when it is
// among them and otherwise the first of them does.
Lowest lowestNeed(const NeedModel* model, const QStringList& ids)
{
    Lowest lowest{ids.last(), model->value(ids.last(), 0)};
    for (const QString& id : ids) {
        const int v = model->value(id, 0);
        if (v < lowest.value)
            lowest = {id, v};
    }
    return lowest;
}

bool isStandardNeed(const QString& id)
{
    return id == kSatiety || id == kEnergy || id == kMood;
}

struct Member
{
    int slot;
    int value;
};
} // namespace

int NeedSystem::graceMs()
{
    const QByteArray text = Env::bytes(Env::BegGraceSeconds);
    const bool decimal = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (!decimal)
        return int(kDefaultGraceMs);
    // A grace too long for the millisecond count gets the longest one that fits.
    constexpr qint64 kMaxMs = std::numeric_limits<int>::max();
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    return int(ok && seconds <= kMaxMs / 1000 ? seconds * 1000 : kMaxMs);
}

bool NeedSystem::begIntervalPassed() const
{
    return !m_lastBegMs || Clock::elapsedMs() - *m_lastBegMs >= kBegIntervalMs;
}

void NeedSystem::begTick()
{
    const qint64 grace = graceMs();
    const qint64 elapsed = Clock::elapsedMs() - m_startedAtMs;
    if (elapsed < grace) {
        if (!m_graceLogged) {
            m_graceLogged = true;
            logInfo(LogCategory::Need, QStringLiteral("beg: 冷静期内静默（已启动 %1 分，还需 %2 分）")
                                                .arg(elapsed / 60'000)
                                                .arg((grace - elapsed + 59'999) / 60'000));
        }
        return;
    }

    if (tryBegPrimary(m_models.value(m_primarySlot)))
        return;

    QList<int> slotIds = m_models.keys();
    std::sort(slotIds.begin(), slotIds.end());
    QMap<QString, QVector<Member>> groups;   // ordered by need id
    for (int slot : qAsConst(slotIds)) {
        // A frozen model belongs to a removed slot: no window would speak its beg.
        const NeedModel* model = m_models.value(slot);
        if (!model || !model->isActive())
            continue;
        const QStringList ids = model->dimensionIds();
        if (ids.isEmpty())
            continue;
        const Lowest lowest = lowestNeed(model, ids);
        if (lowest.value < kLowThreshold && !isStandardNeed(lowest.id))
            groups[lowest.id].append({slot, lowest.value});
    }
    if (groups.isEmpty())
        return;

    auto minValue = [](const QVector<Member>& members) {
        return std::min_element(members.cbegin(), members.cend(),
                                [](const Member& a, const Member& b) { return a.value < b.value; })
            ->value;
    };
    auto chosen = groups.cend();
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (chosen == groups.cend() || it->size() > chosen->size()
            || (it->size() == chosen->size() && minValue(*it) < minValue(*chosen)))
            chosen = it;
    }

    if (!begIntervalPassed())
        return;
    m_lastBegMs = Clock::elapsedMs();
    const int slotId = chosen->first().slot;
    if (chosen->size() >= 2)
        emit lowNeedMany(slotId, chosen.key(), chosen->size());
    else
        emit lowNeed(slotId, chosen.key());
}

bool NeedSystem::tryBegPrimary(NeedModel* model)
{
    if (!model || !model->isActive())
        return false;
    QStringList candidates = model->dimensionIds();
    if (candidates.isEmpty())
        return false;
    const QDate today = Clock::today();
    if (m_moodBegDate == today && m_moodBegCount >= kMoodBegsPerDay)
        candidates.removeAll(kMood);
    if (candidates.isEmpty())
        return false;

    const Lowest lowest = lowestNeed(model, candidates);
    if (lowest.value >= kLowThreshold)
        return false;
    const int type = lowest.id == kSatiety ? 0 : lowest.id == kEnergy ? 1 : lowest.id == kMood ? 2 : -1;
    if (type < 0)
        return false;
    if (!begIntervalPassed())
        return false;

    m_lastBegMs = Clock::elapsedMs();
    if (type == 2) {
        if (m_moodBegDate != today) {
            m_moodBegDate = today;
            m_moodBegCount = 0;
        }
        ++m_moodBegCount;
    }
    emit lowNeedBegged(type);
    return true;
}

} // namespace Core
