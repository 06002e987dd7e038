#include "companion/FoodCatalog.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"


namespace {
QStringList ids(const QList<FoodItem>& foods)
{
    QStringList out;
    for (const FoodItem& f : foods)
        out.append(f.id);
    return out;
}

FoodItem food(int type, int price, int from = 0, int to = 0)
{
    FoodItem f;
    f.type = type;
    f.price = price;
    f.seasonFrom = from;
    f.seasonTo = to;
    return f;
}
} // namespace

class FoodCatalogTest : public QObject
{
    Q_OBJECT
private slots:
    void catalogueEntries()
    {
        const QList<FoodItem>& foods = FoodCatalog::all();
        QCOMPARE(foods.size(), 25);
        QCOMPARE(&FoodCatalog::all(), &foods);
        for (const FoodItem& f : foods)
            QCOMPARE(f.icon, QStringLiteral(":/icons/food_%1.png").arg(f.id));

        const FoodItem* steak = FoodCatalog::find(QStringLiteral("corgi_steak"));
        QVERIFY(steak);
        QCOMPARE(steak, FoodCatalog::find(QStringLiteral("corgi_steak")));
        QCOMPARE(steak->name, QStringLiteral("豪华牛排大餐"));
        QCOMPARE(steak->type, 1);
        QCOMPARE(steak->price, 100);
        QCOMPARE(steak->satietyGain, 35);
        QCOMPARE(steak->moodGain, 18);
        QCOMPARE(steak->energyGain, 15);
        QCOMPARE(steak->pets, QStringList{QStringLiteral("corgi")});
        QVERIFY(!FoodCatalog::find(QStringLiteral("CORGI_STEAK")));
        QVERIFY(!FoodCatalog::find(QString()));

        const FoodItem* senbei = FoodCatalog::find(QStringLiteral("senbei_pack"));
        QCOMPARE(senbei->quantity, 12);
        QCOMPARE(senbei->unit, QStringLiteral("枚"));
        QCOMPARE(senbei->feedVariant, 2);
        QCOMPARE(senbei->preview, QStringLiteral(":/products/food_senbei_pack_bite_preview.png"));
        const FoodItem* solution = FoodCatalog::find(QStringLiteral("nutrient_solution"));
        QCOMPARE(solution->kind, QStringLiteral("plant"));
        QCOMPARE(solution->quantity, 8);
        QCOMPARE(solution->unit, QStringLiteral("次"));
        const FoodItem* newYear = FoodCatalog::find(QStringLiteral("fest_newyear"));
        QCOMPARE(newYear->seasonFrom, 121);
        QCOMPARE(newYear->seasonTo, 220);
        QVERIFY(FoodCatalog::find(QStringLiteral("fest_santa"))->humanOnly);
    }

    void foodsPerCharacter_data()
    {
        QTest::addColumn<QString>("petId");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("corgi") << "corgi" << ""
                               << QStringList{"starlight_cookie", "moon_can", "senbei_pack", "golden_dragon",
                                              "corgi_bone", "corgi_steak", "fest_moon", "fest_dragon",
                                              "fest_newyear"};
        QTest::newRow("human") << "anime_girl" << ""
                               << QStringList{"starlight_cookie", "moon_can", "rainbow_tower", "senbei_pack",
                                              "golden_dragon", "monthly_cake", "fest_santa", "fest_moon",
                                              "fest_dragon", "fest_newyear", "exclusive_cookie"};
        QTest::newRow("plant") << "corgi" << "plant" << QStringList{"fertilizer", "nutrient_solution"};
        QTest::newRow("character ids are exact") << "Corgi" << ""
                                                 << QStringList{"starlight_cookie", "moon_can", "senbei_pack",
                                                                "golden_dragon", "fest_moon", "fest_dragon",
                                                                "fest_newyear"};
    }

    void foodsPerCharacter()
    {
        QFETCH(QString, petId);
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        QCOMPARE(ids(FoodCatalog::itemsFor(petId, kind)), expected);
    }

    void humanCharacters()
    {
        for (const char* id : {"anime_girl", "swordsman", "limited_santa"})
            QVERIFY(FoodCatalog::isHumanCharacter(QString::fromLatin1(id)));
        QVERIFY(!FoodCatalog::isHumanCharacter(QStringLiteral("Swordsman")));
        QVERIFY(!FoodCatalog::isHumanCharacter(QStringLiteral("corgi")));
    }

    void seasons_data()
    {
        QTest::addColumn<QString>("foodId");   // empty: a food sold 1 December to 15 January
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("expected");
        QTest::newRow("santa first day") << "fest_santa" << QDate(2026, 12, 20) << true;
        QTest::newRow("santa last day") << "fest_santa" << QDate(2030, 12, 26) << true;
        QTest::newRow("santa over") << "fest_santa" << QDate(2026, 12, 27) << false;
        QTest::newRow("new year first") << "fest_newyear" << QDate(2027, 1, 21) << true;
        QTest::newRow("new year last") << "fest_newyear" << QDate(2027, 2, 20) << true;
        QTest::newRow("new year early") << "fest_newyear" << QDate(2027, 1, 20) << false;
        QTest::newRow("always") << "cat_fish" << QDate(2027, 7, 1) << true;
        QTest::newRow("wrap, December") << "" << QDate(2026, 12, 31) << true;
        QTest::newRow("wrap, January") << "" << QDate(2027, 1, 10) << true;
        QTest::newRow("wrap, last day") << "" << QDate(2027, 1, 15) << true;
        QTest::newRow("wrap, over") << "" << QDate(2027, 1, 16) << false;
        QTest::newRow("wrap, before") << "" << QDate(2026, 11, 30) << false;
    }

    void seasons()
    {
        QFETCH(QString, foodId);
        QFETCH(QDate, date);
        QFETCH(bool, expected);
        const FoodItem f = foodId.isEmpty() ? food(3, 220, 1201, 115) : *FoodCatalog::find(foodId);
        QCOMPARE(FoodCatalog::isInSeason(f, date), expected);
    }

    void fakeDate_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDate>("expected");
        const QDate real(2026, 3, 14);
        QTest::newRow("valid") << QByteArray("2025-12-24") << QDate(2025, 12, 24);
        QTest::newRow("month 13") << QByteArray("2025-13-01") << real;
        QTest::newRow("day first") << QByteArray("24-12-2025") << real;
        QTest::newRow("empty") << QByteArray("") << real;
    }

    void fakeDate()
    {
        QFETCH(QByteArray, value);
        QFETCH(QDate, expected);
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        QCOMPARE(FoodCatalog::today(), QDate(2026, 3, 14));
        qputenv("MB_FAKE_DATE", value);
        QCOMPARE(FoodCatalog::today(), expected);
        qunsetenv("MB_FAKE_DATE");
    }

    void premiumAndTier_data()
    {
        QTest::addColumn<QString>("foodId");   // empty: the type and price columns make the food
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("price");
        QTest::addColumn<bool>("premium");
        QTest::addColumn<int>("tier");
        QTest::newRow("cat_fish") << "cat_fish" << 0 << 0 << false << 1;
        QTest::newRow("cat_tuna") << "cat_tuna" << 0 << 0 << true << 3;
        QTest::newRow("moon_can") << "moon_can" << 0 << 0 << false << 2;
        QTest::newRow("fest_moon") << "fest_moon" << 0 << 0 << true << 4;
        QTest::newRow("general 399") << "" << 2 << 399 << false << 2;
        QTest::newRow("general 450") << "" << 2 << 450 << true << 3;
        QTest::newRow("general 500") << "" << 2 << 500 << true << 4;
        QTest::newRow("unknown type") << "" << 7 << 900 << false << 1;
    }

    void premiumAndTier()
    {
        QFETCH(QString, foodId);
        QFETCH(int, type);
        QFETCH(int, price);
        QFETCH(bool, premium);
        QFETCH(int, tier);
        const FoodItem f = foodId.isEmpty() ? food(type, price) : *FoodCatalog::find(foodId);
        QCOMPARE(FoodCatalog::isPremium(f), premium);
        QCOMPARE(FoodCatalog::tier(f), tier);
    }
};

MB_TEST_MAIN(FoodCatalogTest)
#include "FoodCatalogTest.moc"
