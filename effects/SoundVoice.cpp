#include "effects/SoundVoice.h"

#include "core/Singleton.h"

#include <QCoreApplication>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>
#include <QVector>

namespace Desktop {

namespace {

// Qt 5.15's sample cache waits for its loader thread whenever the last player of a sound is
// deleted, and that thread can be left running with nothing to load, so the wait never ends: a
// deleted player could hang the program at exit or a test between two profiles. No player is
// therefore ever deleted. A voice that goes leaves its player here for the next voice of the same
// file, and the players still alive at exit go with the process, after the cache's own teardown
// has stopped its thread.
struct IdlePlayers
{
    QHash<QString, QVector<QSoundEffect*>> byFile;
};

QSoundEffect* takePlayer(const QString& file)
{
    QVector<QSoundEffect*>& idle = Core::Singleton<IdlePlayers>::lasting()->byFile[file];
    if (!idle.isEmpty())
        return idle.takeLast();
    auto* player = new QSoundEffect;
    player->setSource(QUrl::fromLocalFile(file));
    return player;
}

class EffectVoice final : public SoundVoice
{
public:
    EffectVoice(const QString& file, QObject* parent) : SoundVoice(parent), m_file(file), m_effect(takePlayer(file)) {}
    ~EffectVoice() override
    {
        m_effect->stop();
        Core::Singleton<IdlePlayers>::lasting()->byFile[m_file].append(m_effect);
    }
    bool isLoaded() const override { return m_effect->isLoaded(); }
    bool isPlaying() const override { return m_effect->isPlaying(); }
    void setVolume(double volume) override { m_effect->setVolume(volume); }
    void play() override { m_effect->play(); }
    void stop() override { m_effect->stop(); }

private:
    const QString m_file;
    QSoundEffect* const m_effect;
};

SoundVoice::Factory& factory()
{
    static SoundVoice::Factory made;
    return made;
}

} // namespace

SoundVoice* SoundVoice::create(const QString& file)
{
    if (factory())
        return factory()(file);
    return new EffectVoice(file, QCoreApplication::instance());
}

void SoundVoice::setFactory(Factory made)
{
    factory() = std::move(made);
}

} // namespace Desktop
