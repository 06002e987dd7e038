#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QNetworkReply;
class QObject;

// What the catalogue clients (gallery, shop art, content packs) share of a request to the program's
// server: the address built from what the server gave, the size cap, the abort timer bound to the
// reply, and the reply released once handled.
namespace Core::ServerFetch {

inline constexpr int kTimeoutMs = 20'000;
inline constexpr qint64 kMaxCatalogBytes = 4 * 1024 * 1024;
inline constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// The server base address, read afresh; empty while the program runs without its server.
QString baseUrl();

// `base` followed by a download path. A path from the server could name another host ("//host/x",
// "@host/x"), so only one that begins with a single "/" and keeps the base's scheme, host and port
// gives a URL; anything else gives an invalid one.
QUrl downloadUrl(const QString& base, const QString& path);

// A plain GET (no redirects followed): aborted once the body passes `maxBytes` or the reply runs
// longer than `timeoutMs`, which ends it with OperationCanceledError. `done` runs on `context` once
// the reply has finished; the reply is deleted later.
void get(const QUrl& url, qint64 maxBytes, int timeoutMs, QObject* context,
         std::function<void(QNetworkReply*)> done);

// `ms` multiplied by a test's time scale, at least 1.
int scaled(int ms, double scale);

} // namespace Core::ServerFetch
