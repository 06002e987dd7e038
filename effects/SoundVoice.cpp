#include "effects/SoundVoice.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

namespace Desktop {

namespace {

class EffectVoice final : public SoundVoice
{
public:
    EffectVoice(const QString& file, QObject* parent) : SoundVoice(parent), m_effect(this)
    {
        m_effect.setSource(QUrl::fromLocalFile(file));
    }
    bool isLoaded() const override { return m_effect.isLoaded(); }
    bool isPlaying() const override { return m_effect.isPlaying(); }
    void setVolume(double volume) override { m_effect.setVolume(volume); }
    void play() override { m_effect.play(); }
    void stop() override { m_effect.stop(); }

private:
    QSoundEffect m_effect;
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
