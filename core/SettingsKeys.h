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

// The one table of the settings file's keys: each key once, with its type, its default and, for
// a key with a range or one that must reach the disk at once, how it is written. Everything reads
// and writes a key through ConfigManager::read and write, or readKey and writeKey in core/; a
// SignalledKey only through its ConfigManager setter, and an inventory through the inventory calls.

namespace Core {
// How often a pet sets out on its own: runs, wander trips and explore trips.
enum class WalkMode { Off, Sometimes, Often };
} // namespace Core

namespace Core::Keys {

// Character, display, audio and effects. The name and the size are written through
// ConfigManager::setPetName and setCharacterSize, which tell the pets of the change.
inline const Key<QString> currentCharacter{"Character/Current", QStringLiteral("swordsman")};
inline const SignalledKey<QString> petName{{"Character/Name", {}}};
inline const SignalledKey<int> characterSize{{"Character/Size", 100}};
inline const Key<bool> autoHideOnFullscreen{"Display/AutoHideOnFullscreen", false};
inline const Key<bool> audioEnabled{"Audio/Enabled", true};
inline const Key<int> audioVolume{"Audio/Volume", 80};
inline const Key<bool> deleteShredEffect{"Effects/DeleteShred", false};
// The volume reads back as stored, a hand-edited one too; what plays takes it within 0..100.
inline int audibleVolume(int volume)
{
    return qBound(0, volume, 100);
}
// The level the outputs' gamma was dimmed to, kept only so a start can undo what a crash left.
inline const Key<int> dimmedBrightness{"Display/DimmedBrightness", 100, nullptr, Sync::AtOnce};

// Server, update check, hang watch and autostart
inline const Key<QString> storedServerBaseUrl{"Server/BaseUrl", {}};
inline const Key<bool> serverMockMode{"Server/MockMode", false};
inline const Key<QString> ignoredUpdateVersion{"Update/IgnoredVersion", {}};
inline const Key<QString> releasePublicKey{"Update/ReleaseKey",
                                           QStringLiteral("DWJROA4DNbM/Z9Y/ZJMwu0K3Vn0TDSmqIjU3m4Wh9Hw=")};
inline const Key<int> hangSeconds{"Debug/HangSeconds", 30};
inline const Key<bool> autoStart{"System/AutoStart", false};

// Reminders and sick care
inline const Key<bool> reminderEnabled{"Reminder/Enabled", true};
inline const Key<bool> reminderAllowInFullscreen{"Reminder/AllowInFullscreen", false};
inline const Key<int> reminderScenario{"Reminder/Scenario", 0};
inline const Key<bool> reminderSoundEnabled{"Reminder/SoundEnabled", false};
inline const Key<QString> reminderSoundFile{"Reminder/SoundFile", {}};
// The name of the file the user picked, which the stored copy of Reminder/SoundFile stands for.
inline const Key<QString> reminderSoundName{"Reminder/SoundName", {}};
inline const Key<int> reminderCount{"Stats/ReminderCount", 0};
inline const Key<bool> sickCareEnabled{"SickCare/Enabled", false};
inline const Key<QString> sickCareAction{"SickCare/Action", QString::fromUtf8(Texts::SickCareDefaultAction)};
inline const Key<QStringList> sickCareTimes{"SickCare/Times", {}};
inline const Key<QTime> sickCareCheckTime{"SickCare/CheckTime", QTime(20, 0)};

// Statistics, mood and care
inline const Key<int> streak{"Stats/Streak", 0};
inline const Key<QDate> firstRunDate{"Stats/FirstRunDate", {}};
inline const Key<QDate> lastActiveDate{"Stats/LastActiveDate", {}};
inline const Key<int> chatCount{"Stats/ChatCount", 0};
inline const Key<QDate> moodLastDate{"Mood/LastDate", {}};
inline const Key<int> moodLastLevel{"Mood/LastLevel", 0};
inline const Key<QDate> moodNextAskDate{"Mood/NextAskDate", {}};
inline const Key<QStringList> moodHistory{"Mood/History", {}};
inline const Key<QDate> careInteractionLastDate{"Care/InteractionLastDate", {}};
inline const Key<QDate> pomoDate{"Pomo/Date", {}};
inline const Key<QDate> familyPortraitDate{"Nest/FamilyPortraitDate", {}, nullptr, Sync::AtOnce};
inline const Key<QDate> lastBonusRewardDate{"Growth/LastBonusRewardDate", {}, nullptr, Sync::AtOnce};
inline const Key<int> funLastIndex{"Fun/LastIndex", -1};
inline const Key<QDate> funNextDate{"Fun/NextDate", {}};

// Feeding: the great favourite and the coupons
inline const Key<QString> greatFavoriteFood{"Feed/GreatFavorite", {}};
inline const Key<int> feedCoupons{"Feed/Coupons", 0};
inline const Key<int> rollsSinceCoupon{"Growth/RollsSinceCoupon", 0};

// AI, search, hot keys and programs
inline const Key<QString> aiEndpoint{"AI/Endpoint", QStringLiteral("https://api.deepseek.com/v1/chat/completions")};
inline const Key<QString> aiModel{"AI/Model", QStringLiteral("deepseek-v4-flash")};
inline const Key<QString> searchBase{"Command/SearchBase", QStringLiteral("https://www.baidu.com")};
inline const Key<bool> hotkeyEnabled{"Hotkey/Enabled", true};
inline const Key<QVariantMap> hotkeyBindings{"Hotkey/Bindings", {}};
inline const Key<QStringList> customHotkeys{"Hotkey/Custom", {}};
inline const Key<QString> appLauncherLastDir{"AppLauncher/LastDir", {}};
inline const Key<QStringList> customApps{"AppLauncher/Custom", {}};
inline const Key<QStringList> hiddenTools{"AppLauncher/HiddenTools", {}};

// Invites
inline const Key<QString> myInviteCode{"Invite/MyCode", {}};
inline const Key<QString> inviteCode{"Invite/Code", {}};
inline const Key<QString> inviteCodeSource{"Invite/CodeSource", {}};
inline const Key<QString> inviteAttrState{"Invite/AttrState", QStringLiteral("none")};
inline const Key<int> invitedCount{"Invite/Invited", 0};
inline const Key<int> inviteEarned{"Invite/Earned", 0};
inline const Key<int> invitePending{"Invite/Pending", 0};
inline const Key<QStringList> invitePendingAck{"Invite/PendingAck", {}};
inline const Key<QString> inviteExeRefTried{"Invite/ExeRefTried", {}};
inline const Key<bool> invitePromptShown{"Invite/PromptShown", false};

// Game records, -1 until there is one, and the eye test's set-up
inline const Key<int> colorBlockBest{"Play/ColorBlock/Best", -1};
inline const Key<int> flashDigitBest{"Play/FlashDigit/Best", -1};
inline const Key<int> mentalMathBest{"Play/MentalMath/Best", -1};
inline const Key<int> game2048Best{"Play/Game2048/Best", -1};
inline const Key<int> rhythmBest{"Play/Rhythm/Best", -1};
inline const Key<int> bubbleGameBest{"Play/Bubble/Best", -1};
inline const Key<int> snakeBest{"Play/Snake/Best", -1};
inline const Key<int> stickBest{"Play/Stick/Best", -1};
inline const Key<int> eyeCareBest{"Play/EyeCare/Best", -1};
inline const Key<int> eyeCareDistanceCm{"Play/EyeCare/DistanceCm", 60};
inline const Key<double> eyeCarePxPerMm{"Play/EyeCare/PxPerMm", 0.0};

// Daily reading, diary, pomodoro and announcements
inline const Key<QDate> dailyReadDate{"DailyRead/Date", {}};
inline const Key<int> dailyReadCategory{"DailyRead/Category", -1};
inline const Key<int> dailyReadIndex{"DailyRead/Index", -1};
inline const Key<int> dailyReadPref{"DailyRead/Pref", 0};
inline const Key<bool> diaryLockOn{"Diary/LockOn", false};
inline const Key<QByteArray> diaryPassHash{"Diary/PassHash", {}};
inline const Key<QString> diaryPassHint{"Diary/PassHint", {}};
inline const Key<QString> currentDiaryBackground{"DiaryBg/Current", {}, nullptr, Sync::AtOnce};
inline const Key<QString> pomodoroAmbience{"Pomodoro/Ambience", QStringLiteral("none")};
inline const Key<bool> announceEnabled{"Announce/Enabled", true};
inline const Key<bool> lanAnnounceEnabled{"LanAnnounce/Enabled", true};
inline const Key<QStringList> shownAnnounceIds{"Announce/ShownIds", {}};

// The speech-bubble picture's gray, as its logic measured it
inline const Key<int> bubbleBgGray{"Bubble/BgGray", 245};
inline const Key<bool> bubbleBgDark{"Bubble/BgDark", false};

// Skins, gallery, milestones and weather
inline const Key<bool> homeSkinHidden{"Skin/HomeHidden", false, nullptr, Sync::AtOnce};
inline const SignalledKey<QString> skinBackground{{"Skin/Background", {}}};
inline const SignalledKey<QString> wallpaper{{"Skin/Wallpaper", {}}};
inline const Key<QStringList> unlockedGalleryIds{"Gallery/Unlocked", {}};
inline const Key<QStringList> unlockedMilestones{"Points/Unlocked", {}};
inline const Key<QString> weatherApiHost{"Weather/ApiHost", {}};
inline const Key<QString> weatherIpLocationUrl{"Weather/IpLocationUrl", {}};

// Install marker
inline const Key<bool> priorInstall{"Meta/PriorInstall", true};

// Points ledger and its signature
inline const SignalledKey<int> pointsBalance{{"Points/Balance", 0}};
inline const SignalledKey<int> pointsEarned{{"Points/Earned", 0}};
inline const SignalledKey<int> pointsSpent{{"Points/Spent", 0}};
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
inline const InventoryKey feedInventory{{"Feed/Inventory", {}}};
inline const InventoryKey toyInventory{{"Toy/Inventory", {}}};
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

// Character: 0 off, 1 quiet, 2 normal. The walk mode is written through
// ConfigManager::setIdleWalkMode, which tells the pets when it changes.
inline int modeInRange(int mode)
{
    return qBound(0, mode, 2);
}
inline WalkMode walkModeInRange(WalkMode mode)
{
    return WalkMode(modeInRange(int(mode)));
}
inline const Key<int> homeMode{"Character/HomeMode", 2, modeInRange};
inline const SignalledKey<WalkMode> idleWalkMode{{"Character/IdleWalkMode", WalkMode::Often, walkModeInRange}};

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
inline const SignalledKey<int> wallpaperVeil{{"Skin/WallpaperVeil", 130, veilInRange}};
inline const Key<QStringList> ownedDiaryBackgrounds{"DiaryBg/Owned", {}};

// Invites
inline const Key<QStringList> awardedInviteIds{"Invite/AwardedIds", {}};
inline const Key<QString> invitePromptResult{"Invite/PromptResult", {}};

// ---- Keys per item: each reminder's settings, the companions' slots, the plants and the game records
// A reminder's own settings; the reader gives the default, which differs by reminder
inline const ItemKey<bool> reminderItemEnabled{"Reminder/%1/Enabled", {}};
inline const ItemKey<int> reminderPreset{"Reminder/%1/Preset", {}};
inline const ItemKey<int> reminderStartHour{"Reminder/%1/StartHour", {}};
inline const ItemKey<int> reminderEndHour{"Reminder/%1/EndHour", {}};
inline const ItemKey<QTime> reminderFireTime{"Reminder/%1/FireTime", {}};
inline const ItemKey<QDate> reminderDate{"Reminder/%1/Date", {}};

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
