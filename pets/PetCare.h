#pragma once

#include "pets/PetServices.h"

#include <QObject>
#include <QStringList>

struct DailyContentItem;

namespace Desktop {

class PetHousehold;
class PetView;

// The pet's care lines and daily moments: begging when a need runs low, the late-night and reunion
// lines, the daily routine (the anniversary, the growth bonus, the daily text) and the notice of a
// new program version.
class PetCare : public QObject, public PetCareService
{
    Q_OBJECT
public:
    PetCare(PetView& view, PetHousehold& household, QObject* parent);

    // One line drawn uniformly from the list; empty for an empty list.
    static QString pickLine(const QStringList& lines);
    // One of the lines, its "%1" replaced by `number`.
    void showCareLine(const QStringList& lines, int number) override;

    // ---- Begging: the character's line of a low need, or the built-in one of a need type
    void onLowNeed(const QString& dimId) override;
    void onLowNeedBegged(int needType) override;
    // Several companions are low on the same need: the character's line for many.
    void onLowNeedMany(const QString& dimId, int count) override;

    // ---- Late night and reunion
    void checkLateNight() override;
    void checkReunion() override;

    // ---- The daily routine
    void checkAnniversary();
    void rollGrowthBonus();
    void runDailyFun();
    void showDailyItem(const DailyContentItem& item);
    int pickDailyCategory() const;
    void runDailyMoments() override;

    // Announces a new program version in the pet's speech bubble when it may speak.
    void notifyUpdated(const QString& version) override;

private:
    bool mayBeg() const;
    void playBegAction(bool needsArt);
    // Shown on the desktop, or in its nest at home, and not hidden by the user.
    bool present() const;
    bool windowShown() const;

    PetView& m_view;
    PetHousehold& m_household;
    bool m_anniversaryHintShown = false;
};

} // namespace Desktop
