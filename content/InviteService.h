#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QString>

namespace Core {

// Exchanges invite codes with the program's server and credits the points they earn.
class InviteService : public QObject
{
    Q_OBJECT
public:
    static InviteService* instance();

    // Called once by start-up, in the order of the service starts.
    void start();
    // Normalises the code the user typed (letters and digits, upper case, without the "mb" prefix)
    // and keeps it as the code to submit; the outcome arrives as codeResult.
    void submitCode(const QString& code);

    static QString normalizeCode(const QString& code);

signals:
    void askForCode(bool isExistingUser);
    void rewardArrived(int points, int total);
    void codeResult(QString reason);

private:
    friend class Core::Singleton<InviteService>;
    InviteService() = default;
};

} // namespace Core

// The code a typed text stands for: trimmed, upper case, every leading "MB" removed.
QString inviteCandidate(const QString& typed);
