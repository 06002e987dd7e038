#include "companion/ToyCatalog.h"

#include <vector>

namespace {

struct ToyList
{
    std::vector<ToyDef> toys;
    QList<const ToyDef*> pointers;

    ToyList()
    {
        auto add = [this](const char* id, const char* name, int price, int energy, int mood, const char* verb,
                          const char* description, bool consumable, bool available) {
            ToyDef toy;
            toy.id = QString::fromUtf8(id);
            toy.name = QString::fromUtf8(name);
            toy.icon = toyIconPath(toy.id);
            toy.price = price;
            toy.energy = energy;
            toy.mood = mood;
            toy.verb = QString::fromUtf8(verb);
            toy.description = QString::fromUtf8(description);
            toy.consumable = consumable;
            toy.available = available;
            toys.push_back(toy);
        };
        add("cat_wand", "逗猫棒", 75, 10, 8, "随手一挥", "挥一挥，精力就回来啦~", false, false);
        add("yarn_ball", "毛线球", 100, 8, 6, "随手一滚", "滚一滚，玩到开心~", false, false);
        add("rubber_ball", "小皮球", 125, 12, 5, "随手一弹", "弹一弹，精神满满~", false, false);
        add("confetti_cannon", "🎉 彩带礼炮", 10, 0, 10, "宠物脚边 · 小窗口",
            "在它脚边「啪」地炸开一小片彩带，随手就能来一发。", true, true);
        add("golden_willow", "✨ 金丝银柳", 50, 0, 10, "整屏 · 单管 1 发",
            "金色的柳条升到半空后垂下来，拖尾很长，能看完整段落下。", true, true);
        add("chrysanthemum", "🎆 花开富贵", 260, 0, 10, "整屏 · 一盒 8 响",
            "八朵花接连炸开，每朵都是球状带拖尾，一盒放完刚好一轮。", true, true);
        for (const ToyDef& toy : toys)
            pointers.append(&toy);
    }
};

const ToyList& toyList()
{
    static const ToyList list;
    return list;
}

} // namespace

QString toyIconPath(const QString& id)
{
    return QStringLiteral(":/icons/toy_%1.png").arg(id);
}

namespace ToyCatalog {

const QList<const ToyDef*>& all()
{
    return toyList().pointers;
}

const ToyDef* find(const QString& id)
{
    for (const ToyDef* toy : all()) {
        if (toy->id == id)
            return toy;
    }
    return nullptr;
}

QList<const ToyDef*> toysForPet(const QString& petId)
{
    QList<const ToyDef*> result;
    for (const ToyDef* toy : all()) {
        if (toy->pets.isEmpty() || toy->pets.contains(petId))
            result.append(toy);
    }
    return result;
}

} // namespace ToyCatalog
