#include "app/InviteHandlers.h"

#include "content/InviteService.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "ui/InvitePromptDialog.h"
#include "ui/Toast.h"
#include "ui/UiTexts.h"

void onInviteAskForCode(QWidget* host, bool isExistingUser)
{
    InvitePromptDialog(host, isExistingUser, Core::ConfigManager::instance()->read(Core::Keys::myInviteCode), QString(),
                       [](const QString& code) { Core::InviteService::instance()->submitCode(code); });
}

void onInviteRewardArrived(QWidget* host, int points, int)
{
    if (points < 1)
        return;
    showToast(host, QString::fromUtf8(Texts::InviteFriends) + QStringLiteral(" +") + QString::number(points), true);
}

QString inviteResultText(const QString& reason, bool* success)
{
    *success = reason == QLatin1String("ok");
    if (reason == QLatin1String("ok"))
        return QString::fromUtf8(Texts::InviteResultOk);
    if (reason == QLatin1String("invalid"))
        return QString::fromUtf8(Texts::InviteResultInvalid);
    if (reason == QLatin1String("self"))
        return QString::fromUtf8(Texts::InviteResultSelf);
    if (reason == QLatin1String("already"))
        return QString::fromUtf8(Texts::InviteResultAlready);
    if (reason == QLatin1String("limit"))
        return QString::fromUtf8(Texts::InviteResultLimit);
    return {};
}

void onInviteCodeResult(QWidget* host, const QString& reason)
{
    bool success = false;
    const QString text = inviteResultText(reason, &success);
    if (!text.isEmpty())
        showToast(host, text, success);
}
