// The ambience walks: a soundscape played and watched, every generated one dumped as WAV files,
// and a sound of the user's imported, played and removed again.
#include "selftest/LateWalks.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "effects/AmbiencePlayer.h"

#include <QTimer>

#include <algorithm>

namespace {

constexpr int PositionEveryMs = 1000;
constexpr int PlayForMs = 8000;
constexpr int ImportPlayForMs = 4000;

Desktop::AmbiencePlayer* player()
{
    return Desktop::AmbiencePlayer::instance();
}

bool isListed(const QString& id)
{
    const QList<Desktop::Soundscape> list = Desktop::AmbiencePlayer::soundscapes();
    return std::any_of(list.begin(), list.end(), [&id](const Desktop::Soundscape& s) { return s.id == id; });
}

void dumpGenerated()
{
    const QString folder = Core::ConfigManager::instance()->dataDir() + QStringLiteral("/ambience_dump");
    const QStringList paths = Desktop::AmbiencePlayer::renderGeneratedTo(folder);
    logInfo(LogCategory::SpikeAmbience, QStringLiteral("dumped %1 file(s) to %2").arg(paths.size()).arg(folder));
    for (const QString& path : paths)
        logInfo(LogCategory::SpikeAmbience, path);
}

QString playing()
{
    return QString::number(int(player()->isPlaying()));
}

} // namespace

void spikeAmbience(MainWindow*, const QString& value)
{
    if (value == QLatin1String("dump")) {
        dumpGenerated();
        return;
    }
    player()->play(value);
    logInfo(LogCategory::SpikeAmbience, QStringLiteral("play %1").arg(value));
    auto* timer = new QTimer;
    timer->setInterval(PositionEveryMs);
    QObject::connect(timer, &QTimer::timeout, [] {
        logInfo(LogCategory::SpikeAmbience, QStringLiteral("pos=%1ms").arg(player()->position()));
    });
    timer->start();
    QTimer::singleShot(PlayForMs, [timer] {
        player()->reset();
        timer->stop();
        timer->deleteLater();
        logInfo(LogCategory::SpikeAmbience, QStringLiteral("stopped"));
    });
}

void spikeAmbienceImport(MainWindow*, const QString& value)
{
    QString id;
    QString error;
    const bool ok = Desktop::AmbiencePlayer::importFile(value, &id, &error);
    logInfo(LogCategory::SpikeImport, QStringLiteral("import ok=%1 id=%2 err=%3").arg(int(ok)).arg(id, error));
    if (!ok)
        return;
    logInfo(LogCategory::SpikeImport, QStringLiteral("listed=%1").arg(int(isListed(id))));
    player()->play(id);
    QTimer::singleShot(ImportPlayForMs, [id] {
        logInfo(LogCategory::SpikeImport,
                QStringLiteral("playing=%1 pos=%2ms").arg(playing()).arg(player()->position()));
        player()->reset();
        const bool removed = Desktop::AmbiencePlayer::removeUserSoundscape(id);
        logInfo(LogCategory::SpikeImport,
                QStringLiteral("removed=%1 stillListed=%2 done").arg(int(removed)).arg(int(isListed(id))));
    });
}
