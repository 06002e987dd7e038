#pragma once

#include "pets/PetHousehold.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <optional>

namespace Test {

// A household for the parts' tests: the slot, growth and home records in memory, each question
// answered plainly. An important line is always said, another unless `quiet`; a plant may be
// fertilised twice, then waits `fertilizeWaitHours` whatever the times; a growth start is seeded
// at the clock's now when asked. It records what a part asked of it; a test may set any record.
class FakeHousehold : public Desktop::PetHousehold
{
public:
    // ---- The slot's records
    QString slotName(int slot, const QString& fallback) override { return names.value(slot, fallback); }
    QPoint slotPos(int slot, bool* ok) override;
    void saveSlotPos(int slot, const QPoint& pos) override { positions.insert(slot, pos); }
    int slotCareCount(int slot, int fallback) override { return careCounts.value(slot, fallback); }
    int addCare(int slot, int delta) override;

    // ---- A plant's growth records
    QDateTime growthStart(const QString& plant, bool seedWhenMissing) override;
    double growthBonusDays(const QString& plant) override { return bonusDays.value(plant); }
    double addGrowthBonus(const QString& plant, double days) override { return bonusDays[plant] += days; }
    Desktop::FertilizeQuota fertilizeQuota(const QString& plant, const QDateTime& at) override;
    void fertilizePlant(const QString& plant, const QDateTime&) override { fertilized.append(plant); }

    // ---- Speaking and points
    bool castLine(int slot, const QString& lineKey, bool important) override;
    void setPointsToastMuted(bool muted) override { pointsToastMuted = muted; }

    // ---- The home: its anchor and who is in it are kept, the other moves do nothing
    QPoint homeAnchor(bool* ok) override;
    void setHomeAnchor(const QPoint& at) override { anchor = at; }
    bool slotInHome(int slot) override { return inHome.contains(slot); }
    void setSlotInHome(int slot, bool in) override;
    void assignHomePosition(int, double) override {}
    void updateHomeOccupancy() override {}
    void syncAllNests() override {}
    void restackWindows() override {}
    void parkAtCorner(int) override {}
    void summonHome() override {}
    void showHomeMenu(const QPoint&) override {}

    // ---- The nest: occupied while a slot is in the home, with no characters drawn
    bool anyPetInHome() const override { return !inHome.isEmpty(); }
    QVector<Desktop::HomeCharacter> homeFrames() override { return {}; }
    bool nestExpanded() const override { return expanded; }
    void setNestExpanded(bool on) override { expanded = on; }
    void foldNest() override { expanded = false; }

    // ---- The family portrait: none is ever made
    bool showFamilyPortrait(int) override;
    bool hasPortrait() const override { return false; }
    const QPixmap& portrait() const override { return m_noPortrait; }
    int portraitRemainingMs() const override { return 0; }
    void pausePortrait(bool) override {}

    // The records, set up by the test or written by the part.
    QMap<int, QString> names;
    QMap<int, QPoint> positions;
    QMap<int, int> careCounts;
    QMap<QString, QDateTime> growthStarts;
    QMap<QString, double> bonusDays;
    QSet<int> inHome;
    std::optional<QPoint> anchor;
    bool expanded = false;
    bool quiet = false;
    int fertilizeWaitHours = 47;

    // What the parts asked.
    QList<QPair<int, int>> careAdded;
    QStringList fertilized;
    // The lines asked for: key and importance.
    QList<QPair<QString, bool>> casts;
    bool pointsToastMuted = false;
    int portraitsAsked = 0;

private:
    QPixmap m_noPortrait;
};

} // namespace Test
