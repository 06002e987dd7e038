#include "animation/SoundServer.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "platform/Platform.h"

#include <QLibrary>

namespace Desktop::SoundServer {

namespace {

// libpulse's C entry points, resolved at run time: Qt Multimedia's sound back end loads the library
// anyway, and the program links only Qt.
using MainloopNew = void* (*)();
using MainloopApi = void* (*)(void*);
using MainloopFree = void (*)(void*);
using ContextNew = void* (*)(void*, const char*);
using ContextConnect = int (*)(void*, const char*, int, const void*);
using ContextUnref = void (*)(void*);

// Starts the connection each of Qt's players would start, with the same flags, and drops it: a
// missing server fails at once, without the retries a player would leave behind.
bool pulseServerReachable()
{
    QLibrary pulse(QStringLiteral("pulse"), 0);
    const auto newLoop = reinterpret_cast<MainloopNew>(pulse.resolve("pa_mainloop_new"));
    const auto loopApi = reinterpret_cast<MainloopApi>(pulse.resolve("pa_mainloop_get_api"));
    const auto freeLoop = reinterpret_cast<MainloopFree>(pulse.resolve("pa_mainloop_free"));
    const auto newContext = reinterpret_cast<ContextNew>(pulse.resolve("pa_context_new"));
    const auto connect = reinterpret_cast<ContextConnect>(pulse.resolve("pa_context_connect"));
    const auto unref = reinterpret_cast<ContextUnref>(pulse.resolve("pa_context_unref"));
    // Without libpulse the players use another back end, about which nothing is known here.
    if (!newLoop || !loopApi || !freeLoop || !newContext || !connect || !unref)
        return true;
    void* loop = newLoop();
    if (!loop)
        return true;
    void* context = newContext(loopApi(loop), "mossbell");
    const bool started = !context || connect(context, nullptr, 0, nullptr) >= 0;
    if (context)
        unref(context);
    freeLoop(loop);
    return started;
}

// What a change of which brings the sound back.
struct SoundSettings
{
    bool enabled = true;
    int volume = 0;
    bool reminderSound = false;
    QString reminderFile;

    bool operator==(const SoundSettings& other) const
    {
        return enabled == other.enabled && volume == other.volume && reminderSound == other.reminderSound
               && reminderFile == other.reminderFile;
    }
};

SoundSettings currentSettings()
{
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    return {config->read(Core::Keys::audioEnabled), config->read(Core::Keys::audioVolume),
            config->read(Core::Keys::reminderSoundEnabled), config->read(Core::Keys::reminderSoundFile)};
}

enum class Found { NotLooked, Yes, No };

Found s_found = Found::NotLooked;
bool s_lookAgain = false;
SoundSettings s_settingsAtLook;
Probe s_probe;

bool look()
{
    const bool wasMissing = s_found == Found::No;
    const bool reachable =
        s_probe ? s_probe() : Platform::backend() == Platform::Backend::Sim || pulseServerReachable();
    s_found = reachable ? Found::Yes : Found::No;
    s_lookAgain = false;
    if (!reachable) {
        s_settingsAtLook = currentSettings();
        logWarning(LogCategory::Sound,
                   QStringLiteral("no sound server: no sound is played until a sound setting changes or one is asked for"));
    } else if (wasMissing) {
        logInfo(LogCategory::Sound, QStringLiteral("sound server found again"));
    }
    return reachable;
}

} // namespace

bool allowsPlayers()
{
    switch (s_found) {
    case Found::Yes:
        return true;
    case Found::No:
        return (s_lookAgain || !(currentSettings() == s_settingsAtLook)) && look();
    case Found::NotLooked:
        break;
    }
    return look();
}

void lookAgain()
{
    if (s_found == Found::No)
        s_lookAgain = true;
}

void setProbe(Probe probe)
{
    s_probe = std::move(probe);
    s_found = Found::NotLooked;
    s_lookAgain = false;
}

} // namespace Desktop::SoundServer
