#include "companion/Character.h"
#include "companion/CharacterLibrary.h"
#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>

using Core::CharacterLibrary;

class CharacterLibraryTest : public QObject
{
    Q_OBJECT

    static void writeDownloaded(const Test::TestProfile& profile, const QByteArray& characters)
    {
        QDir().mkpath(profile.configDir() + "/mossbell");
        QFile f(profile.configDir() + "/mossbell/downloaded.json");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"version":1,"characters":)" + characters + "}");
        f.close();
        profile.restartStore();
    }

private slots:
    void rosterHasTheBuiltInsInOrderThenTheInstalled()
    {
        Test::TestProfile profile;
        writeDownloaded(profile, R"([{"id":"owl","name":"猫头鹰"},{"id":"cat","name":"假猫"},{"id":"bee"},
                                     {"name":"无名"},{"name":"又一个"},{"id":"owl","name":"重复"}])");
        auto* library = CharacterLibrary::instance();
        QSignalSpy loaded(library, &CharacterLibrary::charactersLoaded);
        library->load();
        QCOMPARE(loaded.size(), 1);

        QStringList ids, names;
        QList<int> kinds;
        for (const Desktop::Character* c : library->unlockedCharacters()) {
            ids << c->id();
            names << c->name();
            kinds << c->kind();
        }
        QCOMPARE(ids, (QStringList{"corgi", "cat", "red_panda", "rabbit", "hamster", "fox", "cactus", "flaming_katy",
                                   "phalaenopsis", "flamingo_flower", "mexican_snowball", "anime_girl", "swordsman",
                                   "limited_santa", "owl", "bee", ""}));
        QCOMPARE(names.mid(0, 3), (QStringList{"柯基", "猫咪", "小熊猫"}));
        QCOMPARE(names.mid(11), (QStringList{"二次元少女", "武侠剑客", "圣诞限定", "猫头鹰", "bee", "无名"}));
        QCOMPARE(kinds, (QList<int>{0, 1, 1, 2, 2, 2, 5, 5, 5, 5, 5, 3, 3, 4, 4, 4, 4}));
        QCOMPARE(library->characters(), library->unlockedCharacters());

        QCOMPARE(library->character("cat")->name(), QString("猫咪"));
        QVERIFY(!library->character("Cat"));
        QVERIFY(!library->character("nobody"));
        for (const Desktop::Character* c : library->characters())
            QVERIFY(c->id() == "corgi" || c->pixmap().isNull());
        // The dog's still picture comes from the built-in resource, prepared (its white margin trimmed).
        const QImage corgi(QStringLiteral(":/characters/corgi.png"));
        const QPixmap still = library->character("corgi")->pixmap();
        QVERIFY(!still.isNull());
        QVERIFY(still.width() <= corgi.width() && still.height() <= corgi.height());

        // A reload rebuilds the roster from the store, once per load.
        Core::ConfigManager::instance()->addDownloadedCharacter("moth", "");
        library->load();
        QCOMPARE(library->characters().size(), 18);
        QCOMPARE(library->characters().last()->name(), QString("moth"));
    }

    // Pet windows keep the record of their character; installing or removing a package reloads.
    void reloadKeepsTheRecordsHandedOut()
    {
        Test::TestProfile profile;
        writeDownloaded(profile, R"([{"id":"owl","name":"猫头鹰"}])");
        auto* library = CharacterLibrary::instance();
        library->load();
        const QPointer<Desktop::Character> corgi = library->character("corgi");
        const QPointer<Desktop::Character> owl = library->character("owl");
        QVERIFY(corgi && owl);

        writeDownloaded(profile, R"([{"id":"bee"}])");
        library->load();
        QCOMPARE(library->character("corgi"), corgi.data());
        QVERIFY(!corgi->pixmap().isNull());
        QVERIFY2(owl, "a character that left the roster is still held by its window");
        QCOMPARE(owl->id(), QString("owl"));
        QVERIFY(!library->character("owl"));
        QVERIFY(!library->characters().contains(owl.data()));
        QCOMPARE(library->characters().last()->id(), QString("bee"));

        writeDownloaded(profile, R"([{"id":"owl","name":"雪鸮"},{"id":"bee"}])");
        library->load();
        QCOMPARE(library->character("owl"), owl.data());
        QCOMPARE(owl->name(), QString("雪鸮"));
        QCOMPARE(owl->kind(), 4);
        QCOMPARE(library->characters().size(), 16);
    }

    void picturePreparation_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("cleared");   // a pixel expected transparent afterwards, or (-1,-1)

        QImage opaque(6, 4, QImage::Format_ARGB32);
        opaque.fill(qRgb(200, 10, 10));
        QTest::newRow("opaque keeps its size") << opaque << QSize(6, 4) << QPoint(-1, -1);

        QImage framed(8, 6, QImage::Format_RGB32);
        framed.fill(Qt::white);
        QPainter(&framed).fillRect(1, 1, 6, 4, QColor(90, 60, 30));
        framed.setPixel(3, 2, qRgb(250, 252, 255));   // near-white inside the figure
        QTest::newRow("white margin removed exactly") << framed << QSize(6, 4) << QPoint(2, 1);

        QImage column(5, 5, QImage::Format_ARGB32);
        column.fill(Qt::transparent);
        for (int y = 0; y < 5; ++y)
            column.setPixel(2, y, qRgba(0, 0, 0, 255));
        QTest::newRow("single column is not cropped") << column << QSize(5, 5) << QPoint(-1, -1);

        QImage row(5, 5, QImage::Format_ARGB32);
        row.fill(Qt::transparent);
        for (int x = 0; x < 5; ++x)
            row.setPixel(x, 3, qRgba(0, 0, 0, 255));
        QTest::newRow("single row is not cropped") << row << QSize(5, 5) << QPoint(-1, -1);
    }
    void picturePreparation()
    {
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        QFETCH(QPoint, cleared);
        const QImage result = CharacterLibrary::trimTransparentBorder(CharacterLibrary::clearNearWhite(picture));
        QCOMPARE(result.size(), size);
        if (cleared.x() >= 0)
            QCOMPARE(result.pixel(cleared), 0u);
        QVERIFY(CharacterLibrary::clearNearWhite(QImage()).isNull());
    }

    void themeSignalsOnlyOnChange()
    {
        auto* library = CharacterLibrary::instance();
        QCOMPARE(CharacterLibrary::availableThemes(), (QStringList{"cute", "anime", "wuxia"}));
        library->setTheme("cute");
        QSignalSpy spy(library, &CharacterLibrary::themeChanged);
        library->setTheme("cute");
        library->setTheme("anime");
        library->setTheme("anime");
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("anime"));
    }

    void characterActionsAndFrames()
    {
        Desktop::Character c;
        QSignalSpy spy(&c, &Desktop::Character::actionChanged);
        c.setCurrentAction(0);
        c.setCurrentAction(5);
        c.setCurrentAction(5);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 5);
        QVERIFY(c.frames(3).isEmpty());
        QVERIFY(!c.hasFrames());
        QCOMPARE(Desktop::Character::petActionFor(3), QString("interact_click"));
        QCOMPARE(Desktop::Character::petActionFor(7), QString("interact_click"));
        QCOMPARE(Desktop::Character::petActionFor(6), QString("interact_hello"));
        QCOMPARE(Desktop::Character::petActionFor(8), QString());
    }
};

MB_TEST_MAIN(CharacterLibraryTest)
#include "CharacterLibraryTest.moc"
