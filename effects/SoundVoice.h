#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace Desktop {

// One preloaded sound that can be played again and again. In the program a QSoundEffect; tests
// put a voice of their own in through the factory.
class SoundVoice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isLoaded() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;

    // Makes a voice for a WAV file, parented to the application object; its callers ask
    // SoundServer first.
    using Factory = std::function<SoundVoice*(const QString& file)>;
    static SoundVoice* create(const QString& file);
    // Replaces how voices are made; an empty factory restores QSoundEffect.
    static void setFactory(Factory factory);
};

// Handles events until Qt's sample loader thread has ended, for at most timeoutMs; false when it
// has not. Called before the application object goes: that thread posts the end of each load to
// the application, and one still loading as the process ends posts to an application that is gone.
bool settleSoundLoads(int timeoutMs);

} // namespace Desktop
