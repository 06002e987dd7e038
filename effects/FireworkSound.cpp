#include "effects/FireworkSound.h"

#include "animation/SoundServer.h"
#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "core/Singleton.h"
#include "effects/SoundVoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace Desktop {

namespace {

// Voices belong to the application object; the bank only drops them when a test resets it.
struct SoundBank
{
    ~SoundBank()
    {
        for (const QVector<SoundVoice*>& list : qAsConst(voices))
            qDeleteAll(list);
    }
    QHash<QString, QVector<SoundVoice*>> voices;
    QHash<QString, int> cursors;
    bool loaded = false;
};

SoundBank& bank()
{
    return *Core::Singleton<SoundBank>::resettable();
}

const QStringList& noteNames()
{
    static const QStringList names = {
        QStringLiteral("note_c4"), QStringLiteral("note_d4"), QStringLiteral("note_e4"), QStringLiteral("note_f4"),
        QStringLiteral("note_g4"), QStringLiteral("note_a4"), QStringLiteral("note_b4"), QStringLiteral("note_c5"),
        QStringLiteral("note_d5"), QStringLiteral("note_e5"), QStringLiteral("note_f5"), QStringLiteral("note_g5"),
        QStringLiteral("note_a5"), QStringLiteral("note_b5"), QStringLiteral("note_c6")};
    return names;
}

const QStringList& popNames()
{
    static const QStringList names = {QStringLiteral("pop_1"), QStringLiteral("pop_2"), QStringLiteral("pop_3"),
                                      QStringLiteral("pop_4"), QStringLiteral("pop_5")};
    return names;
}

QString soundFile(const QString& dir, const QString& name)
{
    return dir + QLatin1Char('/') + name + QStringLiteral(".wav");
}

void log(const QString& message)
{
    logInfo(LogCategory::FireworkSound, message);
}

void trace(const QString& message)
{
    if (FireworkSound::traceEnabled())
        log(message);
}

bool anyLoaded(const QString& name)
{
    const QVector<SoundVoice*> list = bank().voices.value(name);
    return std::any_of(list.begin(), list.end(), [](const SoundVoice* voice) { return voice->isLoaded(); });
}

bool preloadBank(const QStringList& names, const QString& noDirLine, const QString& incompleteLabel, int maxNew,
                 bool* done)
{
    const QString dir = FireworkSound::soundDir();
    if (dir.isEmpty()) {
        log(noDirLine);
        if (done)
            *done = true;
        return false;
    }
    // Nothing to load for now; a game that opens later fills the bank once a server is found.
    if (!SoundServer::allowsPlayers()) {
        if (done)
            *done = true;
        return false;
    }
    constexpr int VoicesPerName = 2;
    const int missing = FireworkSound::loadNamedBank(names, VoicesPerName, dir, maxNew, done);
    if (missing > 0)
        log(QStringLiteral("%1 INCOMPLETE: %2 of %3 wavs missing in %4").arg(incompleteLabel).arg(missing).arg(names.size()).arg(dir));
    return missing == 0;
}

} // namespace

FireworkSound::FireworkSound(QObject* parent) : QObject(parent) {}

FireworkSound::~FireworkSound()
{
    stopAll();
}

QString FireworkSound::soundDir()
{
    QStringList candidates;
    const QString forced = Env::text(Env::SoundDir);
    if (!forced.isEmpty()) {
        candidates << forced;
    } else {
        const QString exe = QCoreApplication::applicationDirPath();
        candidates << exe + QStringLiteral("/resources/sounds") << exe + QStringLiteral("/../resources/sounds")
                   << exe + QStringLiteral("/../../resources/sounds") << QStringLiteral("resources/sounds");
    }
    for (const QString& candidate : candidates) {
        const QString cleaned = QDir::cleanPath(candidate);
        if (QFileInfo(cleaned).isDir())
            return cleaned;
    }
    return QString();
}

bool FireworkSound::ensureBank()
{
    SoundBank& sounds = bank();
    if (sounds.loaded)
        return true;
    // Not marked loaded: the bank fills at the first sound once a server is found.
    if (!SoundServer::allowsPlayers())
        return false;
    sounds.loaded = true;
    const QString dir = soundDir();
    if (dir.isEmpty()) {
        log(QStringLiteral("no sound dir found; fireworks will be silent"));
        return false;
    }
    static const std::pair<const char*, int> table[] = {{"boom", 4},      {"whistle", 3},   {"crackle", 3},
                                                        {"crackle_b", 3}, {"crackle_c", 3}, {"pop", 3}};
    int created = 0;
    int missing = 0;
    for (const auto& [name, count] : table) {
        const QString file = soundFile(dir, QLatin1String(name));
        if (!QFile::exists(file)) {
            log(QStringLiteral("missing %1 -- that sound is disabled").arg(file));
            ++missing;
            continue;
        }
        QVector<SoundVoice*>& list = sounds.voices[QLatin1String(name)];
        for (int i = 0; i < count; ++i)
            list.append(SoundVoice::create(file));
        created += count;
    }
    log(QStringLiteral("preload dir=%1 voices=%2 missing=%3").arg(dir).arg(created).arg(missing));
    return missing == 0;
}

int FireworkSound::loadNamedBank(const QStringList& names, int voicesPerName, const QString& dir, int maxNew, bool* done)
{
    SoundBank& sounds = bank();
    int missing = 0;
    int created = 0;
    for (const QString& name : names) {
        const QString file = soundFile(dir, name);
        if (!QFile::exists(file)) {
            ++missing;
            continue;
        }
        QVector<SoundVoice*>& list = sounds.voices[name];
        while (list.size() < voicesPerName && (maxNew <= 0 || created < maxNew)) {
            list.append(SoundVoice::create(file));
            ++created;
        }
    }
    if (done) {
        *done = missing == 0;
        for (int i = 0; *done && i < names.size(); ++i)
            *done = sounds.voices.value(names[i]).size() >= voicesPerName;
    }
    return missing;
}

bool FireworkSound::preloadNoteBank(int maxNew, bool* done)
{
    return preloadBank(noteNames(), QStringLiteral("note bank: no sound dir; the rhythm game will fall back to pop"),
                       QStringLiteral("note bank"), maxNew, done);
}

bool FireworkSound::preloadPopBank(int maxNew, bool* done)
{
    return preloadBank(popNames(), QStringLiteral("pop bank: no sound dir; bubbles will fall back to pop"),
                       QStringLiteral("pop bank"), maxNew, done);
}

int FireworkSound::voiceCount()
{
    int count = 0;
    for (const QVector<SoundVoice*>& list : qAsConst(bank().voices))
        count += list.size();
    return count;
}

QString FireworkSound::noteCueName(int index)
{
    return index >= 0 && index < noteNames().size() ? noteNames()[index] : QString();
}

int FireworkSound::popCueCount()
{
    return popNames().size();
}

QString FireworkSound::popCueName(int index)
{
    return index >= 0 && index < popNames().size() ? popNames()[index] : QString();
}

double FireworkSound::cueGain(const QString& name)
{
    if (name == QLatin1String("boom"))
        return 0.8;
    if (name == QLatin1String("whistle"))
        return 0.26;
    if (name.startsWith(QLatin1String("pop")))
        return 0.7;
    if (name.startsWith(QLatin1String("crackle")))
        return 0.45;
    if (name.startsWith(QLatin1String("note_")))
        return 0.5;
    return 0.7;
}

bool FireworkSound::traceEnabled()
{
    return Env::isSet(Env::SoundLive) || Env::isSet(Env::SoundCues) || Env::isSet(Env::SoundTrace);
}

SoundVoice* FireworkSound::pickVoice(const QString& name)
{
    SoundBank& sounds = bank();
    const QVector<SoundVoice*>& list = sounds.voices[name];
    if (list.isEmpty())
        return nullptr;
    for (SoundVoice* voice : list) {
        if (voice->isLoaded() && !voice->isPlaying())
            return voice;
    }
    const int n = list.size();
    int& cursor = sounds.cursors[name];
    for (int k = 0; k < n; ++k) {
        SoundVoice* voice = list[(cursor + k) % n];
        if (voice->isLoaded()) {
            cursor = (cursor + 1 + k) % n;
            return voice;
        }
    }
    return nullptr;
}

void FireworkSound::stopAll()
{
    for (const QVector<SoundVoice*>& list : qAsConst(bank().voices)) {
        for (SoundVoice* voice : list) {
            if (voice->isPlaying())
                voice->stop();
        }
    }
}

bool FireworkSound::playCue(const QString& name, double gain)
{
    if (gain <= 0)
        return false;
    ensureBank();
    SoundVoice* voice = pickVoice(name);
    if (!voice)
        return false;
    voice->setVolume(std::min(cueGain(name) * gain, MaxVolume));
    voice->play();
    return true;
}

QVector<SoundCue> FireworkSound::scheduleForPreset(const FireworkPreset& preset)
{
    static const QString crackles[] = {QStringLiteral("crackle"), QStringLiteral("crackle_b"), QStringLiteral("crackle_c")};
    QVector<SoundCue> cues;
    int crackleTurn = 0;
    for (int i = 0; i < preset.timeline.size(); ++i) {
        const FireworkEvent& e = preset.timeline[i];
        if (e.sound == QLatin1String("none"))
            continue;
        if (!e.sound.isEmpty()) {
            cues.append({e.t, e.sound, cueGain(e.sound), i});
            continue;
        }
        if (e.isShell) {
            cues.append({e.t, QStringLiteral("whistle"), 0.26, i});
            cues.append({e.t + e.fuseMs, QStringLiteral("boom"), 0.8, i});
            continue;
        }
        const QString shape = preset.bursts.value(e.burst).shape;
        QString name;
        if (shape == QLatin1String("flash"))
            continue;
        if (shape == QLatin1String("crackle"))
            name = crackles[crackleTurn++ % 3];
        else if (shape == QLatin1String("confetti"))
            name = QStringLiteral("pop");
        else
            name = QStringLiteral("boom");
        cues.append({e.t, name, cueGain(name), i});
    }
    std::stable_sort(cues.begin(), cues.end(), [](const SoundCue& a, const SoundCue& b) { return a.t < b.t; });

    constexpr int BoomMergeMs = 120;
    QVector<SoundCue> merged;
    for (const SoundCue& cue : qAsConst(cues)) {
        if (!merged.isEmpty() && cue.name == QLatin1String("boom") && merged.last().name == QLatin1String("boom")
            && cue.t - merged.last().t <= BoomMergeMs) {
            merged.last().gain = std::max(merged.last().gain, cue.gain);
            continue;
        }
        merged.append(cue);
    }
    return merged;
}

int FireworkSound::start(const FireworkPreset& preset)
{
    ensureBank();
    stopAll();
    m_cues = scheduleForPreset(preset);
    m_next = 0;
    bank().cursors.clear();
    Core::ConfigManager* settings = Core::ConfigManager::instance();
    const bool enabled = settings->read(Core::Keys::audioEnabled);
    const int volume = settings->read(Core::Keys::audioVolume);
    m_master = enabled ? Core::Keys::audibleVolume(volume) / 100.0 : 0.0;
    if (Env::isSet(Env::SoundMute))
        m_master = 0.0;
    const QString muted = m_master <= 0 ? QStringLiteral("  muted, skipping all %1 cues").arg(m_cues.size()) : QString();
    log(QStringLiteral("start cues=%1 enabled=%2 volume=%3 master=%4%5")
            .arg(m_cues.size())
            .arg(enabled ? 1 : 0)
            .arg(volume)
            .arg(QString::number(m_master, 'g'), muted));
    return m_cues.size();
}

void FireworkSound::tick(int nowMs)
{
    while (m_next < m_cues.size()) {
        const SoundCue& cue = m_cues[m_next];
        if (cue.t > nowMs)
            return;
        if (m_master > 0 && !anyLoaded(cue.name) && nowMs - cue.t < VoiceWaitMs)
            return;
        fire(cue);
        ++m_next;
    }
}

void FireworkSound::fire(const SoundCue& cue)
{
    if (m_master <= 0) {
        trace(QStringLiteral("cue skipped (muted) t=%1 %2").arg(cue.t).arg(cue.name));
        return;
    }
    SoundVoice* voice = pickVoice(cue.name);
    if (!voice) {
        trace(QStringLiteral("cue no voice t=%1 %2").arg(cue.t).arg(cue.name));
        return;
    }
    const double volume = std::min(cue.gain * m_master, MaxVolume);
    voice->setVolume(volume);
    voice->play();
    trace(QStringLiteral("cue fired t=%1 %2 gain=%3 ev=%4").arg(cue.t).arg(cue.name).arg(QString::number(volume, 'f', 3)).arg(cue.event));
}

} // namespace Desktop
