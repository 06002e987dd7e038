// Which character stands on the desktop and how it behaves: the keys whose change is signalled.
#include "core/ConfigManager.h"

namespace Core {

void ConfigManager::setPetName(const QString& name)
{
    writeKey(*m_settings, Keys::petName, name);
    emit petNameChanged(name);
}

void ConfigManager::setCharacterSize(int percent)
{
    writeKey(*m_settings, Keys::characterSize, percent);
    emit characterSizeChanged(percent);
}

void ConfigManager::setIdleWalkMode(WalkMode mode)
{
    const WalkMode before = read(Keys::idleWalkMode);
    const WalkMode kept = Keys::idleWalkMode.kept(mode);
    writeKey(*m_settings, Keys::idleWalkMode, kept);
    if (kept != before)
        emit idleWalkModeChanged(kept);
}

} // namespace Core
