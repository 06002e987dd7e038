#pragma once

#include "animation/PetConfig.h"
#include "animation/SpriteSheetLoader.h"
#include "core/CompanionSlotStore.h"
#include "core/Singleton.h"
#include "pets/PetWindowHousehold.h"
#include "pets/PetWindowKind.h"
#include "pets/YardWalker.h"
#include "ui/HomeScene.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <vector>

struct WeatherData;
class QTimer;

class QMenu;
class CompanionHubPortraitTest;

namespace Desktop {

class CameraButton;
class CharacterWidget;

// The side of the family photo's portrait: twice the nest's open size.
int familyPhotoSize();

// Keeps the user's companions (pets and plants) in numbered slots 0..5, gives each slot its pet
// window, routes the services' events to the right pet and decides who may speak when.
// Slot state lives in the slot store; the hub itself remembers only what is on screen. It resolves
// what each pet window shows of its slot (size, name) and hands it down.
class CompanionHub : public QObject, public PetWindowHousehold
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
    void onWeatherUpdated(const WeatherData& data);
    // Set by a pet window around a points award that it announces with its own toast.
    void setPointsToastMuted(bool muted) override { m_pointsToastMuted = muted; }

    // ---- Slot set and primary slot
    QList<int> slotIds();
    int primarySlot();
    bool isPrimarySlot(int slot) override;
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
    CharacterWidget* widgetForSlot(int slot) const override;
    CharacterWidget* primaryWidget() override;
    QPoint cornerSpotFor(const QSize& size) const;
    // Shuts the desktop side down: timers stopped, input hooks released, every pet window deleted.
    void releaseInputHooks();

    // ---- Registration by the pet windows themselves
    void registerWidget(CharacterWidget* widget, PetWindowKind kind) override;
    void unregisterWidget(CharacterWidget* widget) override;
    void setSlotKind(int slot, const QString& kind) override;
    QString slotKind(int slot) const;
    void setDesktopClickTarget(CharacterWidget* widget) override;
    CharacterWidget* desktopClickTarget() const { return m_desktopClickTarget; }
    bool isOwnWindow(WId window) const override;

    // ---- Slot keys ("Slots/Slot_%1/...")
    QString slotPet(int slot) override;
    QString storedSlotPet(int slot);
    void setSlotPet(int slot, const QString& characterId) override;
    QString slotName(int slot, const QString& fallback) override;
    // Stores the name and hands it to the slot's window.
    void setSlotName(int slot, const QString& name);
    QString slotDisplayName(int slot);
    QPoint slotPos(int slot, bool* ok) override;
    void saveSlotPos(int slot, const QPoint& pos) override;
    int slotSize(int slot, int fallback);
    // Stores the size and hands it to the slot's window.
    void setSlotSize(int slot, int percent);
    bool slotInHome(int slot) override;
    int slotCareCount(int slot, int fallback) override;
    void setSlotListed(int slot, bool listed);

    // ---- Growth records of plants ("Plants/%1/...", by character id)
    QDateTime growthStart(const QString& plant, bool seedWhenMissing) override;
    double growthBonusDays(const QString& plant) override;

    // ---- Speaking budget shared by every companion
    bool castLine(int slot, const QString& lineKey, bool important) override;

    // ---- Showing, hiding and recalling all pets
    void toggleAllPetsVisible();
    void hideAllPets() override;
    // Brings every companion's pet widget back onto the desktop, shows it and restacks the windows.
    void showAllPets();
    void repositionAll();
    void lineUpAtScreenCorner();
    void parkAtCorner(int slot) override;
    bool anyPetVisible() const;

    // Every live pet window, previews included, in order of construction.
    QList<CharacterWidget*> petWidgets() const;

    // ---- Daily checks and the family portrait
    // The first desktop pet window shown on a calendar day runs that day's checks.
    void runDailyChecks(CharacterWidget* widget) override;
    // Shows the family portrait in the nests; false when none can be made.
    bool showFamilyPortrait(int durationMs) override;

    // ---- Growth records of plants (continued) and the care count of a slot
    double addGrowthBonus(const QString& plant, double days) override;
    // An invalid `at` means now.
    FertilizeQuota fertilizeQuota(const QString& plant, const QDateTime& at = QDateTime()) override;
    // Records one fertilisation; the caller checks the quota first.
    void fertilizePlant(const QString& plant, const QDateTime& at = QDateTime()) override;
    // The stored fertilisations of the last 48 hours (up to 5 minutes ahead), sorted, in ISO form.
    static QStringList fertilizeWindow(const QString& plant, const QDateTime& now);
    int addCare(int slot, int delta) override;
    // -1 for a character without growth, configuration or growth start.
    int plantGrowthFrame(const QString& plant);

    // ---- The home: anchor, slots inside, nests, occupancy
    QPoint homeAnchor(bool* ok = nullptr) override;
    void setHomeAnchor(const QPoint& anchor) override;
    void setSlotHomeX(int slot, double centerFrac);
    void setSlotInHome(int slot, bool inHome) override;
    // The slot's saved place in the home; -1 when none.
    double slotHomeX(int slot);
    void assignHomePosition(int slot, double centerFrac) override;
    bool anyPetInHome() const override;
    void updateHomeOccupancy() override;
    void refreshHomeCharacters();
    bool canExpandNest() const;
    bool nestExpanded() const override { return m_nestExpanded; }
    void setNestExpanded(bool expanded) override;
    void foldNest() override;
    void endFamilyPortrait();
    void summonHome() override;
    // The home menu: a disabled header and one entry per companion settled inside.
    QMenu* buildHomeMenu();
    void showHomeMenu(const QPoint& globalPos) override;
    void bringOutOfHome(int slot);
    void syncAllNests() override;
    // Every wanted nest directly below the lowest of the program's other always-on-top windows.
    void restackWindows() override;
    // Each time the desktop restacks: a nest it put over another window of ours goes back below.
    void keepNestsBelow();
    void placeCameraButton();
    static QPoint cameraButtonSpot(const QRect& nest);
    CameraButton* cameraButton() const;

    // ---- The home scene: who stands inside with which picture
    QVector<HomeCharacter> homeScene();
    RestFrames restFrames(const QString& characterId, const QSize& size);
    // The scene with each character's picture of the moment.
    QVector<HomeCharacter> homeFrames() override;

    // ---- The family portrait as the nests show it
    bool hasPortrait() const override { return !m_portrait.isNull(); }
    const QPixmap& portrait() const override { return m_portrait; }
    int portraitRemainingMs() const override;
    void pausePortrait(bool pause) override;

    // ---- The family portrait: building, showing and the photo
    // The room with every owned character; null when none can be made. A size of 0 or less is
    // the nest's open size.
    QPixmap buildFamilyPortrait(int size);
    // The photo card of the portrait, saved into the pictures folder and offered to share; false
    // when no portrait shows or no card could be made.
    bool saveFamilyPhoto();

    // ---- The yard: characters walking in the expanded nest
    void reconcileYard();
    void yardTick();
    bool yardActive() const;
    const QMap<int, YardWalker>& yardWalkers() const { return m_yardWalkers; }

signals:
    // Every few seconds while the GUI thread runs its event loop; the hang watchdog listens.
    void heartbeat();

private:
    friend class Core::Singleton<CompanionHub>;
    CompanionHub() = default;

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
    QSet<quint64> nestIds() const;

    Core::CompanionSlotStore m_store;
    bool m_started = false;
    bool m_shutDown = false;
    bool m_pointsToastMuted = false;
    bool m_weatherGreeted = false;
    QWidget* m_host = nullptr;
    QTimer* m_heartbeatTimer = nullptr;
    QTimer* m_activityTimer = nullptr;
    QTimer* m_lateNightTimer = nullptr;
    QTimer* m_nestRestackRetry = nullptr;
    // The put-backs the pace allows as of the last one (a full burst at start), at that time on the
    // monotonic clock.
    double m_nestPutBackCredit = 4;
    qint64 m_nestPutBackMs = 0;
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

    // ---- Plants, the home and the home scene
    bool settled(const CharacterWidget* widget) const;
    // A character's resting animation, the pictures made once for every nest to share.
    struct RestPictures
    {
        RestFrames rest;
        QVector<QPixmap> pictures;
    };
    const RestPictures& restPictures(const QString& characterId, const QSize& size);
    QHash<QString, GrowthSpec> m_growthSpecs;
    QSet<QString> m_growthProbed;
    bool m_nestExpanded = false;
    QPointer<CameraButton> m_cameraButton;
    QVector<HomeCharacter> m_homeScene;
    QStringList m_homeSceneKeys;
    QHash<QString, RestPictures> m_restFrameCache;
    QPixmap m_portrait;
    QTimer* m_portraitTimer = nullptr;
    // On the monotonic clock.
    qint64 m_portraitDeadlineMs = 0;
    qint64 m_portraitPausedMs = 0;
    bool m_expandedBeforePortrait = false;

    // ---- The portrait's one-entry cache and the yard
    friend class ::CompanionHubPortraitTest;
    QString m_portraitCacheKey;
    QPixmap m_portraitCache;
    // A character's walking pictures, made once for every nest tick to share.
    struct YardGait
    {
        GaitFrames gait;
        QVector<QPixmap> plain;
        QVector<QPixmap> mirrored;
        QPixmap still;
        bool usable() const { return gait.count > 0 && gait.fps >= 1 && !plain.isEmpty(); }
    };
    void startYard();
    void stopYard();
    // The user put the character down at `centerFrac`: its walker stands there for a while.
    void placeYardWalker(int slot, double centerFrac);
    void applyYardWalkers(QVector<HomeCharacter>& list);
    QMap<int, YardWalker> m_yardWalkers;
    QHash<QString, YardGait> m_yardGaits;
    QTimer* m_yardTimer = nullptr;
    qint64 m_yardLastTickMs = 0;
    qint64 m_yardLastLogMs = 0;
};

} // namespace Desktop
