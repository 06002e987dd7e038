#include "content/InviteService.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"

QString inviteCandidate(const QString& typed)
{
    QString candidate = typed.trimmed().toUpper();
    while (candidate.startsWith(QLatin1String("MB")))
        candidate.remove(0, 2);
    return candidate;
}

namespace Core {

InviteService* InviteService::instance()
{
    return Core::Singleton<InviteService>::lasting();
}

void InviteService::start()
{
    logInfo(LogCategory::Invite, QStringLiteral("start"));
}

QString InviteService::normalizeCode(const QString& code)
{
    QString kept;
    for (const QChar c : inviteCandidate(code)) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            kept.append(c);
    }
    return kept;
}

void InviteService::submitCode(const QString& code)
{
    const QString normalized = normalizeCode(code);
    if (normalized.isEmpty())
        return;
    ConfigManager::instance()->setInviteCode(normalized, QStringLiteral("manual"));
    logInfo(LogCategory::Invite, QStringLiteral("code kept for submission"));
}

} // namespace Core
