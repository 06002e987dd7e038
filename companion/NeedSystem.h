#pragma once

#include "companion/NeedModel.h"
#include "core/CompanionSlotStore.h"
#include "core/Singleton.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

struct FoodItem;

namespace Core {

// Keeps the needs of every companion: one model per companion slot, advanced once a minute, saved
// on every change, and the begging check that decides when a pet asks for help.
class NeedSystem : public QObject
{
    Q_OBJECT
public:
    static NeedSystem* instance();
    ~NeedSystem() override;

    NeedModel* modelForSlot(int slotId);
    void configureSlot(int slotId, const QList<NeedSpec>& specs);
    void saveSlot(NeedModel* model);
    void freezeSlot(int slotId);
    void setPrimarySlot(int slotId);
    NeedModel* primaryModel() const;

    int primaryValue(const QString& dimId) const;
    int satiety() const;
    int energy() const;
    int mood() const;

    void changePrimary(const QString& dimId, int delta);
    void addSatiety(int delta);
    void addEnergy(int delta);
    void addMood(int delta);
    void applyFood(const FoodItem& food);
    void decayPrimaryNow();

    // The minute step; the system's own timer calls it.
    void onTick();

    // Begging.
    void begTick();
    bool tryBegPrimary(NeedModel* model);
    static int graceMs();

signals:
    void needsChanged(int satiety, int energy, int mood);
    void lowNeedBegged(int needType);
    void lowNeed(int slotId, QString dimId);
    void lowNeedMany(int slotId, QString dimId, int count);

private:
    friend class Core::Singleton<NeedSystem>;
    NeedSystem();
    void onModelChanged(NeedModel* model);
    // Whether the minimum interval since the last beg has passed.
    bool begIntervalPassed() const;

    QHash<int, NeedModel*> m_models;
    int m_primarySlot = 0;
    // The grace period and the beg interval are measured on the monotonic clock, so setting the
    // wall clock back can neither silence the pets nor end the grace early.
    qint64 m_startedAtMs = 0;
    bool m_graceLogged = false;
    std::optional<qint64> m_lastBegMs;
    QDate m_moodBegDate;
    int m_moodBegCount = 0;
    bool m_begCheckScheduled = false;
    QTimer m_timer;
    CompanionSlotStore m_store;
};

} // namespace Core
