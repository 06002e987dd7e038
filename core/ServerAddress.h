#pragma once

#include "core/Singleton.h"

#include <QString>

// The one holder of the addresses the program talks to: the base address every client of the
// program's own server builds its requests from (empty when the program runs without its server),
// and the built-in service address of the reachability request.
class ServerAddress
{
public:
    static ServerAddress& instance();

    // Stores the address without one trailing "/".
    void setServerBaseUrl(const QString& url);
    // Stored unchanged as configured; character packages are fetched from the server address instead.
    void setDownloadBaseUrl(const QString& url);
    QString serverBaseUrl() const { return m_serverBaseUrl; }
    QString downloadBaseUrl() const { return m_downloadBaseUrl; }

    static QString withoutTrailingSlash(const QString& url);

    // The address used when nothing else is configured, and the one earlier releases stored, which
    // is replaced by the current default when found in the settings.
    static constexpr char kDefaultBaseUrl[] = "http://127.0.0.1:5000";
    static constexpr char kPreviousDefaultBaseUrl[] = "http://localhost:5000";
    static constexpr char kDefaultServiceBaseUrl[] = "https://service.mossbell.app";

    // Start-up's rule: the stored address (the previous default replaced by the current one); a
    // non-empty environment override wins; mock mode gives no server; empty gives the default.
    static QString resolve(const QString& stored, bool mockMode, const QString& environmentOverride);

    // MB_SERVER_URL, for resolve.
    static QString serverUrlOverride();
    // The built-in service address; a non-empty MB_SERVICE_URL replaces it (tests point it at the stand-in).
    static QString serviceBaseUrl();

private:
    friend class Core::Singleton<ServerAddress>;
    ServerAddress() = default;
    QString m_serverBaseUrl;
    QString m_downloadBaseUrl;
};
