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

    // The base of the package downloads: the holder's download address with one trailing "/" removed.
    QString baseUrl() const;

private:
    friend class Core::Singleton<DownloadManager>;
    DownloadManager() = default;
};

} // namespace Core
