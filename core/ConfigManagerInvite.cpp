// Invite codes, counters and the state of the invite prompt.
#include "core/ConfigManager.h"

namespace Core {

namespace {
const QString kCode = QStringLiteral("Invite/Code");
const QString kCodeSource = QStringLiteral("Invite/CodeSource");
const QString kAttrState = QStringLiteral("Invite/AttrState");
const QString kMyCode = QStringLiteral("Invite/MyCode");
const QString kAwardedIds = QStringLiteral("Invite/AwardedIds");
const QString kPendingAck = QStringLiteral("Invite/PendingAck");
} // namespace

QString ConfigManager::myInviteCode() const
{
    return m_settings->value(kMyCode).toString();
}

QString ConfigManager::inviteCode() const
{
    return m_settings->value(kCode).toString();
}

QString ConfigManager::inviteCodeSource() const
{
    return m_settings->value(kCodeSource).toString();
}

QString ConfigManager::inviteAttrState() const
{
    return m_settings->value(kAttrState, QStringLiteral("none")).toString();
}

QString ConfigManager::inviteExeRefTried() const
{
    return m_settings->value(QStringLiteral("Invite/ExeRefTried")).toString();
}

int ConfigManager::invitedCount() const
{
    return m_settings->value(QStringLiteral("Invite/Invited"), 0).toInt();
}

int ConfigManager::inviteEarned() const
{
    return m_settings->value(QStringLiteral("Invite/Earned"), 0).toInt();
}

int ConfigManager::invitePending() const
{
    return m_settings->value(QStringLiteral("Invite/Pending"), 0).toInt();
}

QStringList ConfigManager::invitePendingAck() const
{
    return m_settings->value(kPendingAck).toStringList();
}

bool ConfigManager::invitePromptShown() const
{
    return m_settings->value(QStringLiteral("Invite/PromptShown"), false).toBool();
}

void ConfigManager::setInviteCode(const QString& code, const QString& source)
{
    m_settings->setValue(kCode, code);
    m_settings->setValue(kCodeSource, source);
}

void ConfigManager::clearInviteCode()
{
    m_settings->remove(kCode);
    m_settings->remove(kCodeSource);
}

void ConfigManager::setInviteAttrState(const QString& state)
{
    if (inviteAttrState() != state)
        m_settings->setValue(kAttrState, state);
}

void ConfigManager::setMyInviteCode(const QString& code)
{
    if (myInviteCode() != code)
        m_settings->setValue(kMyCode, code);
}

void ConfigManager::setInviteExeRefTried(const QString& ref)
{
    m_settings->setValue(QStringLiteral("Invite/ExeRefTried"), ref);
}

void ConfigManager::setInvitePromptShown(bool shown)
{
    m_settings->setValue(QStringLiteral("Invite/PromptShown"), shown);
}

void ConfigManager::setInvitePromptResult(const QString& result)
{
    m_settings->setValue(QStringLiteral("Invite/PromptResult"), result);
}

void ConfigManager::setInviteStats(int invited, int earned, int pending)
{
    m_settings->setValue(QStringLiteral("Invite/Invited"), invited);
    m_settings->setValue(QStringLiteral("Invite/Earned"), earned);
    m_settings->setValue(QStringLiteral("Invite/Pending"), pending);
}

bool ConfigManager::markInviteAwarded(const QString& id)
{
    if (id.isEmpty() || m_settings->value(kAwardedIds).toStringList().contains(id))
        return false;
    appendCappedId(kAwardedIds, id);
    return true;
}

void ConfigManager::addInvitePendingAck(const QString& id)
{
    if (!id.isEmpty())
        appendCappedId(kPendingAck, id);
}

void ConfigManager::setInvitePendingAck(const QStringList& ids)
{
    if (ids.isEmpty())
        m_settings->remove(kPendingAck);
    else
        m_settings->setValue(kPendingAck, ids);
}

} // namespace Core
