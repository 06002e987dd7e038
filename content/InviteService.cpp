#include "content/InviteService.h"

#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Network.h"
#include "core/ServerAddress.h"
#include "platform/Registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

QString inviteCandidate(const QString& typed)
{
    QString candidate = typed.trimmed().toUpper();
    while (candidate.startsWith(QLatin1String("MB")))
        candidate.remove(0, 2);
    return candidate;
}

namespace Core {

namespace {
void log(const QString& message)
{
    logDebug(LogCategory::Invite, message);
}

const QString kManual = QStringLiteral("manual");
const QString kFromInstaller = QStringLiteral("exe");
const QString kDone = QStringLiteral("done");
const QString kRetry = QStringLiteral("retry");
const QString kNone = QStringLiteral("none");

QJsonObject replyObject(QNetworkReply* reply)
{
    return QJsonDocument::fromJson(reply->readAll()).object();
}
} // namespace

InviteService* InviteService::instance()
{
    return Core::Singleton<InviteService>::resettable();
}

QString InviteService::normalizeCode(const QString& code)
{
    QString kept;
    for (const QChar c : inviteCandidate(code)) {
        if (c.isLetter() || c.isDigit())
            kept.append(c);
    }
    return kept;
}

QString InviteService::codeFromInstallRef(const QString& reference)
{
    static const QRegularExpression pattern(QStringLiteral("(?:^|[^0-9A-Za-z])mb([0-9A-Za-z]{6})(?![0-9A-Za-z])"));
    const int slash = qMax(reference.lastIndexOf(QLatin1Char('/')), reference.lastIndexOf(QLatin1Char('\\')));
    const QRegularExpressionMatch match = pattern.match(reference.mid(slash + 1));
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}

void InviteService::start()
{
    if (m_networkReady)
        return;
    m_networkReady = true;
    QTimer::singleShot(m_timing.helloDelayMs, this, &InviteService::sendHello);
}

void InviteService::submitCode(const QString& code)
{
    const QString normalized = normalizeCode(code);
    if (normalized.isEmpty())
        return;
    ConfigManager* config = ConfigManager::instance();
    config->setInviteCode(normalized, kManual);
    config->setInvitePromptResult(QStringLiteral("submitted"));
    if (config->read(Core::Keys::inviteAttrState) == kDone)
        config->setInviteAttrState(kRetry);
    m_awaitingResult = true;
    m_networkReady = true;
    m_helloDone = false;
    sendHello();
}

QString InviteService::serverBase() const
{
    return ServerAddress::instance().serverBaseUrl().trimmed();
}

QNetworkReply* InviteService::postJson(const QString& path, const QJsonObject& body)
{
    QNetworkRequest request{QUrl(serverBase() + path)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = Network::manager()->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    return Network::capBody(reply, kMaxReplyBytes, m_timing.requestLimitMs);
}

QNetworkReply* InviteService::getWithTimeout(const QString& pathAndQuery)
{
    return Network::get(QNetworkRequest(QUrl(serverBase() + pathAndQuery)), kMaxReplyBytes, m_timing.requestLimitMs);
}

void InviteService::sendHello()
{
    if (m_helloDone || serverBase().isEmpty())
        return;
    const QString code = codeToSend();
    m_sentCode = code;
    QJsonObject body{{QStringLiteral("device_id"), ConfigManager::instance()->deviceId()}};
    if (!code.isEmpty())
        body.insert(QStringLiteral("code"), code);
    QNetworkReply* reply = postJson(QStringLiteral("/api/invite/hello"), body);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onHelloReply(reply); });
}

QString InviteService::codeToSend()
{
    ConfigManager* config = ConfigManager::instance();
    if (config->read(Core::Keys::inviteAttrState) == kDone)
        return {};
    const QString stored = normalizeCode(config->read(Core::Keys::inviteCode));
    if (config->read(Core::Keys::inviteCodeSource) == kManual && !stored.isEmpty())
        return stored;
    const QString fromInstaller = installRefCode();
    if (fromInstaller.isEmpty())
        return stored;
    config->setInviteCode(fromInstaller, kFromInstaller);
    return fromInstaller;
}

QString InviteService::installRefCode()
{
    const QVariant value = Platform::Registry::value(QLatin1String(Platform::Registry::CurrentUser),
                                                     QStringLiteral("Software\\MossBell"), QStringLiteral("InstallRef"));
    if (value.type() != QVariant::String)
        return {};
    const QString reference = value.toString().left(kMaxInstallRefChars);
    ConfigManager* config = ConfigManager::instance();
    if (reference.isEmpty() || reference == config->read(Core::Keys::inviteExeRefTried))
        return {};
    // Each reference is used once, whatever the server makes of its code.
    config->write(Core::Keys::inviteExeRefTried, reference);
    const QString code = codeFromInstallRef(reference);
    if (!code.isEmpty())
        log(QStringLiteral("code from install ref: ") + code);
    return code;
}

void InviteService::onHelloReply(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        log(QStringLiteral("hello net err %1 (%2)").arg(int(reply->error())).arg(Network::failureDetail(reply)));
        return;
    }
    const QJsonObject o = replyObject(reply);
    if (o.value(QLatin1String("ok")).toBool() != true)
        return;
    m_helloDone = true;
    applyHello(o);
}

void InviteService::applyHello(const QJsonObject& reply)
{
    ConfigManager* config = ConfigManager::instance();
    const QString myCode = reply.value(QLatin1String("my_code")).toString();
    if (!myCode.isEmpty())
        config->setMyInviteCode(myCode);
    const bool attributed = !reply.value(QLatin1String("attributed")).toObject().isEmpty();
    const QString reason = reply.value(QLatin1String("reason")).toString();
    if (attributed) {
        config->clearInviteCode();
        config->setInviteAttrState(kDone);
    } else if (!reason.isEmpty()) {
        applyReason(reason);
    }
    if (m_awaitingResult && !m_sentCode.isEmpty())
        emit codeResult(attributed ? QStringLiteral("ok") : !reason.isEmpty() ? reason : QStringLiteral("error"));
    m_awaitingResult = false;
    m_sentCode.clear();
    applySummary(reply.value(QLatin1String("summary")).toObject());

    if (!config->read(Core::Keys::invitePromptShown) && config->read(Core::Keys::inviteAttrState) != kDone) {
        config->write(Core::Keys::invitePromptShown, true);
        emit askForCode(!config->isFreshInstall());
    }
    QTimer::singleShot(m_timing.pullDelayMs, this, &InviteService::pull);
    if (!m_pullTimer) {
        m_pullTimer = new QTimer(this);
        m_pullTimer->setInterval(m_timing.pullIntervalMs);
        connect(m_pullTimer, &QTimer::timeout, this, &InviteService::pull);
        m_pullTimer->start();
    }
}

void InviteService::applyReason(const QString& reason)
{
    ConfigManager* config = ConfigManager::instance();
    if (reason == QLatin1String("self") || reason == QLatin1String("already") || reason == QLatin1String("limit")) {
        config->setInviteAttrState(kDone);
        config->clearInviteCode();
    } else if (reason == QLatin1String("invalid")) {
        config->setInviteAttrState(config->read(Core::Keys::inviteCodeSource) == kFromInstaller ? kNone : kRetry);
        config->clearInviteCode();
    } else {
        config->setInviteAttrState(kRetry);
    }
}

void InviteService::applySummary(const QJsonObject& summary)
{
    if (summary.isEmpty())
        return;
    const int invited = summary.value(QLatin1String("invited")).toInt();
    const int earned = summary.value(QLatin1String("earned")).toInt();
    const int pending = summary.value(QLatin1String("pending")).toInt();
    ConfigManager* config = ConfigManager::instance();
    if (invited == config->read(Core::Keys::invitedCount) && earned == config->read(Core::Keys::inviteEarned)
        && pending == config->read(Core::Keys::invitePending))
        return;
    config->setInviteStats(invited, earned, pending);
    emit summaryChanged(invited, earned, pending);
}

void InviteService::pull()
{
    if (serverBase().isEmpty() || !m_networkReady)
        return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("device_id"), ConfigManager::instance()->deviceId());
    QNetworkReply* reply = getWithTimeout(QStringLiteral("/api/invite/pull?") + query.toString(QUrl::FullyEncoded));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onPullReply(reply); });
}

void InviteService::onPullReply(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        log(QStringLiteral("pull net err %1 (%2)").arg(int(reply->error())).arg(Network::failureDetail(reply)));
        return;
    }
    const QJsonObject o = replyObject(reply);
    if (o.value(QLatin1String("ok")).toBool() != true)
        return;
    ConfigManager* config = ConfigManager::instance();
    QStringList toAck = config->read(Core::Keys::invitePendingAck);
    int sum = 0;
    for (const QJsonValue& element : o.value(QLatin1String("awards")).toArray()) {
        const QJsonObject award = element.toObject();
        const QString id = award.value(QLatin1String("id")).toString();
        const int points = award.value(QLatin1String("points")).toInt();
        if (id.isEmpty() || points < 1)
            continue;
        if (config->markInviteAwarded(id)) {
            sum += points;
            config->addInvitePendingAck(id);
        }
        if (!toAck.contains(id))
            toAck.append(id);
    }
    if (sum >= 1) {
        config->addPoints(sum);
        emit rewardArrived(sum, config->pointsBalance());
    }
    sendAck(toAck);
    applySummary(o.value(QLatin1String("summary")).toObject());
}

void InviteService::sendAck(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    const QJsonObject body{{QStringLiteral("device_id"), ConfigManager::instance()->deviceId()},
                           {QStringLiteral("ids"), QJsonArray::fromStringList(ids)}};
    QNetworkReply* reply = postJson(QStringLiteral("/api/invite/ack"), body);
    connect(reply, &QNetworkReply::finished, this, [this, reply, ids] { onAckReply(reply, ids); });
}

void InviteService::onAckReply(QNetworkReply* reply, const QStringList& sent)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        log(QStringLiteral("ack net err %1 (%2)").arg(int(reply->error())).arg(Network::failureDetail(reply)));
        return;
    }
    // Ids that arrived while this ack was under way wait for their own.
    QStringList pending = ConfigManager::instance()->read(Core::Keys::invitePendingAck);
    for (const QString& id : sent)
        pending.removeAll(id);
    ConfigManager::instance()->setInvitePendingAck(pending);
}

} // namespace Core
