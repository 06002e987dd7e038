#include "animation/SoundController.h"

#include "animation/CharacterFiles.h"
#include "animation/PetConfig.h"
#include "animation/SoundServer.h"
#include "core/LogCategories.h"

#include <QDebug>
#include <QMediaPlayer>
#include <QUrl>

namespace Desktop {

SoundController::SoundController(const PetConfig* config, QObject* parent)
    : QObject(parent)
    , m_config(config)
{
}

int SoundController::playerVolume(float volume)
{
    return qRound(double(volume) * 100.0);
}

void SoundController::playForAction(PetAction action)
{
    if (!m_config)
        return;
    const auto spec = m_config->actions().constFind(action);
    if (spec != m_config->actions().constEnd() && spec->defaultSound != PetSound::None)
        play(spec->defaultSound);
}

void SoundController::play(PetSound sound)
{
    if (sound == PetSound::None)
        return;
    if (!m_config || !m_config->hasSound(sound)) {
        qDebug() << "Sound not configured:" << petSoundName(sound);
        return;
    }
    const SoundSpec spec = m_config->sounds().value(sound);
    // As given, or relative to the program's folder, but always inside the character's folder.
    const QString path = CharacterFiles::resolve(m_config->baseDir(), {}, spec.file, LogCategory::Sound);
    if (path.isEmpty()) {
        qWarning() << "Sound file not found:" << spec.file;
        return;
    }
    // Made on the first sound: creating a media player probes the video sinks, which can take
    // seconds, and most pets never play one.
    if (!m_player) {
        if (!SoundServer::allowsPlayers())
            return;
        m_player = new QMediaPlayer(this);
    }
    m_player->setMedia(QUrl::fromLocalFile(path));
    m_player->setVolume(playerVolume(spec.volume));
    m_player->play();
    m_current = sound;
    emit soundStarted(sound);
}

} // namespace Desktop
