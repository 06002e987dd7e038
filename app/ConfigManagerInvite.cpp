// Invite codes, counters and the state of the invite prompt.
#include "app/ConfigManager.h"

namespace Core {

QString ConfigManager::myInviteCode() const
{
    return m_settings->value(QStringLiteral("Invite/MyCode")).toString();
}

} // namespace Core
