// Invite codes, counters and the state of the invite prompt.
#include "core/ConfigManager.h"

namespace Core {

void ConfigManager::setInviteCode(const QString& code, const QString& source)
{
    write(Keys::inviteCode, code);
    write(Keys::inviteCodeSource, source);
}

void ConfigManager::clearInviteCode()
{
    m_settings->remove(Keys::inviteCode.name());
    m_settings->remove(Keys::inviteCodeSource.name());
}

void ConfigManager::setInviteAttrState(const QString& state)
{
    if (read(Keys::inviteAttrState) != state)
        write(Keys::inviteAttrState, state);
}

void ConfigManager::setMyInviteCode(const QString& code)
{
    if (read(Keys::myInviteCode) != code)
        write(Keys::myInviteCode, code);
}

void ConfigManager::setInvitePromptResult(const QString& result)
{
    write(Keys::invitePromptResult, result);
}

void ConfigManager::setInviteStats(int invited, int earned, int pending)
{
    write(Keys::invitedCount, invited);
    write(Keys::inviteEarned, earned);
    write(Keys::invitePending, pending);
}

bool ConfigManager::markInviteAwarded(const QString& id)
{
    if (id.isEmpty() || read(Keys::awardedInviteIds).contains(id))
        return false;
    appendCappedId(Keys::awardedInviteIds.name(), id);
    return true;
}

void ConfigManager::addInvitePendingAck(const QString& id)
{
    if (!id.isEmpty())
        appendCappedId(Keys::invitePendingAck.name(), id);
}

void ConfigManager::setInvitePendingAck(const QStringList& ids)
{
    if (ids.isEmpty())
        m_settings->remove(Keys::invitePendingAck.name());
    else
        write(Keys::invitePendingAck, ids);
}

} // namespace Core
