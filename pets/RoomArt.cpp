#include "pets/RoomArt.h"

#include "companion/RoomSkinCatalog.h"
#include "core/FileIo.h"
#include "core/ResourceFolders.h"

#include <QPainter>

namespace Desktop {

QByteArray roomArtBytes(const QString& roomId)
{
    const RoomSkin* room = RoomSkinCatalog::find(roomId);
    if (!room || room->image.isEmpty())
        return {};
    const QString path = Core::ResourceFolders::findFile(room->image);
    if (path.isEmpty())
        return {};
    Core::FileIo::ReadResult read = Core::FileIo::readFile(path, 32 * 1024 * 1024);
    return read.ok() ? read.data : QByteArray();
}

void drawPixmapCover(QPainter* painter, const QRect& rect, const QPixmap& pixmap)
{
    if (pixmap.isNull() || rect.isEmpty())
        return;
    const QPixmap scaled = pixmap.scaled(rect.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect source((scaled.width() - rect.width()) / 2, (scaled.height() - rect.height()) / 2, rect.width(),
                       rect.height());
    painter->drawPixmap(rect, scaled, source);
}

} // namespace Desktop
