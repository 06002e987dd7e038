#include "effects/SoundVoice.h"

#include "core/FileIo.h"
#include "core/Singleton.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QVector>

#include <algorithm>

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

// The loader thread names itself after its object ("QSampleCache::LoadingThread", cut to the 15
// characters a thread name holds), and ends once nothing is left to load. A player's own status is
// no sign: without a sound device it stays "loading" after its sample has long been read.
bool sampleLoaderRunning()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return std::any_of(threads.begin(), threads.end(), [&tasks](const QString& thread) {
        const Core::FileIo::ReadResult name = Core::FileIo::readHead(tasks.filePath(thread + QStringLiteral("/comm")), 16);
        return name.ok() && name.data.startsWith("QSampleCache::L");
    });
}

SoundVoice::Factory& factory()
{
    static SoundVoice::Factory made;
    return made;
}

} // namespace

bool settleSoundLoads(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (sampleLoaderRunning()) {
        if (waited.elapsed() >= timeoutMs)
            return false;
        QEventLoop pause;
        QTimer::singleShot(10, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}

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
