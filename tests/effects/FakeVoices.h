#pragma once

#include "effects/SoundVoice.h"

#include <QFileInfo>
#include <QList>
#include <QVector>

namespace Test {

struct PlayedSound
{
    QString name;
    double volume = 0.0;
};

// A voice that loads at once (or never) and only records what it is asked to play.
class FakeVoice final : public Desktop::SoundVoice
{
public:
    FakeVoice(const QString& file, bool loaded, QVector<PlayedSound>* played)
        : m_name(QFileInfo(file).completeBaseName()), m_loaded(loaded), m_played(played)
    {
    }
    bool isLoaded() const override { return m_loaded; }
    bool isPlaying() const override { return m_playing; }
    void setVolume(double volume) override { m_volume = volume; }
    void play() override
    {
        m_playing = true;
        m_played->append({m_name, m_volume});
    }
    void stop() override { m_playing = false; }

    QString name() const { return m_name; }
    void setLoaded(bool loaded) { m_loaded = loaded; }
    void finishPlaying() { m_playing = false; }

private:
    QString m_name;
    bool m_loaded;
    bool m_playing = false;
    double m_volume = 1.0;
    QVector<PlayedSound>* m_played;
};

// Makes every new voice a fake one while it lives; the sound bank still owns (and deletes) them.
class FakeVoices
{
public:
    explicit FakeVoices(bool loaded = true)
    {
        Desktop::SoundVoice::setFactory([this, loaded](const QString& file) {
            auto* voice = new FakeVoice(file, loaded, &played);
            voices.append(voice);
            return voice;
        });
    }
    ~FakeVoices() { Desktop::SoundVoice::setFactory({}); }
    FakeVoices(const FakeVoices&) = delete;
    FakeVoices& operator=(const FakeVoices&) = delete;

    QList<FakeVoice*> named(const QString& name) const
    {
        QList<FakeVoice*> found;
        for (FakeVoice* voice : voices) {
            if (voice->name() == name)
                found.append(voice);
        }
        return found;
    }

    QVector<PlayedSound> played;
    QList<FakeVoice*> voices;
};

} // namespace Test
