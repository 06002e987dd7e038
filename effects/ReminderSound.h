#pragma once

#include "core/Singleton.h"

#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class ReminderSoundTest;

namespace Desktop {

// The sound that goes with a reminder: the user's imported sound file, else the built-in chime. A file
// that does not load falls back to the chime; every playback ends after ten seconds at the latest.
class ReminderSound : public QObject
{
    Q_OBJECT
public:
    static ReminderSound* instance();

    // Plays the reminder sound, unless the sound or the reminder sound is switched off.
    void playReminder();
    // Plays `file` (as given), or the stored sound when empty; plays even with the reminder sound off.
    // Without a sound server to play to, previewUnheard says so at once.
    void preview(const QString& file);

    // Plays a file the user chose from where it lies; once it has loaded, candidateLoaded lets the caller
    // import it, so a file that cannot play never replaces the stored sound. Without a sound server
    // to play to, candidateUnheard tells at once that the file was taken on its checks alone. False,
    // with the reason in *error, for a file that importFile would refuse.
    bool tryCandidate(const QString& source, QString* error = nullptr);

    // Copies a sound file into the storage folder; its new file name, or empty with the reason in *error.
    static QString importFile(const QString& source, QString* error = nullptr);
    // Creates and loads the chime once per process, once a sound server is there.
    static void armChime();
    static bool isChimeLoaded();
    // The storage folder of the imported sound, created when missing.
    static QString storageBasePath();
    // The full path of a stored file name; empty for a name with a folder part or "..".
    static QString storedFilePath(const QString& name);

    // Tests shorten the cut-off and the load watchdog; the log lines keep naming the usual times.
    void setTimeoutsForTests(int cutOffMs, int loadMs);

signals:
    void playbackError(const QString& message);
    void candidateLoaded(const QString& source);
    void candidateFailed(const QString& message);
    void candidateUnheard(const QString& source);
    void previewUnheard();

private:
    friend class Core::Singleton<ReminderSound>;
    friend class ::ReminderSoundTest;
    ReminderSound();

    // Why importFile would refuse the source, empty when it would take it.
    static QString refusal(const QString& source);
    static int effectiveVolume();
    static QStringList listStoredSounds();
    void playStored(int volume, bool warnWhenGone);
    void stopAll();
    void playChime(int volume);
    void playFile(const QString& path, int volume, bool candidate = false);
    void fallBackToChime(const QString& message, int volume);
    void dropPlayer();
    void onMediaError(QMediaPlayer::Error error);
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    void onLoadTimeout();
    void onCutOff();

    QMediaPlayer* m_player = nullptr;
    QTimer* m_cutOffTimer = nullptr;
    QTimer* m_loadTimer = nullptr;
    bool m_loaded = false;
    QString m_currentFile;
    QString m_candidate;
};

} // namespace Desktop
