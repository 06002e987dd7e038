#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// Every MB_* environment variable the program reads, each named once with what it changes. Unset, the
// program runs as shipped; tests, the self-test walks and developer runs set them. Read them through
// the readers below: live, since tests change most of them between cases, or once() where a run
// cannot change its mind (the test profile's reset forgets those too).
namespace Env {

// The run.
inline constexpr char PlatformBackend[] = "MB_PLATFORM"; // "sim": the simulated platform (tests, CI). Once.
inline constexpr char ServerUrl[] = "MB_SERVER_URL";     // the program's own server, over the stored address. Once.
inline constexpr char ServiceUrl[] = "MB_SERVICE_URL";   // the outside services, over the built-in address. Once.
inline constexpr char WeatherHost[] = "MB_WEATHER_HOST";  // the weather service's host (or "http(s)://" address),
                                                         // over Weather/ApiHost
inline constexpr char WeatherKey[] = "MB_WEATHER_KEY";    // the weather service's default key, over Weather/DefaultKey
inline constexpr char IpLocationUrl[] = "MB_IPLOC_URL";   // the IP-location service's address, over
                                                         // Weather/IpLocationUrl
inline constexpr char ReleaseKey[] = "MB_RELEASE_KEY";    // the public key installers must be signed with,
                                                         // over Update/ReleaseKey
inline constexpr char ChatEndpoint[] = "MB_CHAT_URL";    // the chat-completion endpoint, when AI/Endpoint holds none.
                                                         // Once.
inline constexpr char ChatKey[] = "MB_CHAT_KEY";         // the chat's key, when the user has set none. Once.

// Folders and files in place of the per-user or program ones.
inline constexpr char BubbleHome[] = "MB_BUBBLE_HOME";       // holds "bubble/", the speech-bubble picture
inline constexpr char ContentDir[] = "MB_CONTENT_DIR";       // the user content packs, in place of <data>/content
inline constexpr char WallpaperHome[] = "MB_WALLPAPER_HOME"; // holds "wallpapers/", the user's own wallpapers
inline constexpr char FireworkDir[] = "MB_FIREWORK_DIR";     // the firework preset files, in place of resources/fireworks
inline constexpr char PlayShareOut[] = "MB_PLAYSHARE_OUT";   // game photos and dumps, in place of the pictures folder
inline constexpr char PlayShareUrl[] = "MB_PLAYSHARE_URL";   // the link of the game photos' and posters' QR codes
inline constexpr char SoundDir[] = "MB_SOUND_DIR";           // the sound cue files, in place of resources/sounds
inline constexpr char ArtDir[] = "MB_ART_DIR";               // shop art found here before every other art folder
inline constexpr char TrashDirs[] = "MB_TRASH_DIRS";         // sim platform: the trash index folders, ':'-separated
inline constexpr char DeleteFxDump[] = "MB_DELETE_FX_DUMP";  // each shred effect saves its icon to this file
inline constexpr char TaskSpike[] = "MB_TASK_SPIKE";         // the timed events' file, in place of <data>/tasks.json

// Time.
inline constexpr char FakeDate[] = "MB_FAKE_DATE";          // "yyyy-MM-dd": today for the food season rules
inline constexpr char BegGraceSeconds[] = "MB_BEG_GRACE_S"; // whole seconds a pet waits after start before begging

// Looks.
inline constexpr char WallpaperSpike[] = "MB_WALLPAPER_SPIKE"; // panel skin: "none"/"off", "file:<picture>" or an id;
                                                               // also a late walk of the wallpaper window
inline constexpr char DeleteFxForce[] = "MB_DELETE_FX_FORCE";  // set: the shred effect on deleted files, whatever the
                                                               // setting says

// Sound.
inline constexpr char SoundMute[] = "MB_SOUND_MUTE";   // set: firework shows play silently
inline constexpr char SoundTrace[] = "MB_SOUND_TRACE"; // set: one log line per firework sound cue

// Early self-test switches: the first one set replaces the normal run (then exits or keeps the event loop).
inline constexpr char FireworkSpike[] = "MB_FIREWORK_SPIKE";   // the firework presets walk; exits
inline constexpr char FireworkFrames[] = "MB_FIREWORK_FRAMES"; // the firework frames walk; exits
inline constexpr char FireworkLive[] = "MB_FIREWORK_LIVE";     // the live firework walk
inline constexpr char SoundPlay[] = "MB_SOUND_PLAY";           // the sound playing walk
inline constexpr char SoundOnce[] = "MB_SOUND_ONCE";           // the one-sound walk
inline constexpr char SoundDevice[] = "MB_SOUND_DEV";          // the sound device walk
inline constexpr char SoundCues[] = "MB_SOUND_CUES";           // the sound cues walk; exits
inline constexpr char SoundProbe[] = "MB_SOUND_PROBE";         // the sound probe walk; exits
inline constexpr char SoundLive[] = "MB_SOUND_LIVE";           // the live sound walk
inline constexpr char DeleteFxFilm[] = "MB_DELETE_FX_FILM";    // saves the shred film into this folder; exits
inline constexpr char DeleteFxSpike[] = "MB_DELETE_FX_SPIKE";  // shreds this file name on screen once
inline constexpr char DeleteFxCount[] = "MB_DELETE_FX_COUNT";  // with the two above: how many files
inline constexpr char DeleteFxAt[] = "MB_DELETE_FX_AT";        // with the two above: "x,y" of it, else the pointer
inline constexpr char DeleteFxDelay[] = "MB_DELETE_FX_DELAY";  // with the live shred: milliseconds before it starts
inline constexpr char ReminderSoundSpike[] = "MB_REMSOUND_SPIKE"; // the reminder chime walk
inline constexpr char EyeCareSpike[] = "MB_EYECARE_SPIKE";     // the eye-care walk
inline constexpr char DiarySpike[] = "MB_DIARY_SPIKE";         // the diary walk
inline constexpr char RulerSpike[] = "MB_RULER_SPIKE";         // "ui": the ruler walk alone; else its late walk
inline constexpr char ToolBarSpike[] = "MB_TOOLBAR_SPIKE";     // the tool bar walk
inline constexpr char UpdateSpike[] = "MB_UPDATE_SPIKE";       // the update walk
inline constexpr char TaskWindowSpike[] = "MB_TASK_WIN_SPIKE"; // "1": opens the tools window and walks its tasks
inline constexpr char DiaryParseSpike[] = "MB_DIARY_PARSE_SPIKE"; // non-empty: the diary store logs its answer-parsing self-test
inline constexpr char ToolLapSpike[] = "MB_TOOL_LAP_SPIKE";   // n: the stopwatch's lap button clicked n times as it is built

// Late self-test walks: each one set runs once beside the pet, given the host window; each names what it walks.
inline constexpr char PortraitSpike[] = "MB_PORTRAIT_SPIKE";   // the portrait card
inline constexpr char PhotoSpike[] = "MB_PHOTO_SPIKE";         // the photo card
inline constexpr char PlantReel[] = "MB_PLANT_REEL";           // a plant's growth reel
inline constexpr char HomeSpike[] = "MB_HOME_SPIKE";           // the home window
inline constexpr char YardSpike[] = "MB_YARD_SPIKE";           // the yard
inline constexpr char FertilizeSpike[] = "MB_FERTILIZE_SPIKE"; // fertilizing a plant
inline constexpr char WaterSpike[] = "MB_WATER_SPIKE";         // watering a plant
inline constexpr char NutrientSpike[] = "MB_NUTRIENT_SPIKE";   // feeding a plant nutrient
inline constexpr char RoomSpike[] = "MB_ROOM_SPIKE";           // the room
inline constexpr char UserWallpaperSpike[] = "MB_USERWP_SPIKE"; // adding a wallpaper of one's own
inline constexpr char UserWallpaperDelete[] = "MB_USERWP_DEL"; // deleting a wallpaper of one's own
inline constexpr char WallpaperDownloadSpike[] = "MB_WALLPAPER_DL_SPIKE"; // downloading the wallpaper of this value
inline constexpr char ShopSpike[] = "MB_SHOP_SPIKE";           // the shop
inline constexpr char RolePanelSpike[] = "MB_ROLEPANEL_SPIKE"; // the character panel
inline constexpr char FeedSpike[] = "MB_FEED_SPIKE";           // feeding the pet
inline constexpr char FoodPopSpike[] = "MB_FOODPOP_SPIKE";     // the food pop of this food ("1" or empty: a cookie)
inline constexpr char FeedFxSpike[] = "MB_FEEDFX_SPIKE";       // the feeding effect as this value describes it
inline constexpr char HideBubbleSpike[] = "MB_HIDEBUBBLE_SPIKE"; // hiding the speech bubble (needs a value)
inline constexpr char SnoozeSpike[] = "MB_SNOOZE_SPIKE";       // snoozing as this value says (needs a value)
inline constexpr char AmbienceSpike[] = "MB_AMBIENCE_SPIKE";   // the ambience of this value
inline constexpr char AmbienceImportSpike[] = "MB_AMBIENCE_IMPORT_SPIKE"; // importing the ambience of this value
inline constexpr char PomodoroSpike[] = "MB_POMO_SPIKE";       // the pomodoro timer ("2": its second round)
inline constexpr char PaperPlaneSpike[] = "MB_PAPERPLANE_SPIKE"; // the paper plane
inline constexpr char ExploreSpike[] = "MB_EXPLORE_SPIKE";     // exploring ("2": its film; "3": its third variant)
inline constexpr char FoodSpike[] = "MB_FOOD_SPIKE";           // the food window
inline constexpr char ArtSpike[] = "MB_ART_SPIKE";             // the shop art
inline constexpr char ContentSpike[] = "MB_CONTENT_SPIKE";     // the content packs
inline constexpr char WalkBench[] = "MB_WALK_BENCH";           // every pet walks back and forth between two points
inline constexpr char HomeSpikeRest[] = "MB_HOME_SPIKE_REST"; // the home walk draws the resting pose
inline constexpr char DesktopSpike[] = "MB_DESKTOP_SPIKE";     // the nest, overlays and celebration as the screen shows them

// Parameters the early self-test walks read when they run.
inline constexpr char FireworkFramesStep[] = "MB_FIREWORK_FRAMES_STEP"; // the frames walk: ms between frames (40)
inline constexpr char FireworkFramesWidth[] = "MB_FIREWORK_FRAMES_W";       // the frames walk: widest frame saved (640)
inline constexpr char ReminderSoundSpikeTab[] = "MB_REMSOUND_SPIKE_TAB"; // the reminder chime walk's "ui": the page (3)
inline constexpr char ShopSpikeItem[] = "MB_SHOP_ITEM";             // the shop walk: the product row whose detail opens (0)
inline constexpr char ShopSpikeWait[] = "MB_SHOP_SPIKE_WAIT";       // the shop walk: ms the window settles before its picture
inline constexpr char WallpaperSpikeDir[] = "MB_WALLPAPER_SPIKE_DIR"; // the skin walk's pictures folder
inline constexpr char WallpaperSpikePage[] = "MB_WALLPAPER_SPIKE_PAGE"; // the skin walk: the tools window's page
inline constexpr char UpdateSpikeApi[] = "MB_UPDATE_SPIKE_API";     // the update walk: the server address of its run

// Set, even to an empty value.
bool isSet(const char* name);
// The value, empty when unset.
QString text(const char* name);
// The value as bytes, for readers that check them one by one.
QByteArray bytes(const char* name);
// The value as a whole number, 0 when unset or not one.
int integer(const char* name);
// The value read as a date in `format`; invalid when unset or not one.
QDate date(const char* name, const QString& format);
// The value at first use, kept for the run (a test profile's reset forgets it).
QString once(const char* name);
// Whether it was set at first use, kept like once().
bool onceSet(const char* name);

} // namespace Env
