#pragma once

#include "core/Singleton.h"

#include <QString>

// The base address every client of the program's own server builds its requests from; empty when
// the program runs without its server.
class ServerAddress
{
public:
    static ServerAddress& instance();

    // Stores the address without one trailing "/".
    void setServerBaseUrl(const QString& url);
    // Stores the address unchanged and hands it to the character package downloads.
    void setDownloadBaseUrl(const QString& url);
    QString serverBaseUrl() const { return m_serverBaseUrl; }
    QString downloadBaseUrl() const { return m_downloadBaseUrl; }

    static QString withoutTrailingSlash(const QString& url);

    // The address used when nothing else is configured, and the one earlier releases stored, which
    // is replaced by the current default when found in the settings.
    static constexpr char kDefaultBaseUrl[] = "http://127.0.0.1:5000";
    static constexpr char kPreviousDefaultBaseUrl[] = "http://localhost:5000";

    // Start-up's rule: the stored address (the previous default replaced by the current one); a
    // non-empty environment override wins; mock mode gives no server; empty gives the default.
    static QString resolve(const QString& stored, bool mockMode, const QString& environmentOverride);

private:
    friend class Core::Singleton<ServerAddress>;
    ServerAddress() = default;
    QString m_serverBaseUrl;
    QString m_downloadBaseUrl;
};
