#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace Core {

// One stored official announcement. Times are UNIX seconds, UTC.
struct AnnounceItem
{
    QString id;
    QString type;        // free text from the server
    QString text;
    QString image;       // file name inside announce_images; empty without picture
    qint64 imageSize = 0;
    qint64 start = 0;
    qint64 end = 0;
    qint64 received = 0;
    bool read = false;
};

// Every official announcement received, in announce.json with one picture each in announce_images
// beside it, at most 200 of them and 40 MiB of pictures (the oldest go first). Until the client's
// first batch on a fresh installation everything added counts as read, so nobody is greeted by a pile
// of old news.
class AnnounceStore : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxItems = 200;
    static constexpr qint64 MaxImageBytes = 41'943'040;
    // The most of announce.json, and of one picture, that is read back and so written.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    static constexpr qint64 MaxImageFileBytes = 16 * 1024 * 1024;

    static AnnounceStore* instance();

    // Stores a new announcement or updates a known one (type, text, start, end, a missing picture);
    // returns whether the id was new.
    bool add(const AnnounceItem& item, const QByteArray& imageBytes);
    void finishBootstrap();

    QList<AnnounceItem> itemsNewestFirst() const;
    int unreadCount() const;
    void markAllRead();
    void markRead(const QString& id);

    QString imagePath(const QString& id) const;
    QByteArray imageBytes(const QString& id) const;
    bool hasImage(const QString& id) const;

    bool bootstrapPending() const { return m_bootstrapPending; }
    QString filePath() const { return m_filePath; }
    QString imageDir() const { return m_imageDir; }

    // The picture file's base name for an id: its letters, digits, "_" and "-" ("ann" when none),
    // with "_" and the id's hash appended when anything was dropped.
    static QString imageBaseName(const QString& id);

signals:
    void changed();

private:
    friend class Core::Singleton<AnnounceStore>;
    AnnounceStore();

    void load();
    void save();
    void trim();
    void removeFront();
    // Writes the picture and records it in the item; false when the write failed.
    bool writeImage(AnnounceItem& item, const QByteArray& bytes);
    int indexOf(const QString& id) const;

    QString m_filePath;
    QString m_imageDir;
    QList<AnnounceItem> m_items;
    bool m_bootstrapPending = false;
};

} // namespace Core
