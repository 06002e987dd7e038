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

#include "core/GalleryMeta.h"
#include "core/Singleton.h"

namespace Core {

// The one store of everything the program remembers between runs that is not a file of its own:
// settings, the points ledger, daily counters, device id and keys, over "mossbell.ini" in the
// per-user config folder. One typed accessor per key, its default beside it.
class ConfigManager : public QObject
{
    Q_OBJECT
public:
    static ConfigManager* instance();
    // Drops the store so the next instance() builds a fresh one over the current profile.
    // Only the test profile calls this; the program keeps its store until the process ends.
    static void resetInstance();

    ~ConfigManager() override;

    QSettings* settings() const { return m_settings; }
    QString dataDir() const;
    QString configDir() const { return m_configDir; }
    bool save();
    bool isFreshInstall() const;

    // Daily counters: a count key paired with a date key; the count is today's only when the date
    // key holds today's date.
    int dailyCount(const QString& countKey, const QString& dateKey) const;
    // Resets a counter left from another day, then adds `delta`; returns the new count.
    int addDailyCount(const QString& countKey, const QString& dateKey, int delta);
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
    QStringList unlockedMilestones() const;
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
    void addToInventory(const QString& key, const QString& id, int count);
    bool useInventoryItem(const QString& key, const QString& id);
    int takeFromInventory(const QString& key, const QString& id, int n);
    int inventoryCount(const QString& key, const QString& id) const;
    QStringList inventoryItems(const QString& key) const;
    bool ownsFood(const QString& id) const;
    bool ownsToy(const QString& id) const;
    void addOwnedFood(const QString& id);
    void addOwnedToy(const QString& id);
    static QString toyInventoryKey();

    // ---- Invites
    QString myInviteCode() const;
    QString inviteCode() const;
    QString inviteCodeSource() const;
    QString inviteAttrState() const;
    QString inviteExeRefTried() const;
    int invitedCount() const;
    int inviteEarned() const;
    int invitePending() const;
    QStringList invitePendingAck() const;
    bool invitePromptShown() const;
    void setInviteCode(const QString& code, const QString& source);
    void clearInviteCode();
    void setInviteAttrState(const QString& state);
    void setMyInviteCode(const QString& code);
    void setInviteExeRefTried(const QString& ref);
    void setInvitePromptShown(bool shown);
    void setInvitePromptResult(const QString& result);
    void setInviteStats(int invited, int earned, int pending);
    bool markInviteAwarded(const QString& id);
    void addInvitePendingAck(const QString& id);
    void setInvitePendingAck(const QStringList& ids);

    // ---- Server, update and debug keys
    QString storedServerBaseUrl() const;
    void setStoredServerBaseUrl(const QString& url);
    bool serverMockMode() const;
    void setServerMockMode(bool on);
    QString ignoredUpdateVersion() const;
    void setIgnoredUpdateVersion(const QString& version);
    int hangSeconds() const;
    void setHangSeconds(int seconds);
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
    int bubbleBgDensity() const;
    bool setBubbleBgDensity(int density);
    int bubbleBgGray() const;
    bool bubbleBgDark() const;
    QString bubbleFontFamily() const;
    void setBubbleFontFamily(const QString& family);
    QString bubbleTextColor() const;
    void setBubbleTextColor(const QString& color);
    // Mean gray of the central 3/5 of the picture over pixels with alpha >= 32; -1 when none counts.
    static int averageGray(const QImage& image);
    // Replaces the file atomically: the old picture stays until the new one is complete.
    static bool savePngReplacing(const QString& folder, const QString& filePath, const QImage& image);

    // ---- Reminder and sick-care settings
    bool reminderEnabled() const;
    void setReminderEnabled(bool on);
    bool reminderAllowInFullscreen() const;
    void setReminderAllowInFullscreen(bool on);
    int reminderScenario() const;
    void setReminderScenario(int scenario);
    bool reminderSoundEnabled() const;
    void setReminderSoundEnabled(bool on);
    QString reminderSoundFile() const;
    void setReminderSoundFile(const QString& path);
    bool reminderItemEnabled(const QString& id, bool defaultValue) const;
    void setReminderItemEnabled(const QString& id, bool on);
    int reminderPreset(const QString& id, int defaultValue) const;
    void setReminderPreset(const QString& id, int preset);
    int reminderStartHour(const QString& id, int defaultValue) const;
    void setReminderStartHour(const QString& id, int hour);
    int reminderEndHour(const QString& id, int defaultValue) const;
    void setReminderEndHour(const QString& id, int hour);
    QTime reminderFireTime(const QString& id, const QTime& defaultValue) const;
    void setReminderFireTime(const QString& id, const QTime& time);
    QDate reminderDate(const QString& id, const QDate& defaultValue) const;
    void setReminderDate(const QString& id, const QDate& date);
    bool sickCareEnabled() const;
    void setSickCareEnabled(bool on);
    QString sickCareAction() const;
    void setSickCareAction(const QString& action);
    QStringList sickCareTimes() const;
    void setSickCareTimes(const QStringList& times);
    QTime sickCareCheckTime() const;
    void setSickCareCheckTime(const QTime& time);

    // ---- Owned decorations and current skins
    QString skinBackground() const;
    void setSkinBackground(const QString& skin);
    bool hasSkin(const QString& skin) const;
    bool ownsSkin(const QString& id) const;
    void addOwnedSkin(const QString& id);
    bool homeSkinHidden() const;
    void setHomeSkinHidden(bool hidden);
    QString wallpaper() const;
    void setWallpaper(const QString& id);
    bool ownsWallpaper(const QString& id) const;
    void addOwnedWallpaper(const QString& id);
    int wallpaperVeil() const;
    void setWallpaperVeil(int alpha);
    bool ownsDiaryBackground(const QString& id) const;
    void addOwnedDiaryBackground(const QString& id);

    // ---- Gallery unlocks
    QStringList unlockedGalleryIds() const;
    QList<GalleryMeta> galleryMeta() const;
    bool unlockGalleryItem(const QString& id, int quarter, const QDate& expiresOn);
    void setGalleryState(const QString& id, int state);
    void markGalleryExpired(const QString& id);

    // ---- Activity statistics, streaks and mood history
    int chatCount() const;
    int reminderCount() const;
    int streak() const;
    void incrementChatCount();
    void incrementReminderCount();
    void setStreak(int days);
    QDate firstRunDate() const;
    void setFirstRunDate(const QDate& date);
    QDate lastActiveDate() const;
    void setLastActiveDate(const QDate& date);
    int taskDoneCountToday() const;
    void recordTaskDone();
    void recordDailyRead();
    void recordFavoriteAdded();
    int lanAnnounceCountToday() const;
    void incrementLanAnnounceCount();
    QStringList moodHistory() const;
    void appendMoodHistory(int level);
    QDate moodLastDate() const;
    void setMoodLastDate(const QDate& date);
    int moodLastLevel() const;
    void setMoodLastLevel(int level);
    QDate moodNextAskDate() const;
    void setMoodNextAskDate(const QDate& date);
    QDate pomoDate() const;
    void setPomoDate(const QDate& date);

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
    QString aiEndpoint() const;
    void setAiEndpoint(const QString& endpoint);
    QString aiModel() const;
    void setAiModel(const QString& model);
    QString weatherApiKey() const;
    bool autoStart() const;
    void setAutoStart(bool on);
    void applyAutoStart(bool on);
    QString machineGuid() const;
    QByteArray protectBytes(const QByteArray& plain) const;
    QByteArray unprotectBytes(const QByteArray& sealed) const;

    // ---- Feeding counters, coupons and daily marks
    int feedCount(const QString& foodId) const;
    // Counts one meal; the first food of tier 3 or 4 to reach three meals becomes the great favourite.
    void recordFeeding(const QString& foodId, int tier);
    QString greatFavoriteFood() const;
    int freeFeedCountToday(const QString& foodId) const;
    // Counts one of today's three free portions of the food; false when they are used up.
    bool useFreeFeed(const QString& foodId);
    int feedCoupons() const;
    void addFeedCoupons(int n);
    bool useFeedCoupon();
    bool unlimitedFeed() const;
    int toyPlayCountToday() const;
    void recordToyPlay();
    QDate lastBonusRewardDate() const;
    void setLastBonusRewardDate(const QDate& date);
    int rollsSinceCoupon() const;
    void setRollsSinceCoupon(int n);
    // True while the reunion points may still be given today.
    bool reunionPointsDate() const;
    void setReunionPointsDate();
    // ---- Character, display, audio and effects
    QString currentCharacter() const;
    void setCurrentCharacter(const QString& id);
    QString petName() const;
    void setPetName(const QString& name);   // emits petNameChanged on every call
    int characterSize() const;
    void setCharacterSize(int percent);     // emits characterSizeChanged on every call
    int homeMode() const;                   // 0 off, 1 quiet, 2 normal; clamped on read and write
    void setHomeMode(int mode);
    int idleWalkMode() const;
    void setIdleWalkMode(int mode);
    bool autoHideOnFullscreen() const;
    void setAutoHideOnFullscreen(bool on);
    bool audioEnabled() const;
    void setAudioEnabled(bool on);
    int audioVolume() const;
    void setAudioVolume(int volume);
    bool deleteShredEffect() const;
    void setDeleteShredEffect(bool on);

    // ---- Hot keys and program shortcuts
    QString hotkey(const QString& actionId) const;   // "modifiers,key"; empty = built-in combination
    void setHotkey(const QString& actionId, const QString& keyText);
    bool hotkeyEnabled() const;
    void setHotkeyEnabled(bool on);
    QStringList customHotkeys() const;               // "modifiers,key|command"
    void addCustomHotkey(const QString& command, const QString& keyText);
    void removeCustomHotkey(const QString& command);
    QVariantMap hotkeyBindings() const;
    void setHotkeyBindings(const QVariantMap& bindings);
    void clearHotkeys();
    QStringList customApps() const;                  // "name|path"
    void addCustomApp(const QString& name, const QString& path);
    void removeCustomApp(const QString& name);
    QStringList hiddenTools() const;
    void setToolHidden(const QString& tool, bool hidden);
    QString appLauncherLastDir() const;
    void setAppLauncherLastDir(const QString& dir);

    // ---- Game records, daily reading, diary lock, announcements and care dates
    int colorBlockBest() const;
    void setColorBlockBest(int best);
    int flashDigitBest() const;
    void setFlashDigitBest(int best);
    int mentalMathBest() const;
    void setMentalMathBest(int best);
    int game2048Best() const;
    void setGame2048Best(int best);
    int rhythmBest() const;
    void setRhythmBest(int best);
    int bubbleGameBest() const;
    void setBubbleGameBest(int best);
    int snakeBest() const;
    void setSnakeBest(int best);
    int stickBest() const;
    void setStickBest(int best);
    int eyeCareBest() const;
    void setEyeCareBest(int best);
    static QString schulteBestKey(int gridSize);
    int schulteBestMs(int gridSize) const;
    void setSchulteBestMs(int gridSize, int ms);
    int eyeCareDistanceCm() const;
    void setEyeCareDistanceCm(int cm);
    double eyeCarePxPerMm() const;
    void setEyeCarePxPerMm(double pxPerMm);
    QDate dailyReadDate() const;
    void setDailyReadDate(const QDate& date);
    int dailyReadCategory() const;
    void setDailyReadCategory(int category);
    int dailyReadIndex() const;
    void setDailyReadIndex(int index);
    int dailyReadPref() const;
    void setDailyReadPref(int pref);
    bool diaryLockOn() const;
    void setDiaryLockOn(bool on);
    QByteArray diaryPassHash() const;
    void setDiaryPassHash(const QByteArray& digest);
    QString diaryPassHint() const;
    void setDiaryPassHint(const QString& hint);
    QString currentDiaryBackground() const;
    void setCurrentDiaryBackground(const QString& id);   // synchronises the file
    bool announceEnabled() const;
    void setAnnounceEnabled(bool on);
    QStringList shownAnnounceIds() const;
    // False (and nothing written) when the id was already shown.
    bool markAnnounceShown(const QString& id);
    bool lanAnnounceEnabled() const;
    void setLanAnnounceEnabled(bool on);
    bool lateNightCareDue() const;
    void setLateNightDate();                 // today
    QDate careInteractionLastDate() const;
    void setCareInteractionLastDate();       // today
    // True when the user was last noticed 3 or more days ago and not yet greeted today.
    bool reunionDue() const;
    void setReunionDate();                   // today
    int funLastIndex() const;
    void setFunLastIndex(int index);
    QDate funNextDate() const;
    void setFunNextDate(const QDate& date);
    QDate familyPortraitDate() const;
    void setFamilyPortraitDate(const QDate& date);   // synchronises the file

signals:
    void petNameChanged(QString name);
    void characterSizeChanged(int size);
    void favoritesChanged();
    void pointsChanged(int total, int delta);
    void milestoneUnlocked(int threshold);
    void taskRecordBroken(int todayCount);
    void streakMilestone(int days);
    void skinBackgroundChanged(QString skin);
    void wallpaperChanged(QString id);

private:
    friend class Core::Singleton<ConfigManager>;
    explicit ConfigManager(QObject* parent = nullptr);
    void runConstructionSteps();
    // Grants what is left of a source's daily allowance; returns the granted part.
    int grantDaily(const QString& dateKey, const QString& countKey, int cap, int n);
    // Side files: loaded once by construction; written through the atomic helper.
    void loadSideFiles();
    int findDownloaded(const QString& id) const;
    int findFavorite(const QString& text) const;
    int gameBest(const char* game) const;
    void setGameBest(const char* game, int best);

    // ---- Construction steps carrying earlier releases over and repairing lost files
    void migrateReminderSettings();
    void copyProgramSideFiles();
    void deriveOwnedFood();
    void signAndScalePoints();
    void migrateFertilizerUnit();
    void applyDevPoints();
    void repairBubbleBackground();

    // ---- Gallery records
    void writeGalleryMeta(const QList<GalleryMeta>& records);

    QSettings* m_settings = nullptr;
    QJsonArray m_downloaded;
    bool m_downloadedDirty = false;
    QJsonArray m_favorites;
    bool m_favoritesDirty = false;
    QString m_configDir;
};

QString feedInventoryKey();

} // namespace Core
