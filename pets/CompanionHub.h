#pragma once

#include "core/CompanionSlotStore.h"
#include "core/Singleton.h"
#include "pets/PetWindowKind.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

struct WeatherData;
class QSettings;
class QTimer;

namespace Desktop {

class CharacterWidget;

// Keeps the user's companions (pets and plants) in numbered slots 0..5, gives each slot its pet
// window, routes the services' events to the right pet and decides who may speak when.
// Slot state lives in the slot store; the hub itself remembers only what is on screen. It resolves
// what each pet window shows of its slot (size, name) and hands it down.
class CompanionHub : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxSlots = Core::CompanionSlotStore::MaxSlots;
    // Pixels between pets standing side by side.
    static constexpr int PetGap = 16;

    static CompanionHub* instance();
    // Drops the hub so the next instance() builds a fresh one. Only tests call this, after their
    // pet windows are gone; the program keeps its hub until the process ends.
    static void resetInstance();

    // ---- Start-up and event routing
    // One-time wiring of the services' signals and the hub's timers; `host` parents the pet windows.
    void start(QWidget* host);
    bool isStarted() const { return m_started; }
    void onWeatherUpdated(const WeatherData& data);
    // Set by a pet window around a points award that it announces with its own toast.
    void setPointsToastMuted(bool muted) { m_pointsToastMuted = muted; }

    // ---- Slot set and primary slot
    QList<int> slotIds();
    int primarySlot();
    bool isPrimarySlot(int slot);
    void setPrimarySlot(int slot);
    void ensurePrimarySlot();
    void ensureSlotsMigrated();

    // ---- Slots on the desktop
    void restoreSlots();
    // Adds a slot with its pet window; a negative slot asks for a free id. Returns the id or -1.
    int addSlot(int slot, const QString& characterId);
    bool removeSlot(int slot);
    bool setSlotCharacter(int slot, const QString& characterId);
    QStringList availableCharacters();
    CharacterWidget* widgetForSlot(int slot) const;
    CharacterWidget* primaryWidget();
    QPoint cornerSpotFor(const QSize& size) const;
    // Shuts the desktop side down: timers stopped, input hooks released, every pet window deleted.
    void releaseInputHooks();

    // ---- Registration by the pet windows themselves
    void registerWidget(CharacterWidget* widget, PetWindowKind kind);
    void unregisterWidget(CharacterWidget* widget);
    void setSlotKind(int slot, const QString& kind);
    QString slotKind(int slot) const;
    void setDesktopClickTarget(CharacterWidget* widget);
    CharacterWidget* desktopClickTarget() const { return m_desktopClickTarget; }
    bool isOwnWindow(WId window) const;

    // ---- Slot keys ("Slots/Slot_%1/...")
    QString slotPet(int slot);
    QString storedSlotPet(int slot);
    void setSlotPet(int slot, const QString& characterId);
    QString slotName(int slot, const QString& fallback);
    // Stores the name and hands it to the slot's window.
    void setSlotName(int slot, const QString& name);
    QString slotDisplayName(int slot);
    QPoint slotPos(int slot, bool* ok);
    void saveSlotPos(int slot, const QPoint& pos);
    int slotSize(int slot, int fallback);
    // Stores the size and hands it to the slot's window.
    void setSlotSize(int slot, int percent);
    bool slotInHome(int slot);
    int slotCareCount(int slot, int fallback);
    void setSlotListed(int slot, bool listed);

    // ---- Growth records of plants ("Plants/%1/...", by character id)
    QDateTime growthStart(const QString& plant, bool seedWhenMissing);
    double growthBonusDays(const QString& plant);

    // ---- Speaking budget shared by every companion
    bool castLine(int slot, const QString& lineKey, bool important);

    // ---- Showing, hiding and recalling all pets
    void toggleAllPetsVisible();
    void hideAllPets();
    // Brings every companion's pet widget back onto the desktop, shows it and restacks the windows.
    void showAllPets();
    void repositionAll();
    void lineUpAtScreenCorner();
    void parkAtCorner(int slot);
    bool anyPetVisible() const;
    // Puts each nest window directly under its pet.
    void restackWindows();

    // Every live pet window, previews included, in order of construction.
    QList<CharacterWidget*> petWidgets() const;

    // ---- Daily checks and the family portrait
    // The first desktop pet window shown on a calendar day runs that day's checks.
    void runDailyChecks(CharacterWidget* widget);
    // Shows the family portrait in the nests; false when none can be made.
    bool showFamilyPortrait(int durationMs);

    // ---- Home and nest
    // Brings every pet window's nest in line with the home settings.
    void syncAllNests();

signals:
    // Every few seconds while the GUI thread runs its event loop; the hang watchdog listens.
    void heartbeat();

private:
    friend class Core::Singleton<CompanionHub>;
    CompanionHub() = default;

    QSettings* settings() const;
    // What a pet window of the slot shows (slot -1: a window without a slot): the slot's value,
    // else the global one; the size within 40..130 %.
    int petSize(int slot);
    QString petName(int slot);
    int addSlotWithRule(int slot, const QString& characterId, bool allowSameCharacter);
    void wireServices();
    void showMilestone(int threshold);
    void showCareLines(const char* const* lines, int count, int number, const QString& key);
    void onReminder(const QString& title, const QString& message);
    void showWeatherCard(CharacterWidget* widget, const QString& text, int style);
    void pruneCastTimes(qint64 cutoffMs);

    Core::CompanionSlotStore m_store;
    bool m_started = false;
    bool m_shutDown = false;
    bool m_pointsToastMuted = false;
    bool m_weatherGreeted = false;
    QWidget* m_host = nullptr;
    QTimer* m_heartbeatTimer = nullptr;
    QTimer* m_activityTimer = nullptr;
    QTimer* m_lateNightTimer = nullptr;
    QList<QPointer<CharacterWidget>> m_widgets;
    QMap<int, CharacterWidget*> m_slotWidgets;
    QHash<int, QString> m_slotKinds;
    CharacterWidget* m_desktopClickTarget = nullptr;

    // Speaking budget on the monotonic clock: the last line and the non-important lines of the hour.
    qint64 m_lastCastMs = 0;
    bool m_anyCast = false;
    std::vector<qint64> m_castTimes;

    void checkFestival();
    QDate m_lastDailyCheck;
};

// The room skin chosen in the settings when the user has it; empty means no home and no nest.
QString roomSkinId();

} // namespace Desktop
