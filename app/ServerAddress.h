#pragma once

#include <QString>

// The base address every client of the program's own server builds its requests from; empty when
// the program runs without its server.
class ServerAddress
{
public:
    static ServerAddress& instance();

    // Stores the address without one trailing "/".
    void setServerBaseUrl(const QString& url);
    void setDownloadBaseUrl(const QString& url);
    QString serverBaseUrl() const { return m_serverBaseUrl; }
    QString downloadBaseUrl() const { return m_downloadBaseUrl; }

private:
    ServerAddress() = default;
    QString m_serverBaseUrl;
    QString m_downloadBaseUrl;
};
