#include "selftest/AudioProbes.h"

#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "selftest/EarlyWalks.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <memory>

namespace {

constexpr int PlayPollMs = 20;
constexpr int PlayCheckAfterMs = 300;
constexpr int PlayQuitAfterMs = 2200;
constexpr int PlayQuitMs = 6000;
constexpr int DevicePollMs = 250;
constexpr int DeviceQuitMs = 3500;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void quitSoon()
{
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

} // namespace

QString spikeResolveSoundFile(const QString& nameOrPath)
{
    QString name = nameOrPath;
    if (!name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        name += QLatin1String(".wav");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return name;
    const QString exe = QCoreApplication::applicationDirPath();
    const QStringList candidates{exe + QStringLiteral("/resources/sounds/") + name,
                                 exe + QStringLiteral("/../resources/sounds/") + name,
                                 QDir::current().absoluteFilePath(QStringLiteral("resources/sounds/") + name)};
    for (const QString& candidate : candidates) {
        if (QFile::exists(candidate))
            return candidate;
    }
    return candidates.first();
}

QByteArray spikeReadWavData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    const int tag = all.indexOf("data");
    if (tag < 0 || all.size() - (tag + 4) < 4)
        return {};
    const quint32 stated = qFromLittleEndian<quint32>(all.constData() + tag + 4);
    const qint64 start = tag + 8;
    return all.mid(int(start), int(qMin<qint64>(stated, all.size() - start)));
}

double spikePcmSeconds(qint64 bytes, const QAudioFormat& format)
{
    const int frameBits = format.channelCount() * format.sampleSize();
    if (frameBits <= 0 || format.sampleRate() <= 0)
        return 0.0;
    return double(bytes) / (frameBits / 8.0) / format.sampleRate();
}

void spikeSoundPlay()
{
    const QString want = Env::text(Env::SoundPlay);
    const QString file = spikeResolveSoundFile(want);
    logInfo(LogCategory::SpikeSnd,
            QStringLiteral("want=%1 -> file=%2 exists=%3").arg(want, file, flag(QFile::exists(file))));
    QCoreApplication* app = QCoreApplication::instance();
    auto* effect = new QSoundEffect(app);
    effect->setVolume(1.0);
    QObject::connect(effect, &QSoundEffect::statusChanged, app, [effect] {
        logInfo(LogCategory::SpikeSnd,
                QStringLiteral("status -> %1 (isLoaded=%2)").arg(int(effect->status())).arg(flag(effect->isLoaded())));
    });
    effect->setSource(QUrl::fromLocalFile(file));
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto* poll = new QTimer(app);
    QObject::connect(poll, &QTimer::timeout, app, [poll, effect, clock, app] {
        if (effect->status() == QSoundEffect::Error) {
            logInfo(LogCategory::SpikeSnd,
                    QStringLiteral("ERROR at %1ms -- 环境不支持，退到自混合 + QAudioOutput").arg(clock->elapsed()));
            poll->stop();
            quitSoon();
            return;
        }
        if (!effect->isLoaded())
            return;
        poll->stop();
        effect->play();
        logInfo(LogCategory::SpikeSnd, QStringLiteral("play() at %1ms  isPlaying=%2  volume=%3")
                                           .arg(clock->elapsed())
                                           .arg(flag(effect->isPlaying()))
                                           .arg(effect->volume()));
        QTimer::singleShot(PlayCheckAfterMs, app, [effect, clock] {
            logInfo(LogCategory::SpikeSnd, QStringLiteral("at %1ms isPlaying=%2  ★你听见了吗★")
                                               .arg(clock->elapsed())
                                               .arg(flag(effect->isPlaying())));
        });
        QTimer::singleShot(PlayQuitAfterMs, app, &QCoreApplication::quit);
    });
    poll->start(PlayPollMs);
    QTimer::singleShot(PlayQuitMs, app, &QCoreApplication::quit);
}

void spikeSoundDevice()
{
    logInfo(LogCategory::SpikeDev, QStringLiteral("Qt=") + QLatin1String(qVersion()));
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    logInfo(LogCategory::SpikeDev,
            QStringLiteral("defaultOutputDevice='%1' null=%2").arg(device.deviceName(), flag(device.isNull())));
    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput);
    logInfo(LogCategory::SpikeDev, QStringLiteral("availableDevices(AudioOutput)=%1").arg(devices.size()));
    for (int i = 0; i < devices.size(); ++i)
        logInfo(LogCategory::SpikeDev, QStringLiteral("  [%1] '%2' null=%3")
                                           .arg(i)
                                           .arg(devices.at(i).deviceName(), flag(devices.at(i).isNull())));

    QAudioFormat wanted;
    wanted.setSampleRate(44100);
    wanted.setChannelCount(1);
    wanted.setSampleSize(16);
    wanted.setCodec(QStringLiteral("audio/pcm"));
    wanted.setByteOrder(QAudioFormat::LittleEndian);
    wanted.setSampleType(QAudioFormat::SignedInt);
    const bool exact = device.isFormatSupported(wanted);
    const QAudioFormat format = exact ? wanted : device.nearestFormat(wanted);
    logInfo(LogCategory::SpikeDev, QStringLiteral("format 44100/mono/16 exact=%1 -> using %2Hz ch=%3 %4bit")
                                       .arg(flag(exact))
                                       .arg(format.sampleRate())
                                       .arg(format.channelCount())
                                       .arg(format.sampleSize()));

    const QString file = spikeResolveSoundFile(QStringLiteral("boom"));
    const QByteArray pcm = spikeReadWavData(file);
    logInfo(LogCategory::SpikeDev, QStringLiteral("boom pcm %1 bytes (%2s)")
                                       .arg(pcm.size())
                                       .arg(spikePcmSeconds(pcm.size(), format), 0, 'f', 2));
    if (pcm.isEmpty()) {
        logInfo(LogCategory::SpikeDev, QStringLiteral("no pcm in '%1' -- 退到自混合这条路也走不通").arg(file));
        quitSoon();
        return;
    }

    QCoreApplication* app = QCoreApplication::instance();
    auto* buffer = new QBuffer(app);
    buffer->setData(pcm);
    buffer->open(QIODevice::ReadOnly);
    auto* output = new QAudioOutput(device, format, app);
    output->setVolume(1.0);
    QObject::connect(output, &QAudioOutput::stateChanged, app, [output](QAudio::State state) {
        logInfo(LogCategory::SpikeDev,
                QStringLiteral("QAudioOutput state=%1 err=%2").arg(int(state)).arg(int(output->error())));
    });
    logInfo(LogCategory::SpikeDev,
            QStringLiteral("bufferSize=%1 periodSize=%2").arg(output->bufferSize()).arg(output->periodSize()));
    output->start(buffer);
    logInfo(LogCategory::SpikeDev,
            QStringLiteral("start() -> state=%1 err=%2").arg(int(output->state())).arg(int(output->error())));

    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto* poll = new QTimer(app);
    QObject::connect(poll, &QTimer::timeout, app, [output, buffer, clock] {
        logInfo(LogCategory::SpikeDev,
                QStringLiteral("t=%1ms state=%2 err=%3 processedUSecs=%4 readPos=%5/%6 ★你听见了吗★")
                    .arg(clock->elapsed())
                    .arg(int(output->state()))
                    .arg(int(output->error()))
                    .arg(output->processedUSecs())
                    .arg(buffer->pos())
                    .arg(buffer->size()));
    });
    poll->start(DevicePollMs);
    QTimer::singleShot(DeviceQuitMs, app, &QCoreApplication::quit);
}
