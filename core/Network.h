#pragma once

#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;
class QNetworkRequest;

// The program's one network access manager, and the size cap and time-out every reply is read under.
namespace Core::Network {

// However a server behaves (silent, or dripping a body), a request ends within this long by default.
inline constexpr int kDefaultTimeoutMs = 30'000;

// Created on the first ask, which must come from the GUI thread; every request goes out on that thread.
QNetworkAccessManager* manager();
// A manager that asks as the shared one does, for a caller that needs settings of its own. Bodies come
// unpacked: nobody may turn a small reply into a large one before its cap applies.
QNetworkAccessManager* newManager(QObject* parent);

// Aborts `reply` as soon as its body is known to pass `maxBodyBytes`: at once when the announced
// length is larger, else when the bytes received pass it; and when it has not finished `timeoutMs`
// after this call. An aborted reply finishes with OperationCanceledError, so a reply that finishes
// without error holds at most the cap. For replies read whole once finished.
QNetworkReply* capBody(QNetworkReply* reply, qint64 maxBodyBytes, int timeoutMs = kDefaultTimeoutMs);

// For large downloads, where a whole-transfer deadline would fail a slow but steady link: the body
// is capped as by capBody (`maxErrorBodyBytes` instead once the status is known not to be 200), and
// the reply is aborted when no bytes have arrived for `idleMs`.
QNetworkReply* capDownload(QNetworkReply* reply, qint64 maxBodyBytes, qint64 maxErrorBodyBytes, int idleMs);

// True when `reply` was aborted because its body passed the cap (not by a time-out).
bool wasCutAtCap(const QNetworkReply* reply);
// Why a reply failed, for the log: that its body passed the cap when that aborted it (rather than
// the toolkit's "Operation canceled"), else the toolkit's text.
QString failureText(const QNetworkReply* reply);
// The toolkit's name of a reply's error and failureText ("ContentNotFoundError: ..."), for log lines
// that give its number, so they say what went wrong without a look-up.
QString failureDetail(const QNetworkReply* reply);

// A GET on the shared manager with its body capped and its time bounded.
QNetworkReply* get(const QNetworkRequest& request, qint64 maxBodyBytes, int timeoutMs = kDefaultTimeoutMs);

} // namespace Core::Network
