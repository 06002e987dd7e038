#include "core/CompanionSlotStore.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Core {

namespace {
const QString ListKey = Keys::slotList.name();
const QString PrimaryKey = Keys::primarySlot.name();
const QString MigratedKey = Keys::slotsMigrated.name();
const QString NeedMigratedKey = Keys::slotNeedsMigrated.name();
const QString LastDecay = QStringLiteral("LastDecay");
// Beside the need group, whose keys are the needs: the boot reading taken with its LastDecay.
constexpr const char* LastDecayBoot = "NeedBoot";
constexpr int SinglePetDefault = 80;

// The single-pet keys and their names in a slot's need group, in the order the mirror writes them.
struct SinglePetKey
{
    const char* slotName;
    const char* key;
};
const SinglePetKey SinglePetKeys[] = {
    {"satiety", Keys::singlePetSatiety.path},
    {"energy", Keys::singlePetEnergy.path},
    {"mood", Keys::singlePetMood.path},
    {"LastDecay", Keys::singlePetLastDecay.path},
};

bool validSlot(int slot)
{
    return slot >= 0 && slot < CompanionSlotStore::MaxSlots;
}
} // namespace

QSettings* CompanionSlotStore::settings()
{
    return ConfigManager::instance()->settings();
}

QString CompanionSlotStore::slotKey(int slot, const char* name)
{
    return Keys::slotValue.at(slot, QLatin1String(name)).name();
}

QString CompanionSlotStore::needGroup(int slot)
{
    return Keys::slotValue.at(slot, QStringLiteral("Need")).name();
}

void CompanionSlotStore::migrate()
{
    if (m_migrated)
        return;
    QSettings* s = settings();
    if (!s)
        return;
    m_migrated = true;
    if (!s->contains(MigratedKey)) {
        s->setValue(MigratedKey, true);
        if (!s->contains(PrimaryKey))
            s->setValue(PrimaryKey, 0);
        if (s->value(ListKey).toStringList().isEmpty())
            s->setValue(ListKey, QStringList{QStringLiteral("0")});
        syncSettingsFile(*s);
    }
    if (!s->contains(NeedMigratedKey)) {
        s->setValue(NeedMigratedKey, true);
        const QString group = needGroup(0) + QLatin1Char('/');
        for (const SinglePetKey& k : SinglePetKeys) {
            const QString oldKey = QLatin1String(k.key);
            const QString newKey = group + QLatin1String(k.slotName);
            if (!s->contains(newKey) && s->contains(oldKey))
                s->setValue(newKey, s->value(oldKey));
        }
        syncSettingsFile(*s);
        logInfo(LogCategory::Need, QStringLiteral("legacy Need/* copied to Slots/Slot_0/Need/* (old keys kept)"));
    }
}

QList<int> CompanionSlotStore::listedSlots() const
{
    QSettings* s = settings();
    if (!s)
        return {};
    QList<int> ids;
    for (const QString& entry : s->value(ListKey).toStringList()) {
        bool ok = false;
        const int id = entry.toInt(&ok, 10);
        if (ok && validSlot(id) && !ids.contains(id))
            ids.append(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void CompanionSlotStore::setListed(int slot, bool listed)
{
    QSettings* s = settings();
    if (slot < 0 || !s)
        return;
    const QString id = QString::number(slot);
    QStringList list = s->value(ListKey).toStringList();
    // Every start lists the slots it restores again; a list that already says so stays as it is on disk.
    if (list.count(id) == (listed ? 1 : 0))
        return;
    list.removeAll(id);
    if (listed)
        list.append(id);
    s->setValue(ListKey, list);
    syncSettingsFile(*s);
}

int CompanionSlotStore::primarySlot() const
{
    QSettings* s = settings();
    if (!s)
        return 0;
    const int id = s->value(PrimaryKey, 0).toInt();
    return validSlot(id) ? id : 0;
}

void CompanionSlotStore::setPrimarySlot(int slot)
{
    if (QSettings* s = settings()) {
        s->setValue(PrimaryKey, slot);
        syncSettingsFile(*s);
    }
}

QVariant CompanionSlotStore::slotValue(int slot, const char* name, const QVariant& fallback) const
{
    QSettings* s = settings();
    if (slot < 0 || !s || !s->contains(slotKey(slot, name)))
        return fallback;
    return s->value(slotKey(slot, name));
}

void CompanionSlotStore::setSlotValue(int slot, const char* name, const QVariant& value)
{
    if (QSettings* s = settings(); s && slot >= 0)
        s->setValue(slotKey(slot, name), value);
}

QString CompanionSlotStore::pet(int slot) const
{
    return slotValue(slot, "Pet", QString()).toString().trimmed();
}

void CompanionSlotStore::setPet(int slot, const QString& characterId)
{
    setSlotValue(slot, "Pet", characterId);
}

QString CompanionSlotStore::name(int slot, const QString& fallback) const
{
    return slotValue(slot, "Name", fallback).toString();
}

void CompanionSlotStore::setName(int slot, const QString& name)
{
    setSlotValue(slot, "Name", name);
}

std::optional<QPoint> CompanionSlotStore::pos(int slot) const
{
    const QVariant x = slotValue(slot, "X", QVariant());
    const QVariant y = slotValue(slot, "Y", QVariant());
    if (!x.isValid() || !y.isValid())
        return std::nullopt;
    return QPoint(x.toInt(), y.toInt());
}

void CompanionSlotStore::savePos(int slot, const QPoint& pos)
{
    QSettings* s = settings();
    if (slot < 0 || !s)
        return;
    s->setValue(slotKey(slot, "X"), pos.x());
    s->setValue(slotKey(slot, "Y"), pos.y());
    syncSettingsFile(*s);
}

int CompanionSlotStore::size(int slot, int fallback) const
{
    return slotValue(slot, "Size", fallback).toInt();
}

void CompanionSlotStore::setSize(int slot, int percent)
{
    setSlotValue(slot, "Size", percent);
}

bool CompanionSlotStore::inHome(int slot) const
{
    return slotValue(slot, "InHome", false).toBool();
}

int CompanionSlotStore::careCount(int slot, int fallback) const
{
    return slotValue(slot, "CareCount", fallback).toInt();
}

double CompanionSlotStore::homeX(int slot) const
{
    bool ok = false;
    const double x = slotValue(slot, "HomeX", -1.0).toDouble(&ok);
    if (!ok)
        return -1.0;
    // A hand-edited file may hold anything: the place stays inside the home, while -1 and below
    // keep meaning the line-up place.
    if (std::isnan(x))
        return 0.0;
    if (std::isinf(x))
        return x > 0 ? 1.0 : 0.0;
    return std::min(x, 1.0);
}

void CompanionSlotStore::setInHome(int slot, bool inHome)
{
    setSyncedSlotValue(slot, "InHome", inHome);
}

void CompanionSlotStore::setHomeX(int slot, double centerFrac)
{
    setSyncedSlotValue(slot, "HomeX", centerFrac);
}

void CompanionSlotStore::setCareCount(int slot, int count)
{
    setSyncedSlotValue(slot, "CareCount", count);
}

void CompanionSlotStore::setSyncedSlotValue(int slot, const char* name, const QVariant& value)
{
    if (QSettings* s = settings(); s && slot >= 0) {
        s->setValue(slotKey(slot, name), value);
        syncSettingsFile(*s);
    }
}

QDateTime CompanionSlotStore::needsLastDecay(int slot) const
{
    QSettings* s = settings();
    if (slot < 0 || !s)
        return {};
    return s->value(needGroup(slot) + QLatin1Char('/') + LastDecay).toDateTime();
}

BootReading CompanionSlotStore::needsLastDecayBoot(int slot) const
{
    return BootReading::fromText(slotValue(slot, LastDecayBoot, QString()).toString());
}

QMap<QString, int> CompanionSlotStore::needValues(int slot) const
{
    QMap<QString, int> values;
    QSettings* s = settings();
    if (slot < 0 || !s)
        return values;
    s->beginGroup(needGroup(slot));
    for (const QString& key : s->childKeys()) {
        if (key != LastDecay)
            values.insert(key, s->value(key).toInt());
    }
    s->endGroup();
    return values;
}

void CompanionSlotStore::saveNeeds(int slot, const QMap<QString, int>& values, const QDateTime& lastDecay,
                                   const BootReading& lastDecayBoot)
{
    QSettings* s = settings();
    if (slot < 0 || !s)
        return;
    const QString group = needGroup(slot) + QLatin1Char('/');
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        s->setValue(group + it.key(), it.value());
    s->setValue(group + LastDecay, lastDecay);
    s->setValue(slotKey(slot, LastDecayBoot), lastDecayBoot.toText());
}

int CompanionSlotStore::singlePetNeed(const QString& dimId) const
{
    QSettings* s = settings();
    const auto key = std::find_if(std::begin(SinglePetKeys), std::end(SinglePetKeys),
                                  [&dimId](const SinglePetKey& k) { return dimId == QLatin1String(k.slotName); });
    if (!s || key == std::end(SinglePetKeys))
        return SinglePetDefault;
    return s->value(QLatin1String(key->key), SinglePetDefault).toInt();
}

void CompanionSlotStore::saveSinglePetNeeds(int satiety, int energy, int mood, const QDateTime& lastDecay)
{
    QSettings* s = settings();
    if (!s)
        return;
    const QVariant values[] = {satiety, energy, mood, lastDecay};
    static_assert(std::size(values) == std::size(SinglePetKeys));
    for (std::size_t i = 0; i < std::size(values); ++i)
        s->setValue(QLatin1String(SinglePetKeys[i].key), values[i]);
}

} // namespace Core
