#pragma once

#include "core/Singleton.h"

#include <QList>
#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QStringList>

class QMediaPlaylist;
class QTimer;

namespace Desktop {

// One entry of the ambience list.
struct Soundscape
{
    QString id;   // what play() and removeUserSoundscape() take
    QString name; // shown to the user
    QString kind; // "gen:<generator>", "file:<file in the resource folders>" or "user:<file in the user folder>"
};

// One imported sound of the user index (ambience/user/list.json).
struct UserSoundscapeEntry
{
    QString file;
    QString name;
};

// Loops one background soundscape at a time with fades, following the master sound switch and volume;
// imports the user's own sounds as WAV files.
class AmbiencePlayer : public QObject
{
    Q_OBJECT
public:
    static AmbiencePlayer* instance();

    // Built afresh on every call: the resource presets or the four generated defaults, then the
    // user's imported sounds whose files exist.
    static QList<Soundscape> soundscapes();

    // Readies the sound system off the GUI thread, for a page that may soon play a soundscape.
    static void prepare();
    // Starts looping `id` with a fade-in; an empty id or "none" stops instead.
    void play(const QString& id);
    // Forgets the choice and fades out.
    void stop();
    // Stops at once, keeping the choice.
    void reset();
    // Brings playback in line with the master sound switch and volume; a sound server missing so
    // far is looked for again.
    void applyAudioSettings();
    // The player's position in milliseconds, -1 before anything played.
    qint64 position() const;
    // Whether a soundscape is sounding now: chosen, not faded out, and the media player running.
    bool isPlaying() const;

    // Turns a sound file into a user soundscape; blocks while it decodes (events keep running).
    static bool importFile(const QString& source, QString* newId = nullptr, QString* error = nullptr);
    static bool removeUserSoundscape(const QString& id);
    static bool isUserSoundscape(const QString& id);

    // Writes every generated soundscape of the list into `folder` as <generator>.wav; the paths written.
    static QStringList renderGeneratedTo(const QString& folder);

    // Tests run the fades faster: each 40 ms step of a fade comes after `ms` of real time.
    void setFadeTickForTests(int ms);

private:
    friend class Core::Singleton<AmbiencePlayer>;
    AmbiencePlayer() = default;

    static int targetVolume();
    static QString userFolder();
    // The path of a file of the user folder; empty unless `file` is a plain name that stays inside it.
    static QString userFilePath(const QString& file);
    static QString resolveFile(const Soundscape& entry);
    static QList<UserSoundscapeEntry> loadUserIndex();
    static bool saveUserIndex(const QList<UserSoundscapeEntry>& entries);
    static bool decodeToPcm(const QString& source, QByteArray* pcm, QString* reason);

    void fadeTo(int target, int ms);
    void onFadeTick();
    void onMediaError(QMediaPlayer::Error error);
    void onMediaStatus(QMediaPlayer::MediaStatus status);

    QMediaPlayer* m_player = nullptr;
    QMediaPlaylist* m_playlist = nullptr;
    QTimer* m_fadeTimer = nullptr;
    QString m_selectedId;
    QString m_currentId;
    bool m_playing = false;
    int m_fadeFrom = 0;
    int m_fadeTo = 0;
    int m_fadeElapsed = 0;
    int m_fadeDuration = 1;
    int m_fadeTickMs = 40;
};

} // namespace Desktop
