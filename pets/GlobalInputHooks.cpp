#include "pets/GlobalInputHooks.h"

#include "core/Logger.h"

namespace Desktop {

GlobalInputHooks* GlobalInputHooks::instance()
{
    return Core::Singleton<GlobalInputHooks>::lasting();
}

void GlobalInputHooks::acquire()
{
    if (m_held)
        return;
    m_held = true;
    logInfo(LogCategory::Hooks, QStringLiteral("acquired"));
}

void GlobalInputHooks::release()
{
    if (!m_held)
        return;
    m_held = false;
    logInfo(LogCategory::Hooks, QStringLiteral("released"));
}

} // namespace Desktop
