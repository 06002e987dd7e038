#include "pets/GlobalInputHooks.h"

#include "core/Logger.h"

namespace Desktop {

GlobalInputHooks* GlobalInputHooks::instance()
{
    static GlobalInputHooks* hooks = new GlobalInputHooks;
    return hooks;
}

void GlobalInputHooks::acquire()
{
    if (m_held)
        return;
    m_held = true;
    logInfo(QStringLiteral("Hooks"), QStringLiteral("acquired"));
}

void GlobalInputHooks::release()
{
    if (!m_held)
        return;
    m_held = false;
    logInfo(QStringLiteral("Hooks"), QStringLiteral("released"));
}

} // namespace Desktop
