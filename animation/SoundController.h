#pragma once

#include "animation/PetNames.h"

#include <QObject>

class QMediaPlayer;

namespace Desktop {

class PetConfig;

// Plays the character's configured sound files, one at a time: a new sound replaces the one playing.
class SoundController : public QObject
{
    Q_OBJECT
public:
    SoundController(const PetConfig* config, QObject* parent);

    void playForAction(PetAction action);
    void play(PetSound sound);

    PetSound currentSound() const { return m_current; }

    // The player volume of a configured volume (1.0 is 100), rounded half away from zero.
    static int playerVolume(float volume);

signals:
    void soundStarted(Desktop::PetSound sound);
    void soundFinished(Desktop::PetSound sound);

private:
    const PetConfig* m_config;
    QMediaPlayer* m_player = nullptr;
    PetSound m_current = PetSound::None;
};

} // namespace Desktop
