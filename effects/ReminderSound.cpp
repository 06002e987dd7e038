#include "effects/ReminderSound.h"

#include "animation/SoundServer.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "effects/EffectsTexts.h"
#include "effects/MediaWarmup.h"
#include "effects/WavWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace Desktop {

namespace {

constexpr int kCutOffMs = 10000;
constexpr int kLoadWatchdogMs = 3000;
constexpr qint64 kMaxImportBytes = 8388608;

const QString kChimeUrl = QStringLiteral("qrc:/audio/reminder_chime.wav");

// The chime lives for the whole process once armed; a failed creation is not tried again. It has no
// parent: deleted with the application object, Qt 5.15's sample cache waits for its loader thread,
// which has stopped by then, and the process hangs on its way out.
QSoundEffect* s_chime = nullptr;
bool s_chimeArmed = false;

void logLine(int level, const QString& message)
{
    Logger::instance().log(level, LogCategory::ReminderSound, message);
}

QString fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return {};
}

constexpr int kHeadBytes = 16;

// The first bytes of the containers the player decodes; a suffix alone lets a text file or a picture
// take the stored sound's place.
bool isAudioContainer(const QByteArray& head)
{
    static const QByteArray asf = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
    const auto at = [&head](int from, const char* magic) { return head.mid(from, int(qstrlen(magic))) == magic; };
    if (isRiffWave(head) || at(0, "ID3") || at(0, "OggS") || at(0, "fLaC") || at(4, "ftyp") || head.startsWith(asf))
        return true;
    return head.size() >= 2 && quint8(head.at(0)) == 0xFF && (quint8(head.at(1)) & 0xE0) == 0xE0;
}

} // namespace

ReminderSound* ReminderSound::instance()
{
    return Core::Singleton<ReminderSound>::lasting();
}

ReminderSound::ReminderSound()
    : m_cutOffTimer(new QTimer(this)), m_loadTimer(new QTimer(this))
{
    m_cutOffTimer->setSingleShot(true);
    m_cutOffTimer->setInterval(kCutOffMs);
    m_loadTimer->setSingleShot(true);
    m_loadTimer->setInterval(kLoadWatchdogMs);
    connect(m_cutOffTimer, &QTimer::timeout, this, &ReminderSound::onCutOff);
    connect(m_loadTimer, &QTimer::timeout, this, &ReminderSound::onLoadTimeout);
    // Made with the page that previews the user's sound, ahead of its first play.
    warmUpMediaPlayback();
}

void ReminderSound::setTimeoutsForTests(int cutOffMs, int loadMs)
{
    m_cutOffTimer->setInterval(cutOffMs);
    m_loadTimer->setInterval(loadMs);
}

int ReminderSound::effectiveVolume()
{
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    return config->read(Core::Keys::audioEnabled) ? Core::Keys::audibleVolume(config->read(Core::Keys::audioVolume))
                                                  : 0;
}

void ReminderSound::playReminder()
{
    const int volume = effectiveVolume();
    if (volume <= 0) {
        logLine(LogInfo, QStringLiteral("skip: audio disabled or volume 0"));
        return;
    }
    if (!Core::ConfigManager::instance()->read(Core::Keys::reminderSoundEnabled)) {
        logLine(LogInfo, QStringLiteral("skip: reminder sound switched off"));
        return;
    }
    playStored(volume, true);
}

void ReminderSound::preview(const QString& file)
{
    SoundServer::lookAgain();
    const int volume = effectiveVolume();
    if (volume <= 0) {
        logLine(LogInfo, QStringLiteral("preview skipped: audio disabled or volume 0"));
        return;
    }
    if (!SoundServer::allowsPlayers()) {
        emit previewUnheard();
        return;
    }
    if (!file.isEmpty())
        playFile(file, volume);
    else
        playStored(volume, false);
}

void ReminderSound::playStored(int volume, bool warnWhenGone)
{
    const QString name = Core::ConfigManager::instance()->read(Core::Keys::reminderSoundFile);
    if (name.isEmpty()) {
        playChime(volume);
        return;
    }
    const QString path = storedFilePath(name);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        playFile(path, volume);
        return;
    }
    if (warnWhenGone)
        logLine(LogWarning, QStringLiteral("stored file %1 is gone, using the built-in chime").arg(name));
    playChime(volume);
}

bool ReminderSound::tryCandidate(const QString& source, QString* error)
{
    const QString reason = refusal(source);
    if (error)
        *error = reason;
    if (!reason.isEmpty())
        return false;
    // A sound server started since the last look plays the file; without one no player can load
    // it, not even one made while a server was there.
    SoundServer::lookAgain();
    if (!SoundServer::allowsPlayers()) {
        logLine(LogInfo, QStringLiteral("no sound server: %1 taken unheard").arg(source));
        emit candidateUnheard(source);
        return true;
    }
    // With the sound off the file still has to load once, silently.
    playFile(source, effectiveVolume(), true);
    return true;
}

void ReminderSound::stopAll()
{
    m_cutOffTimer->stop();
    m_loadTimer->stop();
    if (m_player)
        m_player->stop();
    if (s_chime)
        s_chime->stop();
    m_loaded = false;
    m_candidate.clear();
}

void ReminderSound::playChime(int volume)
{
    stopAll();
    m_currentFile.clear();
    if (!s_chimeArmed)
        armChime();
    if (!s_chime)
        return;
    if (!s_chime->isLoaded())
        logLine(LogWarning, QStringLiteral("chime not decoded yet, playing anyway"));
    s_chime->setVolume(std::clamp(volume, 0, 100) / 100.0);
    s_chime->play();
    logLine(LogInfo, QStringLiteral("play chime volume=%1 isPlaying=%2").arg(volume).arg(s_chime->isPlaying() ? 1 : 0));
    m_cutOffTimer->start();
}

void ReminderSound::playFile(const QString& path, int volume, bool candidate)
{
    stopAll();
    if (!m_player && !SoundServer::allowsPlayers())
        return;
    m_currentFile = path;
    if (candidate)
        m_candidate = path;
    m_loaded = false;
    logLine(LogInfo, QStringLiteral("play file=%1 volume=%2").arg(path).arg(volume));
    // Made with the first user file, once the warm-up the constructor started has readied GStreamer.
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        connect(m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
                &ReminderSound::onMediaError);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &ReminderSound::onMediaStatus);
    }
    m_player->setMedia(QUrl::fromLocalFile(path));
    m_player->setVolume(volume);
    m_player->play();
    m_cutOffTimer->start();
    m_loadTimer->start();
}

void ReminderSound::onMediaStatus(QMediaPlayer::MediaStatus status)
{
    logLine(LogInfo, QStringLiteral("mediaStatus -> %1 file=%2").arg(int(status)).arg(m_currentFile));
    switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        m_loaded = true;
        m_loadTimer->stop();
        break;
    case QMediaPlayer::EndOfMedia:
        m_loaded = true;
        m_loadTimer->stop();
        m_cutOffTimer->stop();
        m_currentFile.clear();
        break;
    case QMediaPlayer::InvalidMedia:
        fallBackToChime(QStringLiteral("invalid media"), effectiveVolume());
        break;
    default:
        break;
    }
    if (m_loaded && !m_candidate.isEmpty())
        emit candidateLoaded(std::exchange(m_candidate, QString()));
}

void ReminderSound::onMediaError(QMediaPlayer::Error error)
{
    fallBackToChime(QStringLiteral("media error %1 (status %2)").arg(int(error)).arg(int(m_player->mediaStatus())),
                    effectiveVolume());
}

void ReminderSound::onLoadTimeout()
{
    if (m_loaded)
        return;
    fallBackToChime(
        QStringLiteral("no LoadedMedia within %1ms (status %2)").arg(kLoadWatchdogMs).arg(int(m_player->mediaStatus())),
        effectiveVolume());
}

void ReminderSound::fallBackToChime(const QString& message, int volume)
{
    // Only the first failure of a user file's playback counts; the chime clears the current file.
    if (m_currentFile.isEmpty())
        return;
    logLine(LogError, QStringLiteral("playback failed: %1 -- falling back to the built-in chime").arg(message));
    // The failed media may still report after the next file is set on the same player, and that
    // report would fail the next file: the next file gets a player of its own.
    dropPlayer();
    // This playback ends before anyone hears of it: a box opened on the signal runs the event loop, and
    // the same file's later reports must find nothing left to fail.
    if (!m_candidate.isEmpty()) {
        stopAll();
        m_currentFile.clear();
        emit candidateFailed(message);
        return;
    }
    playChime(volume);
    emit playbackError(message);
}

void ReminderSound::dropPlayer()
{
    if (!m_player)
        return;
    m_player->disconnect(this);
    m_player->stop();
    m_player->deleteLater();
    m_player = nullptr;
}

void ReminderSound::onCutOff()
{
    logLine(LogInfo, QStringLiteral("cut off at %1ms file=%2").arg(kCutOffMs).arg(m_currentFile));
    stopAll();
}

void ReminderSound::armChime()
{
    // Not marked armed without a server: the chime is made at the first reminder after one is found.
    if (s_chimeArmed || !SoundServer::allowsPlayers())
        return;
    s_chimeArmed = true;
    s_chime = new QSoundEffect;
    QObject::connect(s_chime, &QSoundEffect::statusChanged, s_chime, [] {
        logLine(LogInfo, QStringLiteral("chime status -> %1 isLoaded=%2")
                             .arg(int(s_chime->status()))
                             .arg(s_chime->isLoaded() ? 1 : 0));
    });
    s_chime->setSource(QUrl(kChimeUrl));
    logLine(LogInfo, QStringLiteral("chime armed from %1").arg(kChimeUrl));
}

bool ReminderSound::isChimeLoaded()
{
    return s_chime && s_chime->isLoaded();
}

QString ReminderSound::storageBasePath()
{
    const QString path = Core::ConfigManager::instance()->dataDir() + QStringLiteral("/reminder_sound");
    QDir().mkpath(path);
    return path;
}

QString ReminderSound::storedFilePath(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return {};
    return storageBasePath() + QLatin1Char('/') + name;
}

QStringList ReminderSound::listStoredSounds()
{
    return QDir(storageBasePath()).entryList({QStringLiteral("reminder_sound.*")}, QDir::Files, QDir::Unsorted);
}

QString ReminderSound::refusal(const QString& source)
{
    const QFileInfo info(source);
    if (!info.isFile() || !info.isReadable())
        return QString::fromUtf8(Texts::ReminderImportUnreadable);
    if (info.size() > kMaxImportBytes)
        return QString::fromUtf8(Texts::ReminderImportTooLarge).arg(info.size()).arg(kMaxImportBytes);
    const QString ext = info.suffix().toLower();
    if (ext.isEmpty())
        return QString::fromUtf8(Texts::ReminderImportNoExtension);
    if (storedFilePath(QStringLiteral("reminder_sound.") + ext).isEmpty())
        return QString::fromUtf8(Texts::ReminderImportBadName);
    const Core::FileIo::ReadResult head = Core::FileIo::readHead(source, kHeadBytes, kMaxImportBytes);
    if (!head.ok())
        return QString::fromUtf8(Texts::ReminderImportUnreadable);
    if (!isAudioContainer(head.data))
        return QString::fromUtf8(Texts::ReminderImportNotAudio);
    return {};
}

QString ReminderSound::importFile(const QString& source, QString* error)
{
    if (error)
        error->clear();
    if (const QString reason = refusal(source); !reason.isEmpty())
        return fail(error, reason);
    const QFileInfo info(source);
    const QString name = QStringLiteral("reminder_sound.") + info.suffix().toLower();
    const QString dest = storedFilePath(name);
    const QString base = storageBasePath();
    if (QFileInfo(dest).absoluteFilePath() == info.absoluteFilePath())
        return name;

    const QString tmp = base + QStringLiteral("/reminder_import.tmp");
    QFile::remove(tmp);
    if (!QFile::copy(source, tmp)) {
        QFile::remove(tmp);
        return fail(error, QString::fromUtf8(Texts::ReminderImportCopyFailed));
    }
    QList<QPair<QString, QString>> backups;
    const QStringList existing = listStoredSounds();
    for (int i = 0; i < existing.size(); ++i) {
        const QString bak = QStringLiteral("reminder_import.bak") + QString::number(i);
        QFile::remove(base + QLatin1Char('/') + bak);
        if (QFile::rename(base + QLatin1Char('/') + existing.at(i), base + QLatin1Char('/') + bak))
            backups.append({bak, existing.at(i)});
    }
    if (!QFile::rename(tmp, dest)) {
        QFile::remove(tmp);
        for (const auto& [bak, original] : backups)
            QFile::rename(base + QLatin1Char('/') + bak, base + QLatin1Char('/') + original);
        return fail(error, QString::fromUtf8(Texts::ReminderImportMoveFailed));
    }
    for (const auto& backup : backups)
        QFile::remove(base + QLatin1Char('/') + backup.first);
    logLine(LogInfo, QStringLiteral("imported %1 (%2 bytes) -> %3").arg(source).arg(info.size()).arg(name));
    return name;
}

} // namespace Desktop
