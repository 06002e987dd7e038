#pragma once

#include <QDate>
#include <QImage>
#include <QJsonArray>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

#include "core/FileIo.h"
#include "core/GalleryMeta.h"
#include "core/SettingsKeys.h"
#include "core/Singleton.h"

#include <memory>

namespace Core {

class ActivityStats;
class BubbleBackground;
class DailyCounters;
class DecorationOffers;
class Decorations;
class DeviceKeys;
class DeviceServices;
class GalleryUnlocks;
class Inventory;
class PointsLedger;
class SideFiles;

// The one store of everything the program remembers between runs that is not a file of its own:
// settings, the points ledger, daily counters, device id and keys, over "mossbell.ini" in the
// per-user config folder. Its keys and their defaults are the table in core/SettingsKeys.h, read
// and written through read() and write(); the logic of each area is a class of its own, which the
// members here forward to.
class ConfigManager : public QObject
{
    Q_OBJECT
public:
    static ConfigManager* instance();
    // Drops the store so the next instance() builds a fresh one over the current profile.
    // Only the test profile calls this; the program keeps its store until the process ends.
    static void resetInstance();
    // What the store asks of the desktop and of the decoration catalogues; installed once by the
    // program's frame (and the test profile) before the first instance().
    static void setDeviceServices(std::unique_ptr<DeviceServices> services);
    static void setDecorationOffers(std::unique_ptr<DecorationOffers> offers);

    ~ConfigManager() override;

    QString dataDir() const;
    QString configDir() const { return m_configDir; }
    // What a save of the settings did: wrote them whole, deferred them to the end of a hold (start-up's),
    // or failed (the last good mossbell.ini is kept then, and the next save tries again).
    enum class SaveResult { Written, Deferred, Failed };
    Q_ENUM(SaveResult)
    // Writes the settings and the side files.
    SaveResult save();
    // True from a failed settings save until one succeeds.
    bool settingsUnsaved() const { return !m_saveProblem.isEmpty(); }
    // While held, a sync of the settings only notes that one is due (and counts as done); the release
    // that ends the last hold runs it. Start-up holds them until its first frame is up, so what its
    // steps write reaches the disk in one go after that frame.
    void holdSyncs();
    void releaseSyncs();
    bool isFreshInstall() const;

    // Daily counters: a count key paired with a date key; the count is today's only when the date
    // key holds today's date.
    int dailyCount(const QString& countKey, const QString& dateKey) const;
    // Resets a counter left from another day, then adds `delta`; returns the new count.
    int addDailyCount(const QString& countKey, const QString& dateKey, int delta);
    int dailyCount(const DayCounter& counter) const;
    int addDailyCount(const DayCounter& counter, int delta);
    bool holdsToday(const QString& dateKey) const;
    // When the date key is not today: stamps today and empties the counter (`empty`: 0, or an empty list).
    void startDayIfNew(const QString& dateKey, const QString& countKey, const QVariant& empty = 0);

    // Count lists of "id=count" entries.
    static int countListIndex(const QStringList& list, const QString& id);
    static int countListValue(const QString& entry);
    static QString countListId(const QString& entry);
    static QString countListEntry(const QString& id, int count);

    // Id lists that grow over time keep the newest 200 entries.
    void appendCappedId(const QString& key, const QString& id, int cap = 200);

    // ---- Points ledger
    int pointsBalance() const;
    int pointsEarned() const;
    int pointsSpent() const;
    int adjustPoints(int delta);
    void addPoints(int amount);
    bool spendPoints(int cost);
    static const QList<int>& milestoneThresholds();

    // ---- Daily point awards
    bool awardCarePoints(int n);
    bool awardChatPoints(int n);
    bool awardTouchPoints(int n);
    bool awardInteractionPoints(int n);
    int awardExplorePoints(int n);
    bool awardPomodoroPoints(int n);
    bool awardTaskEventPoints(int n);
    int interactionPointsToday() const;

    // ---- Data signature and inventories
    QString signingKey() const;
    QString signedText() const;
    QString computeSignature() const;
    bool isSignatureValid() const;
    void resign();
    void addToInventory(const InventoryKey& inventory, const QString& id, int count);
    bool useInventoryItem(const InventoryKey& inventory, const QString& id);
    int takeFromInventory(const InventoryKey& inventory, const QString& id, int n);
    int inventoryCount(const InventoryKey& inventory, const QString& id) const;
    QStringList inventoryItems(const InventoryKey& inventory) const;
    bool ownsFood(const QString& id) const;
    bool ownsToy(const QString& id) const;
    void addOwnedFood(const QString& id);
    void addOwnedToy(const QString& id);

    // ---- Invites
    void setInviteCode(const QString& code, const QString& source);
    void clearInviteCode();
    void setInviteAttrState(const QString& state);
    void setMyInviteCode(const QString& code);
    void setInvitePromptResult(const QString& result);
    void setInviteStats(int invited, int earned, int pending);
    bool markInviteAwarded(const QString& id);
    void addInvitePendingAck(const QString& id);
    void setInvitePendingAck(const QStringList& ids);

    // The version compared with the server's (not the application object's own version).
    static QString appVersion();

    // ---- Speech-bubble settings and background picture
    QString bubbleHome() const;
    QString bubbleBgImagePath() const;
    QString bubbleSourceImagePath() const;
    bool bubbleBgImage() const;
    void setBubbleBgImage(bool on);
    // On failure *error (when given) is "home", "decode" or "save".
    bool importBubbleBackground(const QString& picturePath, QString* error = nullptr);
    bool rebuildBubbleBackground();
    void clearBubbleBackground();
    bool setBubbleBgDensity(int density);
    void setBubbleFontFamily(const QString& family);
    void setBubbleTextColor(const QString& color);
    // Mean gray of the central 3/5 of the picture over pixels with alpha >= 32; -1 when none counts.
    static int averageGray(const QImage& image);
    // Replaces the file atomically: the old picture stays until the new one is complete.
    static bool savePngReplacing(const QString& folder, const QString& filePath, const QImage& image);

    // ---- Owned decorations and current skins
    void setSkinBackground(const QString& skin);
    bool hasSkin(const QString& skin) const;
    bool ownsSkin(const QString& id) const;
    void addOwnedSkin(const QString& id);
    void setWallpaper(const QString& id);
    bool ownsWallpaper(const QString& id) const;
    void addOwnedWallpaper(const QString& id);
    void setWallpaperVeil(int alpha);
    bool ownsDiaryBackground(const QString& id) const;
    void addOwnedDiaryBackground(const QString& id);

    // ---- Gallery unlocks
    QList<GalleryMeta> galleryMeta() const;
    bool unlockGalleryItem(const QString& id, int quarter, const QDate& expiresOn);
    void setGalleryState(const QString& id, int state);
    void markGalleryExpired(const QString& id);

    // ---- Activity statistics, streaks and mood history
    void incrementChatCount();
    void incrementReminderCount();
    int taskDoneCountToday() const;
    void recordTaskDone();
    void recordDailyRead();
    void recordFavoriteAdded();
    int lanAnnounceCountToday() const;
    void incrementLanAnnounceCount();
    void appendMoodHistory(int level);

    // ---- Installed characters and favourites (downloaded.json, favorites.json)
    bool addDownloadedCharacter(const QString& id, const QString& name);
    bool recordDownloadedPackage(const QString& id, const QString& version, const QString& manifestSha256);
    QStringList downloadedCharacterIds() const;
    QString downloadedCharacterName(const QString& id) const;
    QString downloadedVersion(const QString& id) const;
    bool addFavorite(const QString& text, const QString& category);
    bool removeFavorite(const QString& text);
    bool isFavorite(const QString& text) const;
    QJsonArray favorites() const;
    void writeDownloaded();
    void writeFavorites();

    // ---- Device identity, service keys and autostart
    QString deviceId();
    QString aiApiKey();
    void setAiApiKey(const QString& key);
    // The weather service key the user set, and the deployment's default key.
    QString weatherApiKey();
    void setWeatherApiKey(const QString& key);
    QString weatherDefaultKey();
    // What the chat and the diary's comments talk to: the endpoint and key the user set, else the
    // MB_CHAT_* overrides, else the built-in endpoint and no key.
    QString chatEndpoint() const;
    QString chatApiKey();
    void setAutoStart(bool on);
    void applyAutoStart(bool on);
    QString machineGuid() const;
    QByteArray protectBytes(const QByteArray& plain) const;
    QByteArray unprotectBytes(const QByteArray& sealed) const;

    // ---- Feeding counters, coupons and daily marks
    int feedCount(const QString& foodId) const;
    // Counts one meal; the first food of tier 3 or 4 to reach three meals becomes the great favourite.
    void recordFeeding(const QString& foodId, int tier);
    int freeFeedCountToday(const QString& foodId) const;
    // Counts one of today's three free portions of the food; false when they are used up.
    bool useFreeFeed(const QString& foodId);
    void addFeedCoupons(int n);
    bool useFeedCoupon();
    bool unlimitedFeed() const;
    int toyPlayCountToday() const;
    void recordToyPlay();
    void setRollsSinceCoupon(int n);
    // True while the reunion points may still be given today.
    bool reunionPointsDate() const;
    void setReunionPointsDate();

    // ---- The character's keys whose change the pets follow by a signal
    void setPetName(const QString& name);   // emits petNameChanged on every call
    void setCharacterSize(int percent);     // emits characterSizeChanged on every call
    void setIdleWalkMode(WalkMode mode);    // emits idleWalkModeChanged when the mode changes

    // ---- Hot keys and program shortcuts
    QString hotkey(const QString& actionId) const;   // "modifiers,key"; empty = built-in combination
    void setHotkey(const QString& actionId, const QString& keyText);
    // False when exactly that entry was there already.
    bool addCustomHotkey(const QString& command, const QString& keyText);
    void removeCustomHotkey(const QString& command);
    void removeCustomHotkeyEntry(const QString& command, const QString& keyText);
    void clearHotkeys();
    void addCustomApp(const QString& name, const QString& path);
    void removeCustomApp(const QString& name);
    void setToolHidden(const QString& tool, bool hidden);

    // ---- Game records, daily reading, diary lock, announcements and care dates
    static QString schulteBestKey(int gridSize);
    int schulteBestMs(int gridSize) const;
    void setSchulteBestMs(int gridSize, int ms);
    // False (and nothing written) when the id was already shown.
    bool markAnnounceShown(const QString& id);
    bool lateNightCareDue() const;
    void setLateNightDate();                 // today
    void setCareInteractionLastDate();       // today
    // True when the user was last noticed 3 or more days ago and not yet greeted today.
    bool reunionDue() const;
    void setReunionDate();                   // today

    // Any key of the table: read as its default while absent and within its range, written within
    // its range and, for a key that says so, synchronised at once.
    template<class K>
    typename K::Value read(const K& key) const
    {
        return readKey(*m_settings, key);
    }
    // The doors that change a key take no signalled key: it is written through its setter only.
    template<class K, NotSignalled<K> = 0>
    void write(const K& key, const typename K::Value& value)
    {
        writeKey(*m_settings, key, value);
    }
    // Writes the key and synchronises the file, with every value written before it.
    template<class K, NotSignalled<K> = 0>
    void writeSynced(const K& key, const typename K::Value& value)
    {
        writeKey(*m_settings, key, value);
        syncSettings();
    }
    // The stored value untyped, invalid while the key is absent.
    template<class K>
    QVariant stored(const K& key) const
    {
        return m_settings->value(key.name());
    }
    template<class K>
    bool has(const K& key) const
    {
        return m_settings->contains(key.name());
    }
    template<class K, NotSignalled<K> = 0>
    void clear(const K& key)
    {
        m_settings->remove(key.name());
    }
    // Stores a value of any type under the key, as a hand-edited or damaged file holds one.
    template<class K, NotSignalled<K> = 0>
    void setStored(const K& key, const QVariant& value)
    {
        m_settings->setValue(key.name(), value);
    }

signals:
    void petNameChanged(QString name);
    void characterSizeChanged(int size);
    void idleWalkModeChanged(Core::WalkMode mode);
    void favoritesChanged();
    void pointsChanged(int total, int delta);
    void milestoneUnlocked(int threshold);
    void taskRecordBroken(int todayCount);
    void streakMilestone(int days);
    void skinBackgroundChanged(QString skin);
    void wallpaperChanged(QString id);
    // The settings stopped reaching the disk: emitted once per run of failed saves.
    void settingsSaveFailed(QString reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Core::Singleton<ConfigManager>;
    // The settings object itself stays in core/: the rooms above go through the key table.
    friend class CompanionSlotStore;
    friend struct SettingsProbe;
    QSettings* settings() const { return m_settings; }
    explicit ConfigManager(QObject* parent = nullptr);
    void runConstructionSteps();
    // Side files: loaded once by construction; written through the atomic helper.
    void loadSideFiles();

    // ---- Checked saving (ConfigManagerSave.cpp)
    QString settingsPath() const;
    QString lastGoodPath() const;
    // Before the file is opened, a file cut short or past the read cap gives way to the last good copy;
    // before a sync that finds it changed from outside while running, also one stripped of most keys.
    void restoreDamagedSettings(bool whileRunning);
    void setAsideOversizedSettings(const FileIo::FileStamp& kept);
    // Returns how many keys the store holds afterwards.
    int refuseValuesPastTheReadCap();
    QVariantMap heldSettings() const;
    // The one way the store syncs: the written file is checked, and a bad one replaced by the last good copy.
    SaveResult syncSettings();
    void keepPendingOverRestored();

    // ---- Construction steps carrying earlier releases over and repairing lost files
    void migrateReminderSettings();
    void copyProgramSideFiles();
    void deriveOwnedFood();
    void signAndScalePoints();
    void migrateFertilizerUnit();
    void applyDevPoints();
    void repairBubbleBackground();

    QSettings* m_settings = nullptr;
    QString m_configDir;
    QString m_saveProblem;   // why the settings last failed to save; empty while they save
    int m_syncHolds = 0;       // holdSyncs() calls not yet released
    bool m_syncHeld = false;   // a sync was asked for while held
    FileIo::FileStamp m_settingsStamp;   // the settings file as the store last read or wrote it
    std::unique_ptr<DailyCounters> m_daily;
    std::unique_ptr<Inventory> m_inventory;
    std::unique_ptr<PointsLedger> m_points;
    std::unique_ptr<ActivityStats> m_stats;
    std::unique_ptr<SideFiles> m_sideFiles;
    std::unique_ptr<BubbleBackground> m_bubble;
    std::unique_ptr<DeviceKeys> m_device;
    std::unique_ptr<GalleryUnlocks> m_gallery;
    std::unique_ptr<Decorations> m_decorations;
};

} // namespace Core
