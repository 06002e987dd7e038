#pragma once

#include "core/Singleton.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

class QNetworkReply;
class QTimer;

namespace Core {

// Exchanges invite codes with the program's server: reports this device with the code that brought
// the user (typed, or found in the installer's reference), learns the user's own code, and credits
// and acknowledges the points that friends' joining earns.
class InviteService : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHelloDelayMs = 3000;
    static constexpr int kPullDelayMs = 5000;
    static constexpr int kPullIntervalMs = 1'800'000;
    static constexpr int kRequestLimitMs = 8000;
    static constexpr qint64 kMaxReplyBytes = 64 * 1024;
    static constexpr int kMaxInstallRefChars = 1023;

    // The delays and the limit above; tests shorten them.
    struct Timing
    {
        int helloDelayMs = kHelloDelayMs;
        int pullDelayMs = kPullDelayMs;
        int pullIntervalMs = kPullIntervalMs;
        int requestLimitMs = kRequestLimitMs;
    };

    static InviteService* instance();

    // Called once by start-up: the first report follows after a short delay.
    void start();
    // Keeps the code the user typed (normalised) and reports it at once; the outcome arrives as codeResult.
    void submitCode(const QString& code);
    void setTiming(const Timing& timing) { m_timing = timing; }

    // Letters and digits in upper case, without the "MB" prefix users see in front of a code.
    static QString normalizeCode(const QString& code);
    // The code in an installer file's name ("..._mbAB12CD.exe"), empty when there is none.
    static QString codeFromInstallRef(const QString& reference);

signals:
    void askForCode(bool isExistingUser);
    void rewardArrived(int points, int total);
    void summaryChanged(int invited, int earned, int pending);
    void codeResult(QString reason);

private:
    friend class Core::Singleton<InviteService>;
    InviteService() = default;

    QString serverBase() const;
    QNetworkReply* postJson(const QString& path, const QJsonObject& body);
    QNetworkReply* getWithTimeout(const QString& pathAndQuery);
    void sendHello();
    void pull();
    void sendAck(const QStringList& ids);
    void onHelloReply(QNetworkReply* reply);
    void onPullReply(QNetworkReply* reply);
    void onAckReply(QNetworkReply* reply, const QStringList& sent);
    QString codeToSend();
    QString installRefCode();
    void applyHello(const QJsonObject& reply);
    void applyReason(const QString& reason);
    void applySummary(const QJsonObject& summary);

    bool m_networkReady = false;
    QTimer* m_pullTimer = nullptr;
    bool m_helloDone = false;
    QString m_sentCode;
    bool m_awaitingResult = false;
    Timing m_timing;
};

} // namespace Core

// The code a typed text stands for: trimmed, upper case, every leading "MB" removed.
QString inviteCandidate(const QString& typed);
