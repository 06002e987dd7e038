#pragma once

#include "effects/FireworkPreset.h"

#include <QObject>
#include <QStringList>
#include <QVector>

namespace Desktop {

class SoundVoice;

// One sound of a show: when, which, how loud, and the timeline entry it comes from.
struct SoundCue
{
    int t = 0;
    QString name;
    double gain = 1.0;
    int event = -1;
};

// The short sounds of the desktop, played by name from one process-wide bank of preloaded voices:
// the firework bangs, whistles and crackles, the rhythm game's notes and the bubble game's pops.
// An instance is one show's cue player: started with the preset, ticked with the show clock.
class FireworkSound : public QObject
{
    Q_OBJECT
public:
    explicit FireworkSound(QObject* parent = nullptr);
    // Stops every voice of the bank, also those another show or a game started.
    ~FireworkSound() override;

    // Builds the show's cues and reads the sound settings; returns the number of cues.
    int start(const FireworkPreset& preset);
    // Plays the cues due by now (ms of the show clock).
    void tick(int nowMs);
    double masterGain() const { return m_master; }
    const QVector<SoundCue>& cues() const { return m_cues; }

    // Loads the firework sounds once per run; true when every file was there.
    static bool ensureBank();
    // Looked up afresh on every call; empty when there is none.
    static QString soundDir();
    // Plays one sound at the gain given (the caller's volume included); false when none started.
    static bool playCue(const QString& name, double gain);
    static QString noteCueName(int index);
    static int popCueCount();
    static QString popCueName(int index);
    // Create at most maxNew voices (0 or less: no limit); *done turns true once the bank is complete
    // or there is nothing to load. True when no file of the bank is missing.
    static bool preloadNoteBank(int maxNew, bool* done = nullptr);
    static bool preloadPopBank(int maxNew, bool* done = nullptr);
    // Every voice the bank has created so far, loaded or not.
    static int voiceCount();
    static QVector<SoundCue> scheduleForPreset(const FireworkPreset& preset);
    // A loaded voice that is free, else a loaded one in round-robin turn; null when none is loaded.
    static SoundVoice* pickVoice(const QString& name);
    static void stopAll();
    static double cueGain(const QString& name);
    static bool traceEnabled();

    // Fills each name's voices up to voicesPerName, creating at most maxNew; returns how many files are missing.
    static int loadNamedBank(const QStringList& names, int voicesPerName, const QString& dir, int maxNew, bool* done);

    static constexpr double MaxVolume = 0.8;
    static constexpr int VoiceWaitMs = 400;

private:
    void fire(const SoundCue& cue);

    QVector<SoundCue> m_cues;
    int m_next = 0;
    double m_master = 1.0;
};

} // namespace Desktop
