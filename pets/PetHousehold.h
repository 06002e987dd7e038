#pragma once

#include "ui/HomeScene.h"

#include <QDateTime>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QVector>

namespace Desktop {

// How many more fertilisations a plant may have now, and when the next one frees up.
struct FertilizeQuota
{
    int usesLeft = 2;   // 0..2
    int waitHours = 0;  // whole hours until the oldest leaves the window; 0 unless usesLeft is 0
};

// What the parts of a pet window may ask of the household the pet lives in: its slot's records, a
// plant's growth, the speaking budget every companion shares, the shared home and nest, and the
// family portrait. The hub implements it; the part suites hand a part a fake (tests/support).
class PetHousehold
{
public:
    virtual ~PetHousehold() = default;

    // ---- The slot's records
    virtual QString slotName(int slot, const QString& fallback) = 0;
    virtual QPoint slotPos(int slot, bool* ok) = 0;
    virtual void saveSlotPos(int slot, const QPoint& pos) = 0;
    virtual int slotCareCount(int slot, int fallback) = 0;
    virtual int addCare(int slot, int delta) = 0;

    // ---- A plant's growth records, by character id
    virtual QDateTime growthStart(const QString& plant, bool seedWhenMissing) = 0;
    virtual double growthBonusDays(const QString& plant) = 0;
    virtual double addGrowthBonus(const QString& plant, double days) = 0;
    // An invalid `at` means now.
    virtual FertilizeQuota fertilizeQuota(const QString& plant, const QDateTime& at = QDateTime()) = 0;
    // Records one fertilisation; the caller checks the quota first.
    virtual void fertilizePlant(const QString& plant, const QDateTime& at = QDateTime()) = 0;

    // ---- Speaking and points
    virtual bool castLine(int slot, const QString& lineKey, bool important) = 0;
    // Held around a points award that the part announces in its own words.
    virtual void setPointsToastMuted(bool muted) = 0;

    // ---- The home every companion shares
    virtual QPoint homeAnchor(bool* ok = nullptr) = 0;
    virtual void setHomeAnchor(const QPoint& anchor) = 0;
    virtual bool slotInHome(int slot) = 0;
    virtual void setSlotInHome(int slot, bool inHome) = 0;
    virtual void assignHomePosition(int slot, double centerFrac) = 0;
    virtual void updateHomeOccupancy() = 0;
    virtual void syncAllNests() = 0;
    virtual void restackWindows() = 0;
    virtual void parkAtCorner(int slot) = 0;
    virtual void summonHome() = 0;
    virtual void showHomeMenu(const QPoint& globalPos) = 0;

    // ---- The nest as every pet's window shows it
    virtual bool anyPetInHome() const = 0;
    virtual QVector<HomeCharacter> homeFrames() = 0;
    virtual bool nestExpanded() const = 0;
    virtual void setNestExpanded(bool expanded) = 0;
    virtual void foldNest() = 0;

    // ---- The family portrait
    // Shows it in the nests; false when none can be made.
    virtual bool showFamilyPortrait(int durationMs) = 0;
    virtual bool hasPortrait() const = 0;
    virtual const QPixmap& portrait() const = 0;
    virtual int portraitRemainingMs() const = 0;
    virtual void pausePortrait(bool pause) = 0;
};

} // namespace Desktop
