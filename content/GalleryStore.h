#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Core {

// The gallery's pictures on this machine: the colour and line-art picture of each gallery item,
// as the gallery client downloads them.
class GalleryStore : public QObject
{
    Q_OBJECT
public:
    static GalleryStore* instance();

    // The stored picture's bytes; empty when the item or its picture is not on this machine.
    QByteArray readImage(const QString& id, bool color) const;

signals:
    // A downloaded picture has been stored.
    void imageReady(QString id, bool color);

private:
    friend class Core::Singleton<GalleryStore>;
    GalleryStore() = default;
};

} // namespace Core
