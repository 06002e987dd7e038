// The user's own soundscapes: importing a sound file as a WAV, the user index, removing one.
#include "effects/AmbiencePlayer.h"

#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "core/Texts.h"
#include "effects/EffectsTexts.h"
#include "effects/WavWriter.h"

#include <QAudioDecoder>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

using Texts::text;

namespace Desktop {

namespace {

constexpr qint64 kMaxDecodedBytes = 79380000; // 30 minutes of 22,050 Hz mono 16-bit
// A WAV is copied as it is; the largest one taken holds 30 minutes of 44,100 Hz stereo 16-bit.
constexpr qint64 kMaxCopiedWavBytes = kMaxDecodedBytes * 4 + kWavHeaderBytes;
constexpr int kDecodeTimeoutMs = 300000;
constexpr qint64 kMaxIndexBytes = 4 * 1024 * 1024;

const char* const kAcceptedExtensions[] = {"wav", "mp3", "m4a", "aac", "flac", "ogg",
                                           "wma", "mp4", "m4v", "mov", "3gp"};

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// Refuses a second import while one runs its event loop.
class ImportGuard
{
public:
    ImportGuard() : m_taken(!s_running) { s_running = true; }
    ~ImportGuard()
    {
        if (m_taken)
            s_running = false;
    }
    ImportGuard(const ImportGuard&) = delete;
    ImportGuard& operator=(const ImportGuard&) = delete;
    bool taken() const { return m_taken; }

private:
    static inline bool s_running = false;
    bool m_taken;
};

} // namespace

QString AmbiencePlayer::userFolder()
{
    return Core::ConfigManager::instance()->dataDir() + QStringLiteral("/ambience/user");
}

QString AmbiencePlayer::userFilePath(const QString& file)
{
    // The index is a file anyone can edit: a name with a folder part or one that climbs out is no user sound.
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')))
        return {};
    return Core::OutsideInput::confinedPath(userFolder(), file);
}

QList<UserSoundscapeEntry> AmbiencePlayer::loadUserIndex()
{
    const Core::FileIo::JsonResult read = Core::FileIo::readJson(
        userFolder() + QStringLiteral("/list.json"), kMaxIndexBytes, Core::FileIo::OnParseError::SetAside,
        Core::FileIo::JsonShape::Object);
    QList<UserSoundscapeEntry> entries;
    const QJsonArray items = read.doc.object().value(QLatin1String("items")).toArray();
    for (const QJsonValue& item : items) {
        const QJsonObject object = item.toObject();
        UserSoundscapeEntry entry{object.value(QLatin1String("file")).toString(),
                                  object.value(QLatin1String("name")).toString()};
        if (userFilePath(entry.file).isEmpty())
            continue;
        if (entry.name.isEmpty())
            entry.name = entry.file;
        entries.append(entry);
    }
    return entries;
}

bool AmbiencePlayer::saveUserIndex(const QList<UserSoundscapeEntry>& entries)
{
    if (!QDir().mkpath(userFolder()))
        return false;
    QJsonArray items;
    for (const UserSoundscapeEntry& entry : entries)
        items.append(QJsonObject{{QStringLiteral("file"), entry.file}, {QStringLiteral("name"), entry.name}});
    return Core::FileIo::writeJson(userFolder() + QStringLiteral("/list.json"),
                                   QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}), kMaxIndexBytes);
}

bool AmbiencePlayer::decodeToPcm(const QString& source, QByteArray* pcm, QString* reason)
{
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(kWavSampleRate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);

    QAudioDecoder decoder;
    decoder.setAudioFormat(format);
    decoder.setSourceFilename(source);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    bool complete = false;
    bool tooLong = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer buffer = decoder.read();
        pcm->append(buffer.constData<char>(), buffer.byteCount());
        if (pcm->size() > kMaxDecodedBytes) {
            tooLong = true;
            decoder.stop();
            loop.quit();
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, [&] {
        complete = true;
        loop.quit();
    });
    QObject::connect(&decoder, QOverload<QAudioDecoder::Error>::of(&QAudioDecoder::error), &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(kDecodeTimeoutMs);
    decoder.start();
    if (decoder.error() == QAudioDecoder::NoError)
        loop.exec();

    if (tooLong) {
        *reason = text(Texts::AmbienceImportTooLong);
        return false;
    }
    if (decoder.error() != QAudioDecoder::NoError) {
        *reason = decoder.errorString();
        return false;
    }
    if (!complete) {
        reason->clear();
        return false;
    }
    if (pcm->isEmpty()) {
        *reason = QStringLiteral("empty");
        return false;
    }
    const QAudioFormat got = decoder.audioFormat();
    if (got.sampleRate() != kWavSampleRate || got.channelCount() != 1 || got.sampleSize() != 16) {
        *reason = QStringLiteral("format %1Hz/%2ch/%3bit").arg(got.sampleRate()).arg(got.channelCount()).arg(got.sampleSize());
        return false;
    }
    return true;
}

bool AmbiencePlayer::importFile(const QString& source, QString* newId, QString* error)
{
    const ImportGuard guard;
    if (!guard.taken())
        return fail(error, text(Texts::AmbienceImportBusy));
    const QFileInfo info(source);
    if (!info.exists() || !info.isFile())
        return fail(error, text(Texts::AmbienceImportNotFound));
    const QString ext = info.suffix().toLower();
    const bool accepted = std::any_of(std::begin(kAcceptedExtensions), std::end(kAcceptedExtensions),
                                      [&ext](const char* e) { return ext == QLatin1String(e); });
    if (!accepted)
        return fail(error, text(Texts::AmbienceImportUnsupported).arg(ext));
    const QString folder = userFolder();
    if (!QDir().mkpath(folder))
        return fail(error, text(Texts::AmbienceImportNoFolder));

    QString base = info.completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("audio");
    QString name = base;
    QString file = base + QStringLiteral(".wav");
    for (int n = 2; QFileInfo::exists(folder + QLatin1Char('/') + file); ++n) {
        name = base + QStringLiteral(" (%1)").arg(n);
        file = name + QStringLiteral(".wav");
    }
    const QString dest = folder + QLatin1Char('/') + file;

    if (ext == QLatin1String("wav")) {
        const Core::FileIo::ReadResult read = Core::FileIo::readFile(source, kMaxCopiedWavBytes);
        if (read.error == Core::FileIo::ReadError::TooLarge)
            return fail(error, text(Texts::AmbienceImportTooLong));
        // Copied unchanged, so it must be a wave file the player can open; anything else would be
        // listed and then fail at every play.
        if (read.ok() && !isRiffWave(read.data))
            return fail(error, text(Texts::AmbienceImportNotWave));
        if (!read.ok() || !Core::FileIo::writeFileAtomic(dest, read.data, kMaxWavBytes))
            return fail(error, text(Texts::AmbienceImportWrite));
    } else {
        QByteArray pcm;
        QString reason;
        if (!decodeToPcm(source, &pcm, &reason)) {
            logWarning(LogCategory::Ambience, QStringLiteral("decode failed %1: %2").arg(source, reason));
            return fail(error, reason == text(Texts::AmbienceImportTooLong) ? reason : text(Texts::AmbienceImportDecode));
        }
        if (!writeWavPcm(dest, pcm))
            return fail(error, text(Texts::AmbienceImportWrite));
    }

    QList<UserSoundscapeEntry> entries = loadUserIndex();
    entries.append({file, name});
    saveUserIndex(entries);
    if (newId)
        *newId = QStringLiteral("user:") + file;
    logInfo(LogCategory::Ambience, QStringLiteral("imported %1 -> %2").arg(source, dest));
    return true;
}

bool AmbiencePlayer::removeUserSoundscape(const QString& id)
{
    if (!isUserSoundscape(id))
        return false;
    const QString file = id.mid(QStringLiteral("user:").size());
    QList<UserSoundscapeEntry> entries = loadUserIndex();
    bool matched = false;
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).file == file) {
            entries.removeAt(i);
            matched = true;
        }
    }
    if (!matched)
        return false;
    saveUserIndex(entries);
    const QString path = userFilePath(file);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(path);
    AmbiencePlayer* player = instance();
    if (player->m_selectedId == id)
        player->stop();
    logInfo(LogCategory::Ambience, QStringLiteral("removed %1").arg(id));
    return true;
}

} // namespace Desktop
