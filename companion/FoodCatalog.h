#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A built-in food.
struct FoodItem
{
    QString id;
    QString name;
    QString icon;
    int type = 0;   // 0 free, 1 exclusive, 2 general (plant supplies too), 3 limited
    int price = 0;
    int satietyGain = 0;
    int moodGain = 0;
    int energyGain = 0;
    QStringList pets;   // the characters it is limited to; empty: any
    QString kind;       // "plant" for plant supplies
    int quantity = 1;
    int seasonFrom = 0;   // month * 100 + day; 0: always on sale
    int seasonTo = 0;
    bool humanOnly = false;
    QString unit;
    QString preview;
    int feedVariant = 0;
};

// The built-in foods, built on first use and kept until the process ends.
namespace FoodCatalog {

const QList<FoodItem>& all();
// Valid until the process ends; null when no food has the id.
const FoodItem* find(const QString& id);
QList<FoodItem> itemsFor(const QString& petId, const QString& petKind);
bool isAvailableFor(const FoodItem& food, const QString& petId, const QString& petKind);
bool isHumanCharacter(const QString& petId);
bool isInSeason(const FoodItem& food, const QDate& date);
bool isPremium(const FoodItem& food);
int tier(const FoodItem& food);
// The colour of a price type (FoodItem::type), for a food drawn without its picture; grey for no type.
QColor priceTypeColor(int type);
// Today's date for the season rules; MB_FAKE_DATE ("yyyy-MM-dd") stands in when it parses.
QDate today();

} // namespace FoodCatalog
