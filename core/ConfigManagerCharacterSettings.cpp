// Which character stands on the desktop and how it behaves: the keys with a signal or a range.
#include "core/ConfigManager.h"

namespace Core {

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

int ConfigManager::homeMode() const { return read(Keys::homeMode); }
void ConfigManager::setHomeMode(int mode) { write(Keys::homeMode, mode); }

WalkMode ConfigManager::idleWalkMode() const { return read(Keys::idleWalkMode); }

void ConfigManager::setIdleWalkMode(WalkMode mode)
{
    const WalkMode before = idleWalkMode();
    const WalkMode kept = Keys::idleWalkMode.kept(mode);
    write(Keys::idleWalkMode, kept);
    if (kept != before)
        emit idleWalkModeChanged(kept);
}

} // namespace Core
