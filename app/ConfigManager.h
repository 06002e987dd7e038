#pragma once

#include <QDate>
#include <QJsonArray>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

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

    // Count lists of "id=count" entries.
    static int countListIndex(const QStringList& list, const QString& id);
    static int countListValue(const QString& entry);
    static QString countListId(const QString& entry);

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
    explicit ConfigManager(QObject* parent = nullptr);
    void runConstructionSteps();
    // Grants what is left of a source's daily allowance; returns the granted part.
    int grantDaily(const QString& dateKey, const QString& countKey, int cap, int n);
    // Side files: loaded once by construction; written through the atomic helper.
    void loadSideFiles();
    int findDownloaded(const QString& id) const;
    int findFavorite(const QString& text) const;

    QSettings* m_settings = nullptr;
    QJsonArray m_downloaded;
    bool m_downloadedDirty = false;
    QJsonArray m_favorites;
    bool m_favoritesDirty = false;
    QString m_configDir;
};

QString feedInventoryKey();

} // namespace Core
