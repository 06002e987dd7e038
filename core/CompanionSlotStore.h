#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <optional>

class QSettings;

namespace Core {

// The companions' records in the settings file: the slot set and the primary slot, each slot's
// keys under "Slots/Slot_%1/" with its needs under ".../Need/", and the single-pet "Need/*" keys
// that mirror the primary slot's needs for files of the one-pet layout. Reads give their fallback
// and writes do nothing for a negative slot or while the store has no settings object.
class CompanionSlotStore
{
public:
    static constexpr int MaxSlots = 6;

    // Brings a file of an older layout up to this one, once per store object: a slot set with
    // slot 0 as its only and primary slot, and the single-pet needs copied into slot 0. Each step
    // keeps its own marker, so a file that took the first step long ago still takes the second.
    void migrate();

    // ---- Slot set ("Slots/List", "Slots/Primary")
    // The listed ids within 0..MaxSlots-1, sorted, each once.
    QList<int> listedSlots() const;
    void setListed(int slot, bool listed);   // synchronises the file when the list changes
    // A stored id outside 0..MaxSlots-1 reads as 0.
    int primarySlot() const;
    void setPrimarySlot(int slot);           // synchronises the file

    // ---- Per-slot keys
    QString pet(int slot) const;             // trimmed
    void setPet(int slot, const QString& characterId);
    // The stored name when the key exists (an empty stored name stays empty), else the fallback.
    QString name(int slot, const QString& fallback) const;
    void setName(int slot, const QString& name);
    std::optional<QPoint> pos(int slot) const;   // only when both X and Y are stored
    void savePos(int slot, const QPoint& pos);   // synchronises the file
    int size(int slot, int fallback) const;
    void setSize(int slot, int percent);
    bool inHome(int slot) const;
    int careCount(int slot, int fallback) const;
    // The slot's place in the home (a fraction of its width), -1 when none is stored.
    double homeX(int slot) const;
    // The three below synchronise the file.
    void setInHome(int slot, bool inHome);
    void setHomeX(int slot, double centerFrac);
    void setCareCount(int slot, int count);

    // ---- Needs
    static QString needGroup(int slot);
    QDateTime needsLastDecay(int slot) const;
    BootReading needsLastDecayBoot(int slot) const;
    QMap<QString, int> needValues(int slot) const;
    void saveNeeds(int slot, const QMap<QString, int>& values, const QDateTime& lastDecay,
                   const BootReading& lastDecayBoot = {});
    // The single-pet keys "Need/Satiety", "Need/Energy" and "Need/Mood" (default 80).
    int singlePetNeed(const QString& dimId) const;
    void saveSinglePetNeeds(int satiety, int energy, int mood, const QDateTime& lastDecay);

private:
    static QSettings* settings();
    static QString slotKey(int slot, const char* name);
    QVariant slotValue(int slot, const char* name, const QVariant& fallback) const;
    void setSlotValue(int slot, const char* name, const QVariant& value);
    void setSyncedSlotValue(int slot, const char* name, const QVariant& value);

    bool m_migrated = false;
};

} // namespace Core
