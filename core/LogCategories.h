#pragma once

#include <QString>

// Every category the log files carry, each spelled once: the log's readers filter by these names, so
// a part keeps its name. Lines from the toolkit carry "Qt" or "Qt/<source file>" instead.
// Use them in function bodies, or bind a reference at namespace scope; copying one into another
// static at start-up would run before it is built.
namespace LogCategory {
inline const QString AddAppIpc = QStringLiteral("AddAppIPC");         // the single-instance hand-over channel
inline const QString Anim = QStringLiteral("Anim");                   // the animation controller
inline const QString Art = QStringLiteral("Art");                     // the shop-art catalogue
inline const QString Announce = QStringLiteral("Announce");           // server announcements
inline const QString Asset = QStringLiteral("Asset");                 // character packages
inline const QString Caps = QStringLiteral("Caps");                   // what a character can do
inline const QString Cast = QStringLiteral("Cast");                   // which companions show
inline const QString Cmd = QStringLiteral("Cmd");                     // the pet's command box
inline const QString CompanionHub = QStringLiteral("CompanionHub");   // the hub's slots and windows
inline const QString Config = QStringLiteral("Config");               // the settings store
inline const QString Content = QStringLiteral("Content");             // the daily content library and its packs
inline const QString CrashReporter = QStringLiteral("CrashReporter"); // crash and hang reports
inline const QString DeleteFx = QStringLiteral("DeleteFx");           // the shred effect on deleted files
inline const QString FeedFx = QStringLiteral("FeedFx");               // the meal and level-up stars
inline const QString FireworkSound = QStringLiteral("FireworkSound"); // the firework sound bank
inline const QString FoodDrop = QStringLiteral("FoodDrop");           // putting food down on the desktop
inline const QString FoodPop = QStringLiteral("FoodPop");             // food eaten or lying on the desktop
inline const QString Gallery = QStringLiteral("Gallery");             // the gallery catalogue
inline const QString Growth = QStringLiteral("Growth");               // a pet's growth
inline const QString HookStall = QStringLiteral("HookStall");         // input that reached the program late
inline const QString Hooks = QStringLiteral("Hooks");                 // the global input hooks
inline const QString Hotkey = QStringLiteral("Hotkey");               // global hot keys
inline const QString Hub = QStringLiteral("Hub");                     // the hub's plants
inline const QString Invite = QStringLiteral("Invite");               // invitations
inline const QString LanAnnounce = QStringLiteral("LanAnnounce");     // LAN announcements
inline const QString Main = QStringLiteral("Main");                   // the process: start, signals, end
inline const QString Migrate = QStringLiteral("Migrate");             // the data-folder migration
inline const QString Need = QStringLiteral("Need");                   // the need system
inline const QString PetConfig = QStringLiteral("PetConfig");         // the character reader
inline const QString PetRender = QStringLiteral("PetRender");         // the pet renderer
inline const QString PlayFx = QStringLiteral("PlayFx");               // the mini games' record burst
inline const QString PlayShare = QStringLiteral("PlayShare");         // the mini games' photos and posters
inline const QString Platform = QStringLiteral("Platform");           // the platform layer
inline const QString Reminder = QStringLiteral("Reminder");           // the reminder service
inline const QString ReminderSound = QStringLiteral("ReminderSound"); // the reminder chime
inline const QString RolePanel = QStringLiteral("RolePanel");         // the companions panel
inline const QString SelfTest = QStringLiteral("SelfTest");           // self-test walks
inline const QString SiteDiag = QStringLiteral("SiteDiag");           // the resolver's site lookup
inline const QString SleepZzz = QStringLiteral("SleepZzz");           // the Zs over a sleeping pet
inline const QString Sound = QStringLiteral("Sound");                 // a character's sounds
inline const QString Sparkle = QStringLiteral("Sparkle");             // the plant care sparkle
inline const QString SpikeTaskWin = QStringLiteral("SpikeTaskWin");   // the tools-window self-test walk
inline const QString Sprite = QStringLiteral("Sprite");               // sprite sheets
inline const QString Stage = QStringLiteral("Stage");                 // a plant's growth stage
inline const QString Startup = QStringLiteral("Startup");             // the start-up sequence
inline const QString Stats = QStringLiteral("Stats");                 // usage statistics
inline const QString UpdateCheck = QStringLiteral("UpdateChk");       // the update check
inline const QString Wallpaper = QStringLiteral("Wallpaper");         // the wallpaper catalogue
inline const QString Weather = QStringLiteral("Weather");             // the weather service
inline const QString Widget = QStringLiteral("Widget");               // the pet window
inline const QString Dispatch = QStringLiteral("Dispatch");           // command-box submissions (debug)
inline const QString Fun = QStringLiteral("Fun");                     // daily fun items
inline const QString Nest = QStringLiteral("Nest");                   // the nest, home and family portrait
inline const QString Menu = QStringLiteral("Menu");                   // choices in the pet's menu
inline const QString GroundFood = QStringLiteral("GroundFood");       // food lying on the desktop
inline const QString FireworkOverlay = QStringLiteral("FireworkOverlay"); // firework shows on the desktop
inline const QString LanImg = QStringLiteral("LanImg");               // LAN pictures in UDP parts
inline const QString LanImgT = QStringLiteral("LanImgT");             // LAN pictures pulled over TCP
inline const QString PaperPlane = QStringLiteral("PaperPlane");       // throwing a paper plane
inline const QString BoxBurst = QStringLiteral("BoxBurst");           // the explore chest bursting open
inline const QString PlantReel = QStringLiteral("PlantReel");         // the developer's sprite-frame reel
inline const QString Ambience = QStringLiteral("Ambience");           // the ambience player and its soundscapes
inline const QString FuncWnd = QStringLiteral("FuncWnd");             // the tools window
inline const QString Timer = QStringLiteral("Timer");                 // the tools window's task tick
inline const QString TaskPower = QStringLiteral("TaskPower");         // confirming a timed shutdown or restart
inline const QString Diary = QStringLiteral("Diary");                 // the diary store and its AI comments
inline const QString SpikeDiaryParse = QStringLiteral("SpikeDiaryParse"); // the diary answer-parsing self-test
inline const QString TaskSched = QStringLiteral("TaskSched");         // the background tick of timed events
inline const QString Rhythm = QStringLiteral("Rhythm");               // the rhythm game
inline const QString Bubble = QStringLiteral("Bubble");               // the bubble-wrap game
inline const QString Snake = QStringLiteral("Snake");                 // the number-snake game
inline const QString Stick = QStringLiteral("Stick");                 // the stick-catch game
inline const QString Pomodoro = QStringLiteral("Pomodoro");           // the pomodoro page's ambience choice
inline const QString TimeRange = QStringLiteral("TimeRange");         // a character's time-range triggers
inline const QString Mood = QStringLiteral("Mood");                   // the mood panel's picks
inline const QString CatWand = QStringLiteral("CatWand");             // the cat-wand play
inline const QString Water = QStringLiteral("Water");                 // watering a plant
inline const QString Yard = QStringLiteral("Yard");                   // the characters walking in the yard
inline const QString SpikeFw = QStringLiteral("SpikeFw");             // the firework self-test walks
inline const QString SpikeGrab = QStringLiteral("SpikeGrab");         // the self-test walks' screen grabs
inline const QString SpikeSnd = QStringLiteral("SpikeSnd");           // the sound self-test walks
inline const QString SpikeOnce = QStringLiteral("SpikeOnce");         // the repeated sound-cue self-test walk
inline const QString SpikeDev = QStringLiteral("SpikeDev");           // the audio device self-test walk
inline const QString SpikeRem = QStringLiteral("SpikeRem");           // the reminder-sound self-test walk
inline const QString SpikePlay = QStringLiteral("SpikePlay");         // the mini-game self-test walk
inline const QString Shop = QStringLiteral("Shop");                   // the shop window
inline const QString SpikeToolBar = QStringLiteral("SpikeToolBar"); // the tool-bar self-test walk
inline const QString SpikeDiary = QStringLiteral("SpikeDiary");     // the diary privacy self-test walk
inline const QString SpikeRuler = QStringLiteral("SpikeRuler");     // the ruler self-test walks
inline const QString SpikePomo = QStringLiteral("SpikePomo");       // the pomodoro self-test walk
inline const QString SpikeAmbience = QStringLiteral("SpikeAmbience"); // the ambience self-test walk
inline const QString SpikeImport = QStringLiteral("SpikeImport");   // the ambience import self-test walk
inline const QString SpikeEye = QStringLiteral("SpikeEye");         // the vision test self-test walk
} // namespace LogCategory
