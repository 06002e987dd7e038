#include "companion/RoomSkinCatalog.h"

#include "companion/CompanionTexts.h"

#include <vector>

namespace {

struct RoomList
{
    std::vector<RoomSkin> rooms;
    QList<const RoomSkin*> pointers;

    RoomList()
    {
        auto add = [this](const char* id, const char* name, const char* productId, const char* description,
                          int price, bool free, int plain, const char* image, int hasYard) {
            rooms.push_back(RoomSkin{QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(productId),
                                     QString::fromUtf8(description), price, free, plain, QString::fromUtf8(image),
                                     hasYard});
        };
        add("grey_nest", Texts::RoomGreyNest, "room_skin_grey", Texts::RoomGreyNestText, 0, true, 1, "", 0);
        add("warm_bedroom", Texts::RoomWarmBedroom, "room_skin_wool", Texts::RoomWarmBedroomText, 500, false, 0,
            "resources/rooms/warm_bedroom.png", 0);
        add("hillside_cottage_1", Texts::RoomHillsideCottage, "room_skin_cottage", Texts::RoomHillsideCottageText,
            2500, false, 0, "resources/rooms/hillside_cottage_1.png", 1);
        for (const RoomSkin& room : rooms)
            pointers.append(&room);
    }
};

const RoomList& roomList()
{
    static const RoomList list;
    return list;
}

} // namespace

namespace RoomSkinCatalog {

const QList<const RoomSkin*>& all()
{
    return roomList().pointers;
}

const RoomSkin* find(const QString& id)
{
    if (id.isEmpty())
        return nullptr;
    for (const RoomSkin* room : all()) {
        if (room->id == id)
            return room;
    }
    return nullptr;
}

const RoomSkin* findByProductId(const QString& productId)
{
    if (productId.isEmpty())
        return nullptr;
    for (const RoomSkin* room : all()) {
        if (!room->productId.isEmpty() && room->productId == productId)
            return room;
    }
    return nullptr;
}

bool hasYard(const QString& id)
{
    const RoomSkin* room = find(id);
    return room && room->hasYard == 1;
}

bool isFree(const QString& id)
{
    const RoomSkin* room = find(id);
    return room && room->free;
}

} // namespace RoomSkinCatalog
