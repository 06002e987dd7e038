#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QString>

namespace Core {

// Downloads character packages from the program's server.
class DownloadManager : public QObject
{
    Q_OBJECT
public:
    static DownloadManager* instance();

    // Keeps the base of the package downloads, with one trailing "/" removed.
    void setBaseUrl(const QString& url);
    QString baseUrl() const { return m_baseUrl; }

private:
    friend class Core::Singleton<DownloadManager>;
    DownloadManager() = default;
    QString m_baseUrl;
};

} // namespace Core
