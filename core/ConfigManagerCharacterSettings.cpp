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
int ConfigManager::idleWalkMode() const { return clampedMode(read(Keys::idleWalkMode)); }
void ConfigManager::setIdleWalkMode(int mode) { write(Keys::idleWalkMode, clampedMode(mode)); }

} // namespace Core
