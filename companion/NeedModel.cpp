#include "companion/NeedModel.h"

#include "core/Clock.h"
#include "core/ClockJump.h"

#include <QtGlobal>
#include <cmath>

namespace Core {

NeedModel::NeedModel(int slotId, QObject* parent)
    : QObject(parent)
    , m_slotId(slotId)
{
}

NeedModel::~NeedModel() = default;

bool NeedModel::configure(const QList<NeedSpec>& specs, const QMap<QString, int>& stored)
{
    std::vector<NeedDimension> dims;
    dims.reserve(specs.size());
    for (const NeedSpec& spec : specs) {
        NeedDimension dim;
        dim.id = spec.id;
        dim.label = spec.label.isEmpty() ? spec.id : spec.label;
        dim.decayPerHour = spec.decayPerHour;
        const int current = indexOf(spec.id);
        if (current >= 0) {
            dim.value = m_dims[current].value;
            dim.carry = m_dims[current].carry;
        } else {
            dim.value = stored.contains(spec.id) ? stored.value(spec.id) : spec.initial;
            dim.carry = 0.0;
        }
        dim.value = qBound(0, dim.value, 100);
        dims.push_back(dim);
    }
    m_dims = std::move(dims);
    clampAll();
    m_active = true;
    const bool first = m_needsCatchUp;
    m_needsCatchUp = false;
    return first;
}

int NeedModel::indexOf(const QString& dimId) const
{
    for (size_t i = 0; i < m_dims.size(); ++i) {
        if (m_dims[i].id == dimId)
            return int(i);
    }
    return -1;
}

int NeedModel::value(const QString& dimId, int fallback) const
{
    const int i = indexOf(dimId);
    return i < 0 ? fallback : m_dims[i].value;
}

QString NeedModel::label(const QString& dimId) const
{
    const int i = indexOf(dimId);
    return i < 0 ? QString() : m_dims[i].label;
}

double NeedModel::decayPerHour(const QString& dimId) const
{
    const int i = indexOf(dimId);
    return i < 0 ? 0.0 : m_dims[i].decayPerHour;
}

bool NeedModel::has(const QString& dimId) const
{
    return indexOf(dimId) >= 0;
}

QStringList NeedModel::dimensionIds() const
{
    QStringList ids;
    for (const NeedDimension& dim : m_dims)
        ids.append(dim.id);
    return ids;
}

void NeedModel::change(const QString& dimId, int delta)
{
    const int i = indexOf(dimId);
    if (i < 0)
        return;
    // Widened so a huge delta cannot overflow before the clamp.
    m_dims[i].value = int(qBound<qint64>(0, qint64(m_dims[i].value) + delta, 100));
    clampAll();
    stamp();
    emit changed();
}

void NeedModel::tickMinute()
{
    if (m_dims.empty())
        return;
    for (NeedDimension& dim : m_dims) {
        if (dim.decayPerHour <= 0)
            continue;
        const double x = dim.decayPerHour / 60.0 + dim.carry;
        const double loss = std::trunc(x);
        dim.value -= int(qMin(loss, 100.0));
        dim.carry = x - loss;
    }
    stamp();
    clampAll();
    emit changed();
}

void NeedModel::decayTo(const QDateTime& now)
{
    const BootReading boot = Clock::instance().bootNow();
    const QDateTime last = m_lastDecay;
    const BootReading lastBoot = m_lastDecayBoot;
    m_lastDecay = now;
    m_lastDecayBoot = boot;
    if (!last.isValid())
        return;
    const qint64 minutes = ClockJump::since(last, lastBoot, now, boot).secs / 60;
    if (minutes <= 0)
        return;
    for (NeedDimension& dim : m_dims) {
        if (dim.decayPerHour <= 0)
            continue;
        const double loss = qMin(double(minutes) * dim.decayPerHour / 60.0, 60.0);
        dim.value -= int(std::trunc(loss));
    }
    clampAll();
}

void NeedModel::freeze()
{
    m_active = false;
    m_needsCatchUp = true;
    stamp();
}

void NeedModel::stamp()
{
    m_lastDecay = Clock::now();
    m_lastDecayBoot = Clock::instance().bootNow();
}

void NeedModel::clampAll()
{
    for (NeedDimension& dim : m_dims)
        dim.value = qBound(0, dim.value, 100);
}

} // namespace Core
