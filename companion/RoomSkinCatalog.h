#pragma once

#include <QList>
#include <QString>

// One room background of the pets' home scene.
struct RoomSkin
{
    QString id;
    QString name;
    QString productId;
    QString description;
    int price = 0;
    bool free = false;
    int plain = 0;     // 1: no picture, the home scene paints the room itself
    QString image;     // picture path relative to the program's folder; empty for a plain room
    int hasYard = 0;   // 1: room with a yard where several companions live
};

// The built-in, read-only list of rooms, built on first use and kept for the life of the process.
namespace RoomSkinCatalog {

const QList<const RoomSkin*>& all();
const RoomSkin* find(const QString& id);
const RoomSkin* findByProductId(const QString& productId);
bool hasYard(const QString& id);
bool isFree(const QString& id);

} // namespace RoomSkinCatalog
