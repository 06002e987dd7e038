#include "app/SelfTestSwitches.h"

#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "effects/DeleteShredFx.h"
#include "pets/MainWindow.h"
#include "selftest/EarlyWalks.h"
#include "selftest/LateWalks.h"
#include "selftest/WalkBench.h"
#include "tools/FuncWindow.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace SelfTestSwitches {

namespace {

DeleteFxValues deleteFxFromEnvironment()
{
    return parseDeleteFx(Env::text(Env::DeleteFxSpike), Env::text(Env::DeleteFxCount), Env::text(Env::DeleteFxAt));
}

void runShredFilm()
{
    const QString folder = Env::text(Env::DeleteFxFilm);
    const int saved = renderShredFilm(folder, deleteFxFromEnvironment());
    logInfo(LogCategory::DeleteFx, QStringLiteral("film %1 frame(s) -> %2").arg(saved).arg(folder));
}

void runLiveShred()
{
    const DeleteFxValues values = deleteFxFromEnvironment();
    const int delay = Env::integer(Env::DeleteFxDelay);
    QTimer::singleShot(delay, QCoreApplication::instance(), [values] {
        const QPoint at = values.at.x() >= 0 ? values.at : QCursor::pos();
        Desktop::DeleteShredFx::spawn(at, values.kind, values.count);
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
        auto set = [](const char* name) { return [name] { return Env::isSet(name); }; };
        return QList<EarlySwitch>{
            {Env::FireworkSpike, set(Env::FireworkSpike), spikeFireworkPresets, EarlyOutcome::ReturnZero},
            {Env::FireworkFrames, set(Env::FireworkFrames), spikeFireworkFrames, EarlyOutcome::ReturnZero},
            {Env::FireworkLive, set(Env::FireworkLive), spikeFireworkLive, EarlyOutcome::EventLoop},
            {Env::SoundPlay, set(Env::SoundPlay), spikeSoundPlay, EarlyOutcome::EventLoop},
            {Env::SoundOnce, set(Env::SoundOnce), spikeSoundOnce, EarlyOutcome::EventLoop},
            {Env::SoundDevice, set(Env::SoundDevice), spikeSoundDevice, EarlyOutcome::EventLoop},
            {Env::SoundCues, set(Env::SoundCues), spikeSoundCues, EarlyOutcome::ReturnZero},
            {Env::SoundProbe, set(Env::SoundProbe), spikeSoundProbe, EarlyOutcome::ReturnZero},
            {Env::SoundLive, set(Env::SoundLive), spikeSoundLive, EarlyOutcome::EventLoop},
            {Env::DeleteFxFilm, set(Env::DeleteFxFilm), runShredFilm, EarlyOutcome::ReturnZero},
            {Env::DeleteFxSpike, set(Env::DeleteFxSpike), runLiveShred, EarlyOutcome::EventLoop},
            {Env::ReminderSoundSpike, set(Env::ReminderSoundSpike), spikeReminderSound, EarlyOutcome::EventLoop},
            {Env::EyeCareSpike, set(Env::EyeCareSpike), spikeEyeCare, EarlyOutcome::EventLoop},
            {Env::DiarySpike, set(Env::DiarySpike), spikeDiary, EarlyOutcome::EventLoop},
            {Env::RulerSpike, [] { return Env::text(Env::RulerSpike) == QLatin1String("ui"); }, spikeRulerUi,
             EarlyOutcome::EventLoop},
            {Env::ToolBarSpike, set(Env::ToolBarSpike), spikeToolBar, EarlyOutcome::EventLoop},
            {Env::UpdateSpike, set(Env::UpdateSpike), spikeUpdate, EarlyOutcome::EventLoop},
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
            {Env::PortraitSpike, any, 3000, plain(spikePortrait)},
            {Env::PhotoSpike, any, 4000, plain(spikePhoto)},
            {Env::PlantReel, any, 1500, plain(spikePlantReel)},
            {Env::RulerSpike, any, 1500, plain(spikeRuler)},
            {Env::HomeSpike, any, 3000, plain(spikeHome)},
            {Env::YardSpike, any, 3000, plain(spikeYard)},
            {Env::FertilizeSpike, any, 3000, plain(spikeFertilize)},
            {Env::WaterSpike, any, 3000, plain(spikeWater)},
            {Env::NutrientSpike, any, 3000, plain(spikeNutrient)},
            {Env::RoomSpike, any, 3000, plain(spikeRoom)},
            {Env::UserWallpaperSpike, any, 2500, plain(spikeUserWallpaper)},
            {Env::UserWallpaperDelete, any, 6000, plain(spikeUserWallpaperDelete)},
            {Env::WallpaperSpike, any, 3000, plain(spikeWallpaper)},
            {Env::WallpaperDownloadSpike, any, 3000, withValue(spikeWallpaperDownload)},
            {Env::ShopSpike, any, 3000, plain(spikeShop)},
            {Env::RolePanelSpike, any, 4000, plain(spikeRolePanel)},
            {Env::FeedSpike, any, 3000, plain(spikeFeed)},
            {Env::FoodPopSpike, any, 2000,
             [](MainWindow* host, const QString& value) {
                 const bool fallback = value.isEmpty() || value == QLatin1String("1");
                 spikeFoodPop(host, fallback ? QStringLiteral("starlight_cookie") : value);
             }},
            {Env::FeedFxSpike, notEmpty, 2500,
             [](MainWindow* host, const QString& value) {
                 const FeedFxValues v = parseFeedFx(value);
                 spikeFeedFx(host, v.full, v.count, v.scale, value, v.label);
             }},
            {Env::HideBubbleSpike, notEmpty, 2500, plain(spikeHideBubble)},
            {Env::SnoozeSpike, notEmpty, 3000, withValue(spikeSnooze)},
            {Env::AmbienceSpike, any, 1500, withValue(spikeAmbience)},
            {Env::AmbienceImportSpike, any, 1500, withValue(spikeAmbienceImport)},
            {Env::PomodoroSpike, any, 2500,
             [](MainWindow* host, const QString& value) { spikePomo(host, value == QLatin1String("2")); }},
            {Env::PaperPlaneSpike, any, 3000, plain(spikePaperPlane)},
            {Env::ExploreSpike, [](const QString& v) { return v == QLatin1String("2"); }, 1500,
             plain(spikeExploreFilm)},
            {Env::ExploreSpike, [](const QString& v) { return v != QLatin1String("2"); }, 0,
             [](MainWindow* host, const QString& value) { spikeExplore(host, value == QLatin1String("3")); }},
            {Env::FoodSpike, any, 2000, plain(spikeFood)},
            {Env::ArtSpike, any, 3000, plain(spikeArt)},
            {Env::ContentSpike, any, 3000, plain(spikeContent)},
            {Env::WalkBench, any, 3000, plain(benchWalkBackAndForth)},
            {Env::DesktopSpike, any, 3000, plain(spikeDesktopPictures)},
        };
    }();
    return table;
}

QList<const LateSwitch*> lateSwitchesThatHold()
{
    QList<const LateSwitch*> holding;
    for (const LateSwitch& s : lateSwitches()) {
        if (Env::isSet(s.name) && s.holds(Env::text(s.name)))
            holding << &s;
    }
    return holding;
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
    if (Env::text(Env::TaskWindowSpike) != QLatin1String("1"))
        return nullptr;
    auto* window = new FuncWindow(nullptr);
    window->resize(560, 400);
    window->show();
    logInfo(LogCategory::SpikeTaskWin, QStringLiteral("funcwindow created for dual-executor test"));
    // No context object: the walk decides what a closed window means; it only needs to know.
    QTimer::singleShot(900, [window = QPointer<FuncWindow>(window)] {
        if (window)
            spikeTaskWin(window);
    });
    return window;
}

QList<LateWalk> lateWalksThatHold()
{
    QList<LateWalk> walks;
    for (const LateSwitch* s : lateSwitchesThatHold())
        walks << LateWalk{QString::fromLatin1(s->name), s->delayMs};
    return walks;
}

int scheduleLate(MainWindow* host)
{
    const QList<const LateSwitch*> holding = lateSwitchesThatHold();
    for (const LateSwitch* s : holding) {
        const QString value = Env::text(s->name);
        const auto walk = s->walk;
        // Bound to the host, so a walk still waiting when the host goes is dropped with it.
        QTimer::singleShot(s->delayMs, host, [walk, host, value] { walk(host, value); });
    }
    return holding.size();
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
