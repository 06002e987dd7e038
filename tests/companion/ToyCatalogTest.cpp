#include "companion/ToyCatalog.h"
#include "tests/support/TestProfile.h"

class ToyCatalogTest : public QObject
{
    Q_OBJECT
private slots:
    void listAndLookups()
    {
        const QList<const ToyDef*> toys = ToyCatalog::all();
        QStringList ids;
        for (const ToyDef* toy : toys)
            ids.append(toy->id);
        QCOMPARE(ids, (QStringList{"cat_wand", "yarn_ball", "rubber_ball", "confetti_cannon", "golden_willow",
                                   "chrysanthemum"}));
        QCOMPARE(ToyCatalog::all(), toys);

        const ToyDef* ball = ToyCatalog::find(QStringLiteral("rubber_ball"));
        QCOMPARE(ball, toys.at(2));
        QCOMPARE(ball->name, QStringLiteral("小皮球"));
        QCOMPARE(ball->price, 125);
        QCOMPARE(ball->energy, 12);
        QCOMPARE(ball->mood, 5);
        QVERIFY(!ball->consumable);
        QVERIFY(!ball->available);
        QCOMPARE(ball->icon, QStringLiteral(":/icons/toy_rubber_ball.png"));

        const ToyDef* box = ToyCatalog::find(QStringLiteral("chrysanthemum"));
        QCOMPARE(box->name, QStringLiteral("🎆 花开富贵"));
        QCOMPARE(box->verb, QStringLiteral("整屏 · 一盒 8 响"));
        QCOMPARE(box->price, 260);
        QVERIFY(box->consumable && box->available);

        QCOMPARE(ToyCatalog::find(QString()), nullptr);
        QCOMPARE(ToyCatalog::find(QStringLiteral("Rubber_ball")), nullptr);
        QCOMPARE(ToyCatalog::toysForPet(QStringLiteral("cat")), toys);
    }
};

MB_TEST_MAIN(ToyCatalogTest)
#include "ToyCatalogTest.moc"
