#pragma once

#include "core/SettingsKey.h"
#include "core/Texts.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

#include <algorithm>

// The one table of the settings file's keys: each key once, with its type and its default.
// The lists below generate the accessors of Core::ConfigManager named in them; the keys of the
// first three are also constants in Core::Keys under the getter's name, for the logic that
// writes them. The keys further down are read and written by the logic of their area only.

// Value type, getter, setter, key, default: read and written as they are.
#define MB_PLAIN_SETTINGS(X)                                                                                 \
    X(QString, currentCharacter, setCurrentCharacter, "Character/Current", QStringLiteral("swordsman"))     \
    X(bool, autoHideOnFullscreen, setAutoHideOnFullscreen, "Display/AutoHideOnFullscreen", false)           \
    X(bool, audioEnabled, setAudioEnabled, "Audio/Enabled", true)                                           \
    X(int, audioVolume, setAudioVolume, "Audio/Volume", 80)                                                 \
    X(bool, deleteShredEffect, setDeleteShredEffect, "Effects/DeleteShred", false)                          \
    X(QString, storedServerBaseUrl, setStoredServerBaseUrl, "Server/BaseUrl", {})                           \
    X(bool, serverMockMode, setServerMockMode, "Server/MockMode", false)                                    \
    X(QString, ignoredUpdateVersion, setIgnoredUpdateVersion, "Update/IgnoredVersion", {})                  \
    X(QString, releasePublicKey, setReleasePublicKey, "Update/ReleaseKey",                                  \
      QStringLiteral("DWJROA4DNbM/Z9Y/ZJMwu0K3Vn0TDSmqIjU3m4Wh9Hw="))                                       \
    X(int, hangSeconds, setHangSeconds, "Debug/HangSeconds", 30)                                            \
    X(bool, reminderEnabled, setReminderEnabled, "Reminder/Enabled", true)                                  \
    X(bool, reminderAllowInFullscreen, setReminderAllowInFullscreen, "Reminder/AllowInFullscreen", false)   \
    X(int, reminderScenario, setReminderScenario, "Reminder/Scenario", 0)                                   \
    X(bool, reminderSoundEnabled, setReminderSoundEnabled, "Reminder/SoundEnabled", false)                  \
    X(QString, reminderSoundFile, setReminderSoundFile, "Reminder/SoundFile", {})                           \
    X(bool, sickCareEnabled, setSickCareEnabled, "SickCare/Enabled", false)                                 \
    X(QString, sickCareAction, setSickCareAction, "SickCare/Action",                                        \
      QString::fromUtf8(Texts::SickCareDefaultAction))                                                      \
    X(QStringList, sickCareTimes, setSickCareTimes, "SickCare/Times", {})                                   \
    X(QTime, sickCareCheckTime, setSickCareCheckTime, "SickCare/CheckTime", QTime(20, 0))                   \
    X(int, streak, setStreak, "Stats/Streak", 0)                                                            \
    X(QDate, firstRunDate, setFirstRunDate, "Stats/FirstRunDate", {})                                       \
    X(QDate, lastActiveDate, setLastActiveDate, "Stats/LastActiveDate", {})                                 \
    X(QDate, moodLastDate, setMoodLastDate, "Mood/LastDate", {})                                            \
    X(int, moodLastLevel, setMoodLastLevel, "Mood/LastLevel", 0)                                            \
    X(QDate, moodNextAskDate, setMoodNextAskDate, "Mood/NextAskDate", {})                                   \
    X(QDate, pomoDate, setPomoDate, "Pomo/Date", {})                                                        \
    X(QString, aiEndpoint, setAiEndpoint, "AI/Endpoint",                                                    \
      QStringLiteral("https://api.deepseek.com/v1/chat/completions"))                                       \
    X(QString, aiModel, setAiModel, "AI/Model", QStringLiteral("deepseek-v4-flash"))                        \
    X(QString, searchBase, setSearchBase, "Command/SearchBase", QStringLiteral("https://www.baidu.com"))    \
    X(bool, hotkeyEnabled, setHotkeyEnabled, "Hotkey/Enabled", true)                                        \
    X(QVariantMap, hotkeyBindings, setHotkeyBindings, "Hotkey/Bindings", {})                                \
    X(QString, appLauncherLastDir, setAppLauncherLastDir, "AppLauncher/LastDir", {})                        \
    X(QString, inviteExeRefTried, setInviteExeRefTried, "Invite/ExeRefTried", {})                           \
    X(bool, invitePromptShown, setInvitePromptShown, "Invite/PromptShown", false)                           \
    X(int, colorBlockBest, setColorBlockBest, "Play/ColorBlock/Best", -1)                                   \
    X(int, flashDigitBest, setFlashDigitBest, "Play/FlashDigit/Best", -1)                                   \
    X(int, mentalMathBest, setMentalMathBest, "Play/MentalMath/Best", -1)                                   \
    X(int, game2048Best, setGame2048Best, "Play/Game2048/Best", -1)                                         \
    X(int, rhythmBest, setRhythmBest, "Play/Rhythm/Best", -1)                                               \
    X(int, bubbleGameBest, setBubbleGameBest, "Play/Bubble/Best", -1)                                       \
    X(int, snakeBest, setSnakeBest, "Play/Snake/Best", -1)                                                  \
    X(int, stickBest, setStickBest, "Play/Stick/Best", -1)                                                  \
    X(int, eyeCareBest, setEyeCareBest, "Play/EyeCare/Best", -1)                                            \
    X(int, eyeCareDistanceCm, setEyeCareDistanceCm, "Play/EyeCare/DistanceCm", 60)                          \
    X(double, eyeCarePxPerMm, setEyeCarePxPerMm, "Play/EyeCare/PxPerMm", 0.0)                               \
    X(QDate, dailyReadDate, setDailyReadDate, "DailyRead/Date", {})                                         \
    X(int, dailyReadCategory, setDailyReadCategory, "DailyRead/Category", -1)                               \
    X(int, dailyReadIndex, setDailyReadIndex, "DailyRead/Index", -1)                                        \
    X(int, dailyReadPref, setDailyReadPref, "DailyRead/Pref", 0)                                            \
    X(bool, diaryLockOn, setDiaryLockOn, "Diary/LockOn", false)                                             \
    X(QByteArray, diaryPassHash, setDiaryPassHash, "Diary/PassHash", {})                                    \
    X(QString, diaryPassHint, setDiaryPassHint, "Diary/PassHint", {})                                       \
    X(bool, announceEnabled, setAnnounceEnabled, "Announce/Enabled", true)                                  \
    X(bool, lanAnnounceEnabled, setLanAnnounceEnabled, "LanAnnounce/Enabled", true)                         \
    X(int, funLastIndex, setFunLastIndex, "Fun/LastIndex", -1)                                              \
    X(QDate, funNextDate, setFunNextDate, "Fun/NextDate", {})                                               \
    X(QString, pomodoroAmbience, setPomodoroAmbience, "Pomodoro/Ambience", QStringLiteral("none"))

// Value type, getter, setter, key, default: the setter also synchronises the file.
#define MB_SYNCED_SETTINGS(X)                                                                                \
    X(bool, homeSkinHidden, setHomeSkinHidden, "Skin/HomeHidden", false)                                    \
    X(QString, currentDiaryBackground, setCurrentDiaryBackground, "DiaryBg/Current", {})                    \
    X(QDate, familyPortraitDate, setFamilyPortraitDate, "Nest/FamilyPortraitDate", {})                      \
    X(QDate, lastBonusRewardDate, setLastBonusRewardDate, "Growth/LastBonusRewardDate", {})                 \
    /* the level the outputs' gamma was dimmed to, kept only so a start can undo what a crash left */       \
    X(int, dimmedBrightness, setDimmedBrightness, "Display/DimmedBrightness", 100)

// Value type, getter, key, default: read as they are, written by the logic of their area.
#define MB_READ_SETTINGS(X)                                                                                  \
    X(QString, petName, "Character/Name", {})                                                               \
    X(int, characterSize, "Character/Size", 100)                                                            \
    X(int, bubbleBgGray, "Bubble/BgGray", 245)                                                              \
    X(bool, bubbleBgDark, "Bubble/BgDark", false)                                                           \
    X(int, chatCount, "Stats/ChatCount", 0)                                                                 \
    X(int, reminderCount, "Stats/ReminderCount", 0)                                                         \
    X(QStringList, moodHistory, "Mood/History", {})                                                         \
    X(bool, autoStart, "System/AutoStart", false)                                                           \
    X(QString, greatFavoriteFood, "Feed/GreatFavorite", {})                                                 \
    X(int, feedCoupons, "Feed/Coupons", 0)                                                                  \
    X(int, rollsSinceCoupon, "Growth/RollsSinceCoupon", 0)                                                  \
    X(QStringList, customHotkeys, "Hotkey/Custom", {})                                                      \
    X(QStringList, customApps, "AppLauncher/Custom", {})                                                    \
    X(QStringList, hiddenTools, "AppLauncher/HiddenTools", {})                                              \
    X(QString, myInviteCode, "Invite/MyCode", {})                                                           \
    X(QString, inviteCode, "Invite/Code", {})                                                               \
    X(QString, inviteCodeSource, "Invite/CodeSource", {})                                                   \
    X(QString, inviteAttrState, "Invite/AttrState", QStringLiteral("none"))                                 \
    X(int, invitedCount, "Invite/Invited", 0)                                                               \
    X(int, inviteEarned, "Invite/Earned", 0)                                                                \
    X(int, invitePending, "Invite/Pending", 0)                                                              \
    X(QStringList, invitePendingAck, "Invite/PendingAck", {})                                               \
    X(QStringList, shownAnnounceIds, "Announce/ShownIds", {})                                               \
    X(QDate, careInteractionLastDate, "Care/InteractionLastDate", {})                                       \
    X(QString, skinBackground, "Skin/Background", {})                                                       \
    X(QString, wallpaper, "Skin/Wallpaper", {})                                                             \
    X(QStringList, unlockedGalleryIds, "Gallery/Unlocked", {})                                              \
    X(QStringList, unlockedMilestones, "Points/Unlocked", {})                                               \
    X(QString, weatherApiHost, "Weather/ApiHost", {})                                                       \
    X(QString, weatherIpLocationUrl, "Weather/IpLocationUrl", {})

// Value type, getter, setter, key below "Reminder/<id>/": the caller passes the default.
#define MB_REMINDER_ITEM_SETTINGS(X)                                                                         \
    X(bool, reminderItemEnabled, setReminderItemEnabled, "Enabled")                                         \
    X(int, reminderPreset, setReminderPreset, "Preset")                                                     \
    X(int, reminderStartHour, setReminderStartHour, "StartHour")                                            \
    X(int, reminderEndHour, setReminderEndHour, "EndHour")                                                  \
    X(QTime, reminderFireTime, setReminderFireTime, "FireTime")                                             \
    X(QDate, reminderDate, setReminderDate, "Date")

namespace Core {
// How often a pet sets out on its own: runs, wander trips and explore trips.
enum class WalkMode { Off, Sometimes, Often };
} // namespace Core

namespace Core::Keys {

#define MB_KEY_OF_PAIR(Type, getter, setter, path, def) inline const Key<Type> getter{path, def};
#define MB_KEY_OF_READER(Type, getter, path, def) inline const Key<Type> getter{path, def};
MB_PLAIN_SETTINGS(MB_KEY_OF_PAIR)
MB_SYNCED_SETTINGS(MB_KEY_OF_PAIR)
MB_READ_SETTINGS(MB_KEY_OF_READER)
#undef MB_KEY_OF_PAIR
#undef MB_KEY_OF_READER

// Install marker
inline const Key<bool> priorInstall{"Meta/PriorInstall", true};

// Points ledger and its signature
inline const Key<int> pointsBalance{"Points/Balance", 0};
inline const Key<int> pointsEarned{"Points/Earned", 0};
inline const Key<int> pointsSpent{"Points/Spent", 0};
inline const Key<QString> dataSignature{"Security/DataSignature", {}};
inline const Key<QString> signingKey{"Security/SigningKey", {}};
inline const DayCounter interactionPoints{{"Interaction/Points", 0}, {"Interaction/Date", {}}};
inline const DayCounter carePoints{{"CarePoints/Points", 0}, {"CarePoints/Date", {}}};
inline const DayCounter chatPoints{{"AI/ChatPoints", 0}, {"AI/Date", {}}};
inline const DayCounter touchPoints{{"TouchPoints/Points", 0}, {"TouchPoints/Date", {}}};
inline const DayCounter explorePoints{{"Explore/Points", 0}, {"Explore/PointsDate", {}}};
inline const DayCounter pomodoroPoints{{"Pomodoro/Points", 0}, {"Pomodoro/PointsDate", {}}};
inline const DayCounter taskEventPoints{{"TaskEvent/Points", 0}, {"TaskEvent/Date", {}}};

// Inventories and owned goods
inline const Key<QStringList> feedInventory{"Feed/Inventory", {}};
inline const Key<QStringList> toyInventory{"Toy/Inventory", {}};
inline const Key<QStringList> ownedFood{"Feed/OwnedFood", {}};
inline const Key<QStringList> ownedToys{"Toy/OwnedToys", {}};

// Feeding and play
inline const Key<QStringList> feedCounts{"Feed/FeedCounts", {}};
inline const Key<QDate> freeFeedDate{"Feed/FreeDate", {}};
inline const Key<QStringList> freeFeedCounts{"Feed/FreeCounts", {}};
inline const Key<int> unlimitedFeed{"Debug/UnlimitedFeed", 0};
inline const DayCounter toyPlays{{"Toy/PlayCount", 0}, {"Toy/PlayDate", {}}};
inline const DayCounter exploreTrips{{"Explore/Count", 0}, {"Explore/Date", {}}, true};
inline const Key<QDate> reunionPointsDate{"Reunion/PointsDate", {}};

// Activity statistics
inline const DayCounter tasksDone{{"Stats/TaskDoneCount", 0}, {"Stats/TaskDoneDate", {}}};
inline const Key<int> bestDayCount{"Stats/BestDayCount", 0};
inline const Key<QDate> bestDayDate{"Stats/BestDayDate", {}};
inline const Key<QDate> taskRecordDate{"Care/RecordDate", {}};
inline const Key<int> readStreak{"Stats/ReadStreak", 0};
inline const Key<QDate> readStreakDate{"Stats/ReadStreakDate", {}};
inline const Key<QStringList> readStreakMilestones{"Stats/ReadStreakMilestones", {}};
inline const DayCounter favoritesAdded{{"Fav/Count", 0}, {"Fav/Date", {}}};
inline const Key<int> favoritesAwarded{"Fav/Awarded", 0};
inline const Key<int> favoriteStreak{"Fav/Streak", 0};
inline const Key<QDate> favoriteStreakDate{"Fav/StreakDate", {}};
inline const DayCounter lanAnnounces{{"LanAnnounce/Count", 0}, {"LanAnnounce/Date", {}}};

// Care dates
inline const Key<QDate> lateNightDate{"Care/LateNightDate", {}};
inline const Key<QDate> reunionDate{"Care/ReunionDate", {}};

// Character: 0 off, 1 quiet, 2 normal.
inline int modeInRange(int mode)
{
    return qBound(0, mode, 2);
}
inline WalkMode walkModeInRange(WalkMode mode)
{
    return WalkMode(modeInRange(int(mode)));
}
inline const Key<int> homeMode{"Character/HomeMode", 2, modeInRange};
inline const Key<WalkMode> idleWalkMode{"Character/IdleWalkMode", WalkMode::Often, walkModeInRange};

// Speech bubbles; the picture's strength in percent.
inline int densityInRange(int density)
{
    return qBound(0, density, 100);
}
inline const Key<bool> bubbleBgImage{"Bubble/BgImage", false};
inline const Key<int> bubbleBgDensity{"Bubble/BgDensity", 70, densityInRange};
inline const Key<QString> bubbleFontFamily{"Bubble/FontFamily", QStringLiteral("Microsoft YaHei")};
inline const Key<QString> bubbleTextColor{"Bubble/TextColor", {}};

// Device identity and keys
inline const Key<QString> deviceId{"Device/Id", {}};
inline const Key<QString> aiApiKey{"AI/ApiKey", {}};
inline const Key<QString> weatherApiKey{"Weather/ApiKey", {}};
inline const Key<QString> weatherDefaultKey{"Weather/DefaultKey", {}};

// Gallery
inline const Key<QStringList> galleryMeta{"Gallery/Meta", {}};

// Decorations
inline const Key<QStringList> ownedSkins{"Skin/Owned", {}};
inline const Key<QStringList> ownedWallpapers{"Skin/WallpaperOwned", {}};
// The windows' white veil over a wallpaper, as an alpha.
inline int veilInRange(int alpha)
{
    return qBound(102, alpha, 191);
}
inline const Key<int> wallpaperVeil{"Skin/WallpaperVeil", 130, veilInRange};
inline const Key<QStringList> ownedDiaryBackgrounds{"DiaryBg/Owned", {}};

// Invites
inline const Key<QStringList> awardedInviteIds{"Invite/AwardedIds", {}};
inline const Key<QString> invitePromptResult{"Invite/PromptResult", {}};

// ---- Keys per item: each reminder's settings, the companions' slots, the plants and the game records
#define MB_KEY_OF_REMINDER_ITEM(Type, getter, setter, name) inline const ItemKey<Type> getter{"Reminder/%1/" name, {}};
MB_REMINDER_ITEM_SETTINGS(MB_KEY_OF_REMINDER_ITEM)
#undef MB_KEY_OF_REMINDER_ITEM

// The companions' slots: the list, the primary one, one group of values per slot ("Pet", "X",
// "InHome", "CareCount", "HomeX", "Need/<id>", ...), and the markers of the two carry-overs
inline const Key<QStringList> slotList{"Slots/List", {}};
inline const Key<int> primarySlot{"Slots/Primary", 0};
inline const ItemKey<QVariant> slotValue{"Slots/Slot_%1/%2", {}};
inline const Key<bool> slotsMigrated{"Slots/Migrated", false};
inline const Key<bool> slotNeedsMigrated{"Slots/NeedMigrated", false};
// The needs of the one pet of earlier releases, mirrored from the primary slot
inline const Key<int> singlePetSatiety{"Need/Satiety", 80};
inline const Key<int> singlePetEnergy{"Need/Energy", 80};
inline const Key<int> singlePetMood{"Need/Mood", 80};
inline const Key<QDateTime> singlePetLastDecay{"Need/LastDecay", {}};

// The home's anchor on the desktop, both coordinates or none
inline const Key<int> homeAnchorX{"Skin/HomeX", 0};
inline const Key<int> homeAnchorY{"Skin/HomeY", 0};

// A plant's growth records, per character id: bonus days never count below none
inline const ItemKey<QDateTime> plantGrowthStart{"Plants/%1/GrowthStart", {}};
inline const ItemKey<double> plantGrowthBonus{"Plants/%1/GrowthBonus", 0.0, [](double days) { return std::max(0.0, days); }};
inline const ItemKey<QStringList> plantFertilizeTimes{"Plants/%1/FertilizeTimes", {}};

// The best time of a Schulte grid per size; the 5 x 5 grid came first and keeps the key without a number
inline const ItemKey<int> schulteBestMs{"Play/Schulte/BestMs%1", 0};

// Hot keys: one key per action below this group.
inline constexpr char hotkeyGroup[] = "Hotkey";

} // namespace Core::Keys
