#include "companion/FoodCatalog.h"

#include "companion/CompanionTexts.h"
#include "core/Clock.h"
#include "core/EnvironmentOverrides.h"

namespace FoodCatalog {

namespace {
struct Row
{
    const char* id;
    const char* name;
    int type, price, satiety, mood, energy;
    const char* pet;   // one character id or empty
    const char* kind;
    int quantity, seasonFrom, seasonTo;
    bool humanOnly;
    const char* unit;
    const char* preview;
    int feedVariant;
};

QList<FoodItem> build()
{
    static const Row rows[] = {
        {"starlight_cookie", Texts::FoodStarlightCookie, 2, 60, 16, 5, 4, "", "", 1, 0, 0, false, nullptr, "", 0},
        {"moon_can", Texts::FoodMoonCan, 2, 80, 21, 7, 6, "", "", 1, 0, 0, false, nullptr, "", 1},
        {"rainbow_tower", Texts::FoodRainbowTower, 2, 110, 27, 11, 9, "", "", 1, 0, 0, true, nullptr, "", 0},
        {"senbei_pack", Texts::FoodSenbeiPack, 2, 160, 38, 22, 20, "", "", 12, 0, 0, false, Texts::FoodUnitPiece,
         ":/products/food_senbei_pack_bite_preview.png", 2},
        {"golden_dragon", Texts::FoodGoldenDragon, 2, 220, 43, 28, 26, "", "", 1, 0, 0, false, nullptr, "", 1},
        {"monthly_cake", Texts::FoodMonthlyCake, 2, 60, 16, 5, 4, "", "", 1, 0, 0, true, nullptr, "", 0},
        {"corgi_bone", Texts::FoodCorgiBone, 0, 60, 20, 5, 5, "corgi", "", 1, 0, 0, false, nullptr, "", 0},
        {"rabbit_carrot", Texts::FoodRabbitCarrot, 0, 60, 20, 5, 5, "rabbit", "", 1, 0, 0, false, nullptr, "", 0},
        {"hamster_seed", Texts::FoodHamsterSeed, 0, 60, 20, 5, 5, "hamster", "", 1, 0, 0, false, nullptr, "", 0},
        {"fox_berry", Texts::FoodFoxBerry, 0, 60, 20, 5, 5, "fox", "", 1, 0, 0, false, nullptr, "", 0},
        {"panda_bamboo", Texts::FoodPandaBamboo, 0, 60, 20, 5, 5, "red_panda", "", 1, 0, 0, false, nullptr, "", 0},
        {"cat_fish", Texts::FoodCatFish, 0, 60, 20, 5, 5, "cat", "", 1, 0, 0, false, nullptr, "", 0},
        {"corgi_steak", Texts::FoodCorgiSteak, 1, 100, 35, 18, 15, "corgi", "", 1, 0, 0, false, nullptr, "", 0},
        {"rabbit_berry", Texts::FoodRabbitBerry, 1, 100, 35, 18, 15, "rabbit", "", 1, 0, 0, false, nullptr, "", 0},
        {"hamster_cheese", Texts::FoodHamsterCheese, 1, 100, 35, 18, 15, "hamster", "", 1, 0, 0, false, nullptr, "", 0},
        {"fox_chicken", Texts::FoodFoxChicken, 1, 100, 35, 18, 15, "fox", "", 1, 0, 0, false, nullptr, "", 0},
        {"panda_cake", Texts::FoodPandaCake, 1, 100, 35, 18, 15, "red_panda", "", 1, 0, 0, false, nullptr, "", 0},
        {"cat_tuna", Texts::FoodCatTuna, 1, 100, 35, 18, 15, "cat", "", 1, 0, 0, false, nullptr, "", 0},
        {"fest_santa", Texts::FoodFestSanta, 3, 220, 45, 30, 25, "", "", 1, 1220, 1226, true, nullptr, "", 0},
        {"fest_moon", Texts::FoodFestMoon, 3, 220, 45, 30, 25, "", "", 1, 908, 1008, false, nullptr, "", 0},
        {"fest_dragon", Texts::FoodFestDragon, 3, 220, 45, 30, 25, "", "", 1, 525, 625, false, nullptr, "", 0},
        {"fest_newyear", Texts::FoodFestNewyear, 3, 220, 45, 30, 25, "", "", 1, 121, 220, false, nullptr, "", 0},
        {"exclusive_cookie", Texts::FoodExclusiveCookie, 3, 220, 45, 30, 25, "", "", 1, 0, 0, true, nullptr, "", 0},
        {"fertilizer", Texts::FoodFertilizer, 2, 100, 0, 0, 0, "", "plant", 300, 0, 0, false, nullptr, "", 0},
        {"nutrient_solution", Texts::FoodNutrientSolution, 2, 150, 0, 0, 0, "", "plant", 8, 0, 0, false,
         Texts::FoodUnitUse, "", 0},
    };
    QList<FoodItem> foods;
    for (const Row& r : rows) {
        FoodItem f;
        f.id = QString::fromLatin1(r.id);
        f.name = QString::fromUtf8(r.name);
        f.icon = QStringLiteral(":/icons/food_") + f.id + QStringLiteral(".png");
        f.type = r.type;
        f.price = r.price;
        f.satietyGain = r.satiety;
        f.moodGain = r.mood;
        f.energyGain = r.energy;
        if (*r.pet)
            f.pets = QStringList{QString::fromLatin1(r.pet)};
        f.kind = QString::fromLatin1(r.kind);
        f.quantity = r.quantity;
        f.seasonFrom = r.seasonFrom;
        f.seasonTo = r.seasonTo;
        f.humanOnly = r.humanOnly;
        f.unit = r.unit ? QString::fromUtf8(r.unit) : QString();
        f.preview = QString::fromLatin1(r.preview);
        f.feedVariant = r.feedVariant;
        foods.append(f);
    }
    return foods;
}
} // namespace

const QList<FoodItem>& all()
{
    static const QList<FoodItem> foods = build();   // thread-safe one-time construction
    return foods;
}

const FoodItem* find(const QString& id)
{
    for (const FoodItem& f : all()) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

QList<FoodItem> itemsFor(const QString& petId, const QString& petKind)
{
    QList<FoodItem> out;
    for (const FoodItem& f : all()) {
        if (isAvailableFor(f, petId, petKind))
            out.append(f);
    }
    return out;
}

bool isAvailableFor(const FoodItem& food, const QString& petId, const QString& petKind)
{
    if (!food.kind.isEmpty() ? food.kind != petKind : petKind == QLatin1String("plant"))
        return false;
    const bool human = isHumanCharacter(petId);
    if (food.humanOnly && !human)
        return false;
    if (human || food.pets.isEmpty())
        return food.pets.isEmpty();
    return food.pets.contains(petId);
}

bool isHumanCharacter(const QString& petId)
{
    return petId == QLatin1String("anime_girl") || petId == QLatin1String("swordsman")
           || petId == QLatin1String("limited_santa");
}

bool isInSeason(const FoodItem& food, const QDate& date)
{
    if (food.seasonFrom == 0)
        return true;
    const int md = date.month() * 100 + date.day();
    if (food.seasonFrom <= food.seasonTo)
        return food.seasonFrom <= md && md <= food.seasonTo;
    return md >= food.seasonFrom || md <= food.seasonTo;   // the window wraps the new year
}

bool isPremium(const FoodItem& food)
{
    return food.type == 1 || food.type == 3 || (food.type == 2 && food.price >= 400);
}

QColor priceTypeColor(int type)
{
    switch (type) {
    case 0: return QColor(255, 165, 60);
    case 1: return QColor(255, 100, 150);
    case 2: return QColor(100, 200, 100);
    case 3: return QColor(200, 130, 255);
    default: return QColor(180, 180, 180);
    }
}

int tier(const FoodItem& food)
{
    switch (food.type) {
    case 1: return 3;
    case 2: return food.price >= 500 ? 4 : food.price >= 400 ? 3 : 2;
    case 3: return 4;
    default: return 1;
    }
}

QDate today()
{
    const QDate fake = Env::date(Env::FakeDate, QStringLiteral("yyyy-MM-dd"));
    return fake.isValid() ? fake : Core::Clock::today();
}

} // namespace FoodCatalog
