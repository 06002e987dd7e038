#include "command/SystemApi.h"

#include "command/BrightnessOverlay.h"
#include "platform/SystemActions.h"

namespace MCP {

namespace Actions = Platform::SystemActions;

namespace {
constexpr int VolumeStep = 10;

// The last level given to the overlay, -1 before the first; the overlay itself reports 100 once it hides.
int lastBrightness = -1;
} // namespace

QString SystemApi::answer(bool ok)
{
    return ok ? QStringLiteral("OK") : QString();
}

SystemApi* SystemApi::instance()
{
    return Core::Singleton<SystemApi>::lasting();
}

QString SystemApi::lockScreen()
{
    return answer(Actions::lockScreen());
}

QString SystemApi::switchUser()
{
    Actions::switchUser();
    return answer(true);
}

QString SystemApi::hibernate()
{
    Actions::hibernate();
    return answer(true);
}

QString SystemApi::sleep()
{
    Actions::suspend();
    return answer(true);
}

QString SystemApi::shutdown()
{
    return answer(Actions::powerOff());
}

QString SystemApi::restart()
{
    return answer(Actions::reboot());
}

QString SystemApi::setVolume(int level)
{
    return answer(Actions::setVolume(qBound(0, level, 100)));
}

QString SystemApi::volumeUp()
{
    return answer(Actions::stepVolume(VolumeStep));
}

QString SystemApi::volumeDown()
{
    return answer(Actions::stepVolume(-VolumeStep));
}

QString SystemApi::toggleMute()
{
    return answer(Actions::toggleMute());
}

int SystemApi::getBrightness()
{
    const int level = BrightnessOverlay::instance()->level();
    if (level <= 99) {
        lastBrightness = level;
        return level;
    }
    return lastBrightness < 0 ? 100 : lastBrightness;
}

QString SystemApi::setBrightness(int level)
{
    const int clamped = qBound(0, level, 100);
    if (!BrightnessOverlay::instance()->setLevel(clamped))
        return answer(false);
    lastBrightness = clamped;
    return answer(true);
}

QString SystemApi::setResolution(int width, int height)
{
    return answer(Actions::setResolution(width, height));
}

} // namespace MCP
