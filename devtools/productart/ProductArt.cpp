// Draws the shop cards' pictures of the rooms into resources/products: every room of the catalogue
// as the home scene paints it, cut to the cards' 5:4 shape and named after the room's product id.
// Run from the source folder, where the room pictures lie under resources/rooms.
// Usage: mossbell-productart PRODUCT_FOLDER
#include "companion/RoomSkinCatalog.h"
#include "ui/HomeScene.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

namespace {

constexpr int Side = 200;
constexpr int CardHeight = Side * 4 / 5;

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PRODUCT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    int written = 0;
    for (const RoomSkin* room : RoomSkinCatalog::all()) {
        if (room->productId.isEmpty())
            continue;
        const QPixmap square = Desktop::renderRoomPixmap(room->id, Side);
        if (square.isNull()) {
            std::fprintf(stderr, "room %s drew nothing\n", qPrintable(room->id));
            return 1;
        }
        // The floor line sits at two thirds of the height: keep it, lose a strip of ceiling and floor.
        const QPixmap card = square.copy(0, (Side - CardHeight) / 2, Side, CardHeight);
        const QString path = out.filePath(room->productId + QStringLiteral(".png"));
        if (!card.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        ++written;
    }
    std::printf("%d room pictures written to %s\n", written, qPrintable(out.path()));
    return 0;
}
