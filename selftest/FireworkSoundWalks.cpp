#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "effects/FireworkOverlay.h"
#include "effects/FireworkPresets.h"
#include "effects/FireworkSound.h"
#include "selftest/EarlyWalks.h"
#include "selftest/FireworkWalks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace {

constexpr int OnceIntervalMs = 700;
constexpr int OnceRounds = 3;
constexpr int OnceQuitAfterRoundsMs = 1800;
constexpr int OnceQuitMs = 8000;
constexpr double OnceGain = 0.6;
constexpr int LiveQuitAfterMs = 1500;

const char* const BankNames[] = {"boom", "whistle", "crackle", "crackle_b", "crackle_c", "pop"};

void listCues(const Desktop::FireworkPreset& preset)
{
    const QVector<Desktop::SoundCue> cues = Desktop::FireworkSound::scheduleForPreset(preset);
    logInfo(LogCategory::SpikeSnd, QStringLiteral("CUES %1 count=%2").arg(preset.id).arg(cues.size()));
    for (int i = 0; i < cues.size(); ++i) {
        const Desktop::SoundCue& cue = cues.at(i);
        logInfo(LogCategory::SpikeSnd, QStringLiteral("CUE %1 %2 t=%3 name=%4 gain=%5 ev=%6")
                                           .arg(preset.id)
                                           .arg(i)
                                           .arg(cue.t)
                                           .arg(cue.name)
                                           .arg(cue.gain, 0, 'f', 3)
                                           .arg(cue.event));
    }
}

} // namespace

void spikeSoundCues()
{
    Desktop::FireworkPresets::ensureLoaded();
    const QString value = Env::text(Env::SoundCues);
    const QStringList ids = value.isEmpty() || value == QLatin1String("all") ? Desktop::FireworkPresets::all()
                                                                             : QStringList{value};
    for (const QString& id : ids) {
        if (const auto preset = SelfTest::lookUpFireworkPreset(id, LogCategory::SpikeSnd))
            listCues(*preset);
    }
}

void spikeSoundProbe()
{
    const QString dir = Desktop::FireworkSound::soundDir();
    logInfo(LogCategory::SpikeSnd,
            QStringLiteral("PROBE soundDir=") + (dir.isEmpty() ? QStringLiteral("(none)") : dir));
    for (const char* name : BankNames) {
        const QString file = dir.isEmpty() ? QString() : dir + QLatin1Char('/') + QLatin1String(name) + ".wav";
        const QFileInfo info(file);
        const qint64 bytes = !file.isEmpty() && info.exists() ? info.size() : -1;
        logInfo(LogCategory::SpikeSnd, QStringLiteral("PROBE %1 exists=%2 bytes=%3")
                                           .arg(QLatin1String(name))
                                           .arg(bytes >= 0 ? 1 : 0)
                                           .arg(bytes));
    }
}

void spikeSoundOnce()
{
    Desktop::FireworkSound::ensureBank();
    const QStringList names = Env::text(Env::SoundOnce).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QCoreApplication* app = QCoreApplication::instance();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto round = std::make_shared<int>(0);
    auto* timer = new QTimer(app);
    QObject::connect(timer, &QTimer::timeout, app, [timer, names, clock, round, app] {
        for (const QString& name : names) {
            const bool fired = Desktop::FireworkSound::playCue(name, OnceGain);
            logInfo(LogCategory::SpikeOnce, QStringLiteral("t=%1 round=%2 name=%3 fired=%4")
                                                .arg(clock->elapsed())
                                                .arg(*round)
                                                .arg(name)
                                                .arg(fired ? 1 : 0));
        }
        if (++*round == OnceRounds) {
            timer->stop();
            QTimer::singleShot(OnceQuitAfterRoundsMs, app, &QCoreApplication::quit);
        }
    });
    timer->start(OnceIntervalMs);
    QTimer::singleShot(OnceQuitMs, app, &QCoreApplication::quit);
}

void spikeSoundLive()
{
    const QString id = Env::text(Env::SoundLive);
    const auto preset = SelfTest::lookUpFireworkPreset(id, LogCategory::SpikeSnd);
    if (!preset) {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return;
    }
    logInfo(LogCategory::SpikeSnd, QStringLiteral("LIVE %1 expectCues=%2 duration=%3ms")
                                       .arg(id)
                                       .arg(Desktop::FireworkSound::scheduleForPreset(*preset).size())
                                       .arg(preset->durationMs));
    Desktop::FireworkOverlay::launch(id);
    QTimer::singleShot(preset->durationMs + LiveQuitAfterMs, QCoreApplication::instance(), &QCoreApplication::quit);
}
