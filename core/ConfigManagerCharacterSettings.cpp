// Which character stands on the desktop and how it behaves: the keys with a signal or a range.
#include "core/ConfigManager.h"

namespace Core {

namespace {
int clampedMode(int mode)
{
    return qBound(0, mode, 2);
}
} // namespace

void ConfigManager::setPetName(const QString& name)
{
    write(Keys::petName, name);
    emit petNameChanged(name);
}

void ConfigManager::setCharacterSize(int percent)
{
    write(Keys::characterSize, percent);
    emit characterSizeChanged(percent);
}

int ConfigManager::homeMode() const { return clampedMode(read(Keys::homeMode)); }
void ConfigManager::setHomeMode(int mode) { write(Keys::homeMode, clampedMode(mode)); }

WalkMode ConfigManager::idleWalkMode() const
{
    return WalkMode(clampedMode(int(read(Keys::idleWalkMode))));
}

void ConfigManager::setIdleWalkMode(WalkMode mode)
{
    const WalkMode before = idleWalkMode();
    const auto clamped = WalkMode(clampedMode(int(mode)));
    write(Keys::idleWalkMode, clamped);
    if (clamped != before)
        emit idleWalkModeChanged(clamped);
}

} // namespace Core
