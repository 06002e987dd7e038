#include "app/SelfTestSwitches.h"

#include "core/Logger.h"
#include "effects/DeleteShredFx.h"
#include "selftest/EarlyWalks.h"
#include "selftest/LateWalks.h"
#include "tools/FuncWindow.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QTimer>

#include <functional>

namespace SelfTestSwitches {

namespace {

bool isSet(const char* name)
{
    return qEnvironmentVariableIsSet(name);
}

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

DeleteFxValues deleteFxFromEnvironment()
{
    return parseDeleteFx(env("MB_DELETE_FX_SPIKE"), env("MB_DELETE_FX_COUNT"), env("MB_DELETE_FX_AT"));
}

void runShredFilm()
{
    const QString folder = env("MB_DELETE_FX_FILM");
    const int saved = renderShredFilm(folder, deleteFxFromEnvironment());
    logInfo(LogCategory::DeleteFx, QStringLiteral("film %1 frame(s) -> %2").arg(saved).arg(folder));
}

void runLiveShred()
{
    const DeleteFxValues values = deleteFxFromEnvironment();
    const int delay = qEnvironmentVariableIntValue("MB_DELETE_FX_DELAY");
    QTimer::singleShot(delay, QCoreApplication::instance(), [values] {
        const QPoint at = values.at.x() >= 0 ? values.at : QCursor::pos();
        Desktop::DeleteShredFx::spawn(values.kind, values.count, at);
    });
    QTimer::singleShot(delay + 2400, QCoreApplication::instance(), &QCoreApplication::quit);
}

struct EarlySwitch
{
    const char* name;
    std::function<bool()> holds;
    std::function<void()> run;
    EarlyOutcome then;
};

const QList<EarlySwitch>& earlySwitches()
{
    static const QList<EarlySwitch> table = [] {
        auto set = [](const char* name) { return [name] { return isSet(name); }; };
        return QList<EarlySwitch>{
            {"MB_FIREWORK_SPIKE", set("MB_FIREWORK_SPIKE"), spikeFireworkPresets, EarlyOutcome::ReturnZero},
            {"MB_FIREWORK_FRAMES", set("MB_FIREWORK_FRAMES"), spikeFireworkFrames, EarlyOutcome::ReturnZero},
            {"MB_FIREWORK_LIVE", set("MB_FIREWORK_LIVE"), spikeFireworkLive, EarlyOutcome::EventLoop},
            {"MB_SOUND_PLAY", set("MB_SOUND_PLAY"), spikeSoundPlay, EarlyOutcome::EventLoop},
            {"MB_SOUND_ONCE", set("MB_SOUND_ONCE"), spikeSoundOnce, EarlyOutcome::EventLoop},
            {"MB_SOUND_DEV", set("MB_SOUND_DEV"), spikeSoundDevice, EarlyOutcome::EventLoop},
            {"MB_SOUND_CUES", set("MB_SOUND_CUES"), spikeSoundCues, EarlyOutcome::ReturnZero},
            {"MB_SOUND_PROBE", set("MB_SOUND_PROBE"), spikeSoundProbe, EarlyOutcome::ReturnZero},
            {"MB_SOUND_LIVE", set("MB_SOUND_LIVE"), spikeSoundLive, EarlyOutcome::EventLoop},
            {"MB_DELETE_FX_FILM", set("MB_DELETE_FX_FILM"), runShredFilm, EarlyOutcome::ReturnZero},
            {"MB_DELETE_FX_SPIKE", set("MB_DELETE_FX_SPIKE"), runLiveShred, EarlyOutcome::EventLoop},
            {"MB_REMSOUND_SPIKE", set("MB_REMSOUND_SPIKE"), spikeReminderSound, EarlyOutcome::EventLoop},
            {"MB_EYECARE_SPIKE", set("MB_EYECARE_SPIKE"), spikeEyeCare, EarlyOutcome::EventLoop},
            {"MB_DIARY_SPIKE", set("MB_DIARY_SPIKE"), spikeDiary, EarlyOutcome::EventLoop},
            {"MB_RULER_SPIKE", [] { return env("MB_RULER_SPIKE") == QLatin1String("ui"); }, spikeRulerUi,
             EarlyOutcome::EventLoop},
            {"MB_TOOLBAR_SPIKE", set("MB_TOOLBAR_SPIKE"), spikeToolBar, EarlyOutcome::EventLoop},
            {"MB_UPDATE_SPIKE", set("MB_UPDATE_SPIKE"), spikeUpdate, EarlyOutcome::EventLoop},
        };
    }();
    return table;
}

const EarlySwitch* firstEarlySwitch()
{
    for (const EarlySwitch& s : earlySwitches()) {
        if (s.holds())
            return &s;
    }
    return nullptr;
}

struct LateSwitch
{
    const char* name;
    std::function<bool(const QString& value)> holds;
    int delayMs;
    std::function<void(MainWindow* host, const QString& value)> walk;
};

using HostWalk = void (*)(MainWindow*);

const QList<LateSwitch>& lateSwitches()
{
    static const QList<LateSwitch> table = [] {
        auto any = [](const QString&) { return true; };
        auto notEmpty = [](const QString& v) { return !v.isEmpty(); };
        auto plain = [](HostWalk walk) { return [walk](MainWindow* host, const QString&) { walk(host); }; };
        auto withValue = [](void (*walk)(MainWindow*, const QString&)) {
            return [walk](MainWindow* host, const QString& value) { walk(host, value); };
        };
        return QList<LateSwitch>{
            {"MB_PORTRAIT_SPIKE", any, 3000, plain(spikePortrait)},
            {"MB_PHOTO_SPIKE", any, 4000, plain(spikePhoto)},
            {"MB_PLANT_REEL", any, 1500, plain(spikePlantReel)},
            {"MB_RULER_SPIKE", any, 1500, plain(spikeRuler)},
            {"MB_HOME_SPIKE", any, 3000, plain(spikeHome)},
            {"MB_YARD_SPIKE", any, 3000, plain(spikeYard)},
            {"MB_FERTILIZE_SPIKE", any, 3000, plain(spikeFertilize)},
            {"MB_WATER_SPIKE", any, 3000, plain(spikeWater)},
            {"MB_NUTRIENT_SPIKE", any, 3000, plain(spikeNutrient)},
            {"MB_ROOM_SPIKE", any, 3000, plain(spikeRoom)},
            {"MB_USERWP_SPIKE", any, 2500, plain(spikeUserWallpaper)},
            {"MB_USERWP_DEL", any, 6000, plain(spikeUserWallpaperDelete)},
            {"MB_WALLPAPER_SPIKE", any, 3000, plain(spikeWallpaper)},
            {"MB_WALLPAPER_DL_SPIKE", any, 3000, withValue(spikeWallpaperDownload)},
            {"MB_SHOP_SPIKE", any, 3000, plain(spikeShop)},
            {"MB_ROLEPANEL_SPIKE", any, 4000, plain(spikeRolePanel)},
            {"MB_FEED_SPIKE", any, 3000, plain(spikeFeed)},
            {"MB_FOODPOP_SPIKE", any, 2000,
             [](MainWindow* host, const QString& value) {
                 const bool fallback = value.isEmpty() || value == QLatin1String("1");
                 spikeFoodPop(host, fallback ? QStringLiteral("starlight_cookie") : value);
             }},
            {"MB_FEEDFX_SPIKE", notEmpty, 2500,
             [](MainWindow* host, const QString& value) {
                 const FeedFxValues v = parseFeedFx(value);
                 spikeFeedFx(host, v.full, v.count, v.scale, value, v.label);
             }},
            {"MB_HIDEBUBBLE_SPIKE", notEmpty, 2500, plain(spikeHideBubble)},
            {"MB_SNOOZE_SPIKE", notEmpty, 3000, withValue(spikeSnooze)},
            {"MB_AMBIENCE_SPIKE", any, 1500, withValue(spikeAmbience)},
            {"MB_AMBIENCE_IMPORT_SPIKE", any, 1500, withValue(spikeAmbienceImport)},
            {"MB_POMO_SPIKE", any, 2500,
             [](MainWindow* host, const QString& value) { spikePomo(host, value == QLatin1String("2")); }},
            {"MB_PAPERPLANE_SPIKE", any, 3000, plain(spikePaperPlane)},
            {"MB_EXPLORE_SPIKE", [](const QString& v) { return v == QLatin1String("2"); }, 1500,
             plain(spikeExploreFilm)},
            {"MB_EXPLORE_SPIKE", [](const QString& v) { return v != QLatin1String("2"); }, 0,
             [](MainWindow* host, const QString& value) { spikeExplore(host, value == QLatin1String("3")); }},
            {"MB_FOOD_SPIKE", any, 2000, plain(spikeFood)},
            {"MB_ART_SPIKE", any, 3000, plain(spikeArt)},
            {"MB_CONTENT_SPIKE", any, 3000, plain(spikeContent)},
        };
    }();
    return table;
}

} // namespace

QString earlySwitchThatHolds()
{
    const EarlySwitch* s = firstEarlySwitch();
    return s ? QString::fromLatin1(s->name) : QString();
}

EarlyOutcome runEarly()
{
    const EarlySwitch* s = firstEarlySwitch();
    if (!s)
        return EarlyOutcome::None;
    s->run();
    return s->then;
}

FuncWindow* runTaskWindow()
{
    if (env("MB_TASK_WIN_SPIKE") != QLatin1String("1"))
        return nullptr;
    auto* window = new FuncWindow(nullptr);
    window->resize(560, 400);
    window->show();
    logInfo(LogCategory::SpikeTaskWin, QStringLiteral("funcwindow created for dual-executor test"));
    QTimer::singleShot(900, window, [window] { spikeTaskWindow(window); });
    return window;
}

int scheduleLate(MainWindow* host)
{
    int scheduled = 0;
    for (const LateSwitch& s : lateSwitches()) {
        if (!isSet(s.name))
            continue;
        const QString value = env(s.name);
        if (!s.holds(value))
            continue;
        const auto walk = s.walk;
        QTimer::singleShot(s.delayMs, QCoreApplication::instance(), [walk, host, value] { walk(host, value); });
        ++scheduled;
    }
    return scheduled;
}

FeedFxValues parseFeedFx(const QString& value)
{
    FeedFxValues v;
    v.full = value == QLatin1String("full") || value == QLatin1String("1");
    const QStringList parts = value.split(QLatin1Char(':'));
    v.count = qBound(1, parts.value(0).toInt(), 14);
    v.scale = parts.size() >= 2 ? qBound(0.0, parts.at(1).toDouble(), 1.0) : 0.5;
    v.label = v.full ? QStringLiteral("full")
                     : QStringLiteral("%1_%2").arg(v.count).arg(v.scale, 0, 'f', 1);
    return v;
}

DeleteFxValues parseDeleteFx(const QString& kind, const QString& count, const QString& at)
{
    DeleteFxValues v;
    v.kind = kind;
    v.count = qMax(1, count.toInt());
    const QStringList parts = at.split(QLatin1Char(','));
    if (parts.size() == 2)
        v.at = QPoint(parts.at(0).toInt(), parts.at(1).toInt());
    return v;
}

int renderShredFilm(const QString& folder, const DeleteFxValues& values)
{
    QDir().mkpath(folder);
    int saved = 0;
    for (int t = 0; t <= 1600; t += 40) {
        const QImage frame = Desktop::DeleteShredFx::renderOffscreen(values.at, values.kind, values.count, t);
        const QString file = QStringLiteral("%1/fx_%2.png").arg(folder).arg(t, 4, 10, QLatin1Char('0'));
        if (frame.save(file, "PNG"))
            ++saved;
    }
    return saved;
}

} // namespace SelfTestSwitches
