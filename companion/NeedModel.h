#pragma once

#include "companion/NeedSpec.h"
#include "core/Clock.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

// The live state of one need.
struct NeedDimension
{
    QString id;
    QString label;
    int value = 80;
    double decayPerHour = 60.0;
    double carry = 0.0;   // the part of a point the minute tick has counted but not yet taken
};

namespace Core {

// The live needs of one companion: decays them minute by minute, catches up the decay missed while
// the companion was not running, and reports every change.
class NeedModel : public QObject
{
    Q_OBJECT
public:
    NeedModel(int slotId, QObject* parent);
    ~NeedModel() override;

    // Current values win over stored ones, so reconfiguring a running model keeps its state.
    // Returns true when the caller has to catch up missed decay (first configuration since
    // construction or the last freeze).
    bool configure(const QList<NeedSpec>& specs, const QMap<QString, int>& stored);

    int value(const QString& dimId, int fallback) const;
    QString label(const QString& dimId) const;
    double decayPerHour(const QString& dimId) const;
    bool has(const QString& dimId) const;
    int indexOf(const QString& dimId) const;
    QStringList dimensionIds() const;

    void change(const QString& dimId, int delta);
    void tickMinute();
    // Whole minutes since the last decay, at most 60 points per need. Within one boot they are the
    // minutes that really passed, however the wall clock moved; else a clock that went back costs nothing.
    void decayTo(const QDateTime& now);
    void freeze();
    void clampAll();

    int slotId() const { return m_slotId; }
    QDateTime lastDecay() const { return m_lastDecay; }
    // Where the boot clock stood at the last decay; empty when it is not known.
    BootReading lastDecayBoot() const { return m_lastDecayBoot; }
    void setLastDecay(const QDateTime& when, const BootReading& boot = {})
    {
        m_lastDecay = when;
        m_lastDecayBoot = boot;
    }
    bool isActive() const { return m_active; }

signals:
    void changed();

private:
    int m_slotId;
    bool m_active = true;
    bool m_needsCatchUp = true;
    std::vector<NeedDimension> m_dims;
    // Marks the values up to date now.
    void stamp();

    QDateTime m_lastDecay;
    BootReading m_lastDecayBoot;
};

} // namespace Core
