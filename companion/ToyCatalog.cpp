#include "companion/ToyCatalog.h"

#include "companion/CompanionTexts.h"

#include <memory>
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
        add("cat_wand", Texts::ToyCatWand, 75, 10, 8, Texts::ToyCatWandVerb, Texts::ToyCatWandText, false, false);
        add("yarn_ball", Texts::ToyYarnBall, 100, 8, 6, Texts::ToyYarnBallVerb, Texts::ToyYarnBallText, false, false);
        add("rubber_ball", Texts::ToyRubberBall, 125, 12, 5, Texts::ToyRubberBallVerb, Texts::ToyRubberBallText, false,
            false);
        add("confetti_cannon", Texts::ToyConfettiCannon, 10, 0, 10, Texts::ToyConfettiCannonVerb,
            Texts::ToyConfettiCannonText, true, true);
        add("golden_willow", Texts::ToyGoldenWillow, 50, 0, 10, Texts::ToyGoldenWillowVerb, Texts::ToyGoldenWillowText,
            true, true);
        add("chrysanthemum", Texts::ToyChrysanthemum, 260, 0, 10, Texts::ToyChrysanthemumVerb,
            Texts::ToyChrysanthemumText, true, true);
        point();
    }

    explicit ToyList(const QList<ToyDef>& list) : toys(list.cbegin(), list.cend()) { point(); }

    void point()
    {
        for (const ToyDef& toy : toys)
            pointers.append(&toy);
    }
};

std::unique_ptr<ToyList>& testList()
{
    static std::unique_ptr<ToyList> list;
    return list;
}

const ToyList& toyList()
{
    static const ToyList list;
    return testList() ? *testList() : list;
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

void setForTests(const QList<ToyDef>& toys)
{
    testList() = std::make_unique<ToyList>(toys);
}

void resetForTests()
{
    testList().reset();
}

} // namespace ToyCatalog
