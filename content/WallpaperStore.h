#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkReply;

namespace Core {

// Makes a shop wallpaper's picture available on disk: one download per id from the program's
// server, kept only when it is a JPEG or PNG picture that decodes, written atomically into the
// downloaded wallpapers folder (resources/wallpapers in the per-user data folder).
class WallpaperStore : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 20'000;
    static constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

    static WallpaperStore* instance();

    // Reports through finished: at once when the picture is there, else when its download ends.
    void acquire(const QString& id);
    // True when the picture is on disk and usable: a download that decodes, or one shipped beside the program.
    bool isDownloaded(const QString& id) const;
    // Empty for an id that could not name a file.
    QString localPath(const QString& id) const;

signals:
    void progress(QString id, qint64 received, qint64 total);
    void finished(QString id, bool ok, QString reason);

private:
    friend class Core::Singleton<WallpaperStore>;
    WallpaperStore() = default;

    static QString baseUrl();
    void startDownload(const QString& id, const QString& base);
    void onDownloadFinished(const QString& id, QNetworkReply* reply);
    void saveDownloaded(const QString& id, const QByteArray& body);
    void finish(const QString& id, bool ok, const QString& reason);

    QSet<QString> m_inFlight;
};

} // namespace Core
