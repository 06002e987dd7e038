#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace Core {

// One collectible gallery picture: its catalogue data and the names of its stored pictures. The
// field names are the keys of "gallery.json".
struct GalleryItem
{
    QString id;
    QString name;
    QString desc;
    int season = 0;
    int cost = 0;
    QString lineart_url;
    QString color_url;
    qint64 sale_start = 0;   // seconds since 1970-01-01 UTC; 0: none
    qint64 sale_end = 0;     // 0: not a limited item
    bool renewed = false;
    QString lineart_file;    // a plain file name inside the picture folder; empty: none stored
    QString color_file;
};

// The gallery on this machine: the server's list of collectible pictures (index "gallery.json" in
// the data folder) with each item's line-art and colour pictures (folder "gallery_images").
class GalleryStore : public QObject
{
    Q_OBJECT
public:
    static GalleryStore* instance();

    const QList<GalleryItem>& items() const { return m_items; }
    const GalleryItem* findItem(const QString& id) const;
    bool hasImage(const QString& id, bool color) const;
    QString imagePath(const QString& id, bool color) const;
    QByteArray readImage(const QString& id, bool color) const;

    // Replaces the catalogue; stored pictures stay attached to the items that keep their id.
    void setCatalog(const QList<GalleryItem>& items);
    // Bytes the caller has checked to be a picture; the previous copy stays until the new one is complete.
    void storeImage(const QString& id, bool color, const QByteArray& bytes);

    // The id's letters, digits, "_" and "-" ("gal" when none), with a hash of the id appended when
    // that dropped anything.
    static QString fileStem(const QString& id);
    // The catalogue fields of an item from JSON, the two download paths under the keys given; no
    // file names. An id that is missing or not a string reads as empty.
    static GalleryItem itemFromJson(const QJsonObject& object, const QString& lineartKey, const QString& colorKey);

signals:
    void catalogChanged();
    void imageReady(QString id, bool color);

private:
    friend class Core::Singleton<GalleryStore>;
    GalleryStore();

    GalleryItem* findItem(const QString& id);
    void load();
    void save() const;
    static QString imageFileName(const QString& id, bool color, const QByteArray& bytes);
    static QString imageFormat(const QByteArray& bytes);
    // The stored picture's full path when its name is a plain file name inside the picture folder.
    QString storedFile(const QString& fileName) const;

    QString m_indexPath;
    QString m_imageDir;
    QList<GalleryItem> m_items;
};

} // namespace Core
