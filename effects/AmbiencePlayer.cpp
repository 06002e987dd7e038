#include "effects/AmbiencePlayer.h"

#include "animation/SoundServer.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "effects/EffectsTexts.h"
#include "effects/GeneratedSoundscapes.h"
#include "effects/MediaWarmup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMediaPlaylist>
#include <QTimer>

#include <algorithm>

namespace Desktop {

namespace {

constexpr int kFadeStepMs = 40;
constexpr int kFadeInMs = 600;
constexpr int kFadeOutMs = 700;
constexpr int kSettingsFadeMs = 300;
constexpr qint64 kMaxPresetListBytes = 1024 * 1024;

const QString kGenKind = QStringLiteral("gen:");
const QString kFileKind = QStringLiteral("file:");
const QString kUserKind = QStringLiteral("user:");

// Where shipped presets and their sounds are looked for, in order.
QStringList resourceFolders()
{
    const QString app = QCoreApplication::applicationDirPath();
    return {app + QStringLiteral("/resources/ambience"), app + QStringLiteral("/../resources/ambience"),
            app + QStringLiteral("/../../resources/ambience"), QStringLiteral("resources/ambience")};
}

QList<Soundscape> presetsIn(const QString& folder)
{
    const Core::FileIo::JsonResult read =
        Core::FileIo::readJson(folder + QStringLiteral("/ambience.json"), kMaxPresetListBytes,
                               Core::FileIo::OnParseError::Keep, Core::FileIo::JsonShape::Object);
    QList<Soundscape> presets;
    const QJsonArray items = read.doc.object().value(QLatin1String("presets")).toArray();
    for (const QJsonValue& item : items) {
        const QJsonObject preset = item.toObject();
        const Soundscape entry{preset.value(QLatin1String("id")).toString(),
                               preset.value(QLatin1String("name")).toString(),
                               preset.value(QLatin1String("kind")).toString()};
        if (!entry.id.isEmpty() && !entry.kind.isEmpty())
            presets.append(entry);
    }
    return presets;
}

} // namespace

AmbiencePlayer* AmbiencePlayer::instance()
{
    return Core::Singleton<AmbiencePlayer>::lasting();
}

QList<Soundscape> AmbiencePlayer::soundscapes()
{
    QList<Soundscape> list;
    for (const QString& folder : resourceFolders()) {
        list = presetsIn(folder);
        if (!list.isEmpty())
            break;
    }
    if (list.isEmpty()) {
        list = {{QStringLiteral("rain"), QString::fromUtf8(Texts::SoundscapeRain), kGenKind + QStringLiteral("rain")},
                {QStringLiteral("waves"), QString::fromUtf8(Texts::SoundscapeWaves), kGenKind + QStringLiteral("waves")},
                {QStringLiteral("fire"), QString::fromUtf8(Texts::SoundscapeFire), kGenKind + QStringLiteral("fire")},
                {QStringLiteral("forest"), QString::fromUtf8(Texts::SoundscapeForest),
                 kGenKind + QStringLiteral("forest")}};
    }
    for (const UserSoundscapeEntry& entry : loadUserIndex()) {
        if (QFileInfo(userFilePath(entry.file)).isFile())
            list.append({kUserKind + entry.file, entry.name, kUserKind + entry.file});
    }
    return list;
}

bool AmbiencePlayer::isUserSoundscape(const QString& id)
{
    return id.startsWith(kUserKind);
}

int AmbiencePlayer::targetVolume()
{
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    if (!config->read(Core::Keys::audioEnabled))
        return 0;
    return Core::Keys::audibleVolume(int(config->read(Core::Keys::audioVolume) * 0.75));
}

QString AmbiencePlayer::resolveFile(const Soundscape& entry)
{
    QDir().mkpath(Core::ConfigManager::instance()->dataDir() + QStringLiteral("/ambience"));
    if (entry.kind.startsWith(kGenKind))
        return GeneratedSoundscapes::generatedFile(entry.kind.mid(kGenKind.size()));
    if (entry.kind.startsWith(kUserKind)) {
        const QString path = userFilePath(entry.kind.mid(kUserKind.size()));
        return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
    }
    if (entry.kind.startsWith(kFileKind)) {
        const QString file = entry.kind.mid(kFileKind.size());
        for (const QString& folder : resourceFolders()) {
            const QString path = folder + QLatin1Char('/') + file;
            if (QFileInfo::exists(path))
                return path;
        }
        logWarning(LogCategory::Ambience, QStringLiteral("soundscape file not found: %1").arg(file));
    }
    return {};
}

void AmbiencePlayer::prepare()
{
    warmUpMediaPlayback();
}

void AmbiencePlayer::play(const QString& id)
{
    if (id.isEmpty() || id == QLatin1String("none")) {
        stop();
        return;
    }
    const QList<Soundscape> list = soundscapes();
    const auto found = std::find_if(list.begin(), list.end(), [&id](const Soundscape& s) { return s.id == id; });
    if (found == list.end()) {
        logWarning(LogCategory::Ambience, QStringLiteral("no such soundscape '%1'").arg(id));
        return;
    }
    const QString path = resolveFile(*found);
    if (path.isEmpty())
        return;
    m_selectedId = id;
    const int target = targetVolume();
    if (target == 0) {
        logInfo(LogCategory::Ambience, QStringLiteral("start %1 suppressed (sound off)").arg(id));
        return;
    }
    if (!m_player) {
        // The user chose it: a server missing so far is looked for again.
        SoundServer::lookAgain();
        if (!SoundServer::allowsPlayers())
            return;
        m_player = new QMediaPlayer(this);
        m_playlist = new QMediaPlaylist(this);
        m_playlist->setPlaybackMode(QMediaPlaylist::CurrentItemInLoop);
        m_player->setPlaylist(m_playlist);
        connect(m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
                &AmbiencePlayer::onMediaError);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &AmbiencePlayer::onMediaStatus);
    }
    m_currentId = id;
    m_playing = true;
    m_playlist->clear();
    m_playlist->addMedia(QUrl::fromLocalFile(path));
    m_player->setVolume(0);
    m_player->play();
    fadeTo(target, kFadeInMs);
    logInfo(LogCategory::Ambience, QStringLiteral("start %1 (%2) vol=%3").arg(id, path).arg(target));
}

void AmbiencePlayer::stop()
{
    m_selectedId.clear();
    if (!m_playing)
        return;
    m_playing = false;
    m_currentId.clear();
    logInfo(LogCategory::Ambience, QStringLiteral("stop"));
    fadeTo(0, kFadeOutMs);
}

void AmbiencePlayer::reset()
{
    m_playing = false;
    m_currentId.clear();
    if (m_fadeTimer)
        m_fadeTimer->stop();
    if (m_player) {
        m_player->stop();
        m_playlist->clear();
    }
}

void AmbiencePlayer::applyAudioSettings()
{
    SoundServer::lookAgain();
    if (m_selectedId.isEmpty())
        return;
    const int target = targetVolume();
    if (target == 0) {
        if (m_playing) {
            m_playing = false;
            m_currentId.clear();
            logInfo(LogCategory::Ambience, QStringLiteral("muted"));
            fadeTo(0, kSettingsFadeMs);
        }
        return;
    }
    if (!m_playing)
        play(m_selectedId);
    else if (m_player)
        fadeTo(target, kSettingsFadeMs);
}

qint64 AmbiencePlayer::position() const
{
    return m_player ? m_player->position() : -1;
}

bool AmbiencePlayer::isPlaying() const
{
    return m_playing && m_player && m_player->state() == QMediaPlayer::PlayingState;
}

void AmbiencePlayer::setFadeTickForTests(int ms)
{
    m_fadeTickMs = ms;
    if (m_fadeTimer)
        m_fadeTimer->setInterval(ms);
}

void AmbiencePlayer::fadeTo(int target, int ms)
{
    if (!m_player)
        return;
    if (!m_fadeTimer) {
        m_fadeTimer = new QTimer(this);
        m_fadeTimer->setInterval(m_fadeTickMs);
        connect(m_fadeTimer, &QTimer::timeout, this, &AmbiencePlayer::onFadeTick);
    }
    m_fadeFrom = m_player->volume();
    m_fadeTo = target;
    m_fadeElapsed = 0;
    m_fadeDuration = std::max(ms, kFadeStepMs);
    m_fadeTimer->start();
}

void AmbiencePlayer::onFadeTick()
{
    m_fadeElapsed += kFadeStepMs;
    const double p = std::min(1.0, double(m_fadeElapsed) / m_fadeDuration);
    m_player->setVolume(int(m_fadeFrom + (m_fadeTo - m_fadeFrom) * p));
    if (p < 1.0)
        return;
    m_fadeTimer->stop();
    if (m_fadeTo <= 0) {
        m_player->stop();
        m_playlist->clear();
    }
}

void AmbiencePlayer::onMediaError(QMediaPlayer::Error error)
{
    logWarning(LogCategory::Ambience, QStringLiteral("media error %1: %2").arg(int(error)).arg(m_player->errorString()));
    if (!m_playing)
        return;
    m_playing = false;
    m_currentId.clear();
    m_selectedId.clear();
    QTimer::singleShot(0, this, [this] {
        if (m_fadeTimer)
            m_fadeTimer->stop();
        m_player->stop();
        m_playlist->clear();
    });
}

void AmbiencePlayer::onMediaStatus(QMediaPlayer::MediaStatus status)
{
    logDebug(LogCategory::Ambience,
             QStringLiteral("media status %1 dur=%2ms").arg(int(status)).arg(m_player->duration()));
}

QStringList AmbiencePlayer::renderGeneratedTo(const QString& folder)
{
    QDir().mkpath(folder);
    QStringList written;
    for (const Soundscape& entry : soundscapes()) {
        if (!entry.kind.startsWith(kGenKind))
            continue;
        const QString name = entry.kind.mid(kGenKind.size());
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".wav");
        if (GeneratedSoundscapes::generate(name, path))
            written.append(path);
    }
    return written;
}

} // namespace Desktop
