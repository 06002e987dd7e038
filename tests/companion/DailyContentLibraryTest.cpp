#include "companion/DailyContentLibrary.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace DCL = DailyContentLibrary;

class DailyContentLibraryTest : public QObject
{
    Q_OBJECT

    // A program folder with a "content" sub-folder, a user content folder named by MB_CONTENT_DIR,
    // and a working directory without packs; the library forgets its load.
    struct Folders
    {
        QTemporaryDir program, user, cwd;
        QString savedCwd = QDir::currentPath();
        Folders(bool withProgram = true, bool withUser = true)
        {
            if (withProgram)
                QDir().mkpath(programContent());
            qputenv("MB_CONTENT_DIR", withUser ? user.path().toLocal8Bit() : QByteArray("/nonexistent/mb-content"));
            QDir::setCurrent(cwd.path());
            DCL::resetForTests(program.path());
        }
        ~Folders()
        {
            qunsetenv("MB_CONTENT_DIR");
            QDir::setCurrent(savedCwd);
        }
        QString programContent() const { return program.path() + "/content"; }
    };

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray pack(const QJsonArray& items, const QString& category = QString(),
                           const QString& version = QString())
    {
        QJsonObject o{{"items", items}};
        if (!category.isNull())
            o["category"] = category;
        if (!version.isNull())
            o["version"] = version;
        return QJsonDocument(o).toJson();
    }
    static QList<DailyContentItem> external() { return DCL::items().mid(DCL::builtinItems().size()); }
    static PackReport report(const QString& file)
    {
        for (const PackReport& r : DCL::packReports()) {
            if (r.file == file)
                return r;
        }
        return PackReport();
    }

private slots:
    void builtinsFollowTheirPattern()
    {
        const QList<DailyContentItem>& items = DCL::builtinItems();
        QCOMPARE(items.size(), 200);
        QMap<QString, int> jokeTags, healthTags, speakers, poets;
        QSet<QString> titles;
        for (int i = 0; i < items.size(); ++i) {
            const DailyContentItem& item = items.at(i);
            QCOMPARE(item.category, i / 20);
            QCOMPARE(item.index, -1);
            QVERIFY2(!item.text.contains('\n') && item.text.size() >= 8 && item.text.size() <= 53, qPrintable(item.text));
            QVERIFY(item.note.isEmpty());
            switch (item.category) {
            case DCL::CatRiddle:
                QVERIFY(item.answer.size() >= 1 && item.answer.size() <= 3);
                QCOMPARE(item.tag, QString("小学"));
                break;
            case DCL::CatHumor: ++jokeTags[item.tag]; break;
            case DCL::CatTrivia: QCOMPARE(item.tag, QString("动物")); break;
            case DCL::CatHealth: ++healthTags[item.tag]; break;
            case DCL::CatQuote: ++speakers[item.answer]; break;
            case DCL::CatPoem:
                QVERIFY2(item.text.size() >= 22 && item.text.size() <= 36, qPrintable(item.text));
                ++poets[item.tag];
                titles.insert(item.title + item.text);
                break;
            default: QVERIFY(item.answer.isEmpty() && item.tag.isEmpty());
            }
        }
        QCOMPARE(jokeTags, (QMap<QString, int>{{"生活", 10}, {"职场", 4}, {"科技", 4}, {"家庭", 2}}));
        QCOMPARE(healthTags, (QMap<QString, int>{{"用眼", 12}, {"颈椎", 5}, {"腰椎", 3}}));
        QCOMPARE(speakers, (QMap<QString, int>{{"孔子", 10}, {"林则徐", 2}, {"诸葛亮", 2}, {"老子", 1}, {"刘备", 1},
                                               {"周敦颐", 1}, {"范仲淹", 1}, {"顾炎武", 1}, {"《尚书》", 1}}));
        QCOMPARE(poets, (QMap<QString, int>{{"李白", 4}, {"杜甫", 3}, {"王维", 3}, {"白居易", 2}, {"孟浩然", 2},
                                            {"王之涣", 2}, {"王昌龄", 2}, {"王勃", 1}, {"贺知章", 1}}));
        QCOMPARE(titles.size(), 20);
        QCOMPARE(items.at(0).answer, QString("公鸡"));
        QCOMPARE(items.at(180).title, QString("静夜思"));
    }

    void categoryNames_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("notRiddleOrJoke");
        QTest::newRow("riddle") << 0 << "谜语" << false;
        QTest::newRow("joke") << 1 << "搞笑" << false;
        QTest::newRow("proverb") << 4 << "民间谚语" << true;
        QTest::newRow("poem") << 9 << "古诗词" << true;
        QTest::newRow("explore") << 10 << "其他" << true;
        QTest::newRow("negative") << -1 << "其他" << true;
    }
    void categoryNames()
    {
        QFETCH(int, category);
        QFETCH(QString, name);
        QFETCH(bool, notRiddleOrJoke);
        QCOMPARE(DCL::categoryName(category), name);
        QCOMPARE(DCL::isNotRiddleOrJoke(category), notRiddleOrJoke);
    }

    void withoutFoldersOnlyTheBuiltinsLoad()
    {
        Test::TestProfile profile;
        Folders folders(false, false);
        QCOMPARE(DCL::packVersion(), QString());   // runs the whole load
        QCOMPARE(DCL::items().size(), 200);
        QCOMPARE(DCL::programContentDir(), QString());
        QVERIFY(profile.logText().contains("[I][Content] no content dir; builtin fallback only (200 items)"));
        DailyContentItem out;
        out.text = "unchanged";
        QVERIFY(!DCL::pickFromCategory(DCL::CatExplore, out, -1));
        QCOMPARE(out.text, QString("unchanged"));
    }

    void shippedPacksLoadCleanly()
    {
        Test::TestProfile profile;
        Folders folders(false, false);
        DCL::resetForTests(qEnvironmentVariable("MB_SOURCE_DIR") + "/resources");
        QVERIFY(DCL::loadErrors().isEmpty());
        QCOMPARE(DCL::packReports().size(), 11);
        QMap<int, int> perCategory;
        for (const DailyContentItem& item : external())
            ++perCategory[item.category];
        for (int c = 0; c <= DCL::CatExplore; ++c)
            QVERIFY2(perCategory.value(c) >= 20, qPrintable(QString::number(c)));
        for (const DailyContentItem& item : external()) {
            if (item.category == DCL::CatPoem)
                QVERIFY(!item.tag.isEmpty() && !item.title.isEmpty());
            if (item.category == DCL::CatRiddle || item.category == DCL::CatQuote)
                QVERIFY(!item.answer.isEmpty());
        }
        QCOMPARE(DCL::packVersion(), QString("1.0.0"));
    }

    void userAndProgramFilesAreChosenByTheTable()
    {
        Test::TestProfile profile;
        Folders folders;
        const QByteArray same = pack({QJsonObject{{"text", "同一份"}}});
        write(folders.programContent() + "/same.json", same);
        write(folders.user.path() + "/same.json", same);
        write(folders.programContent() + "/quotes.json", pack({QJsonObject{{"text", "程序的"}}}));
        write(folders.user.path() + "/quotes.json", pack({QJsonObject{{"text", "用户的"}}}));
        write(folders.programContent() + "/program.json", pack({QJsonObject{{"text", "只在程序"}}}));
        write(folders.user.path() + "/user.json", pack({QJsonObject{{"text", "只在用户"}}}));

        QStringList texts;
        for (const DailyContentItem& item : external())
            texts << item.text;
        QCOMPARE(texts, (QStringList{"只在程序", "用户的", "同一份", "只在用户"}));

        const QString programDir = QDir(folders.programContent()).absolutePath() + "/";
        QCOMPARE(DCL::programContentDir(), programDir);
        const PackReport sameReport = report("same.json");
        QCOMPARE(sameReport.dir, programDir);
        QVERIFY(!sameReport.fromUser && !sameReport.shadowed && !sameReport.userOnly && !sameReport.fellBack);
        const PackReport quotes = report("quotes.json");
        QVERIFY(quotes.fromUser && quotes.shadowed && !quotes.userOnly);
        QCOMPARE(quotes.dir, QDir(folders.user.path()).absolutePath() + "/");
        const PackReport user = report("user.json");
        QVERIFY(user.fromUser && user.userOnly && !user.shadowed);
        QVERIFY(!report("program.json").fromUser);
        QVERIFY(profile.logText().contains("[I][Content] loaded 4 external items (4 files, 0 errors); bundled=" +
                                           programDir + " user=" + QDir(folders.user.path()).absolutePath() +
                                           "/; total 204"));
    }

    void userFolderThatIsTheProgramFolderReadsEachPackOnce()
    {
        Test::TestProfile profile;
        Folders folders;
        write(folders.programContent() + "/a.json", pack({QJsonObject{{"text", "一"}}, QJsonObject{{"text", "二"}}}));
        qputenv("MB_CONTENT_DIR", folders.programContent().toLocal8Bit());
        QCOMPARE(external().size(), 2);
        QVERIFY(!report("a.json").fromUser);
    }

    void brokenUserPackFallsBackToTheProgramOne()
    {
        Test::TestProfile profile;
        Folders folders;
        write(folders.programContent() + "/poems.json",
              pack({QJsonObject{{"text", "鹅，鹅，鹅，曲项向天歌。"}, {"author", "骆宾王"}}}));
        write(folders.user.path() + "/poems.json", "{ not json");
        QCOMPARE(external().size(), 1);
        QCOMPARE(external().at(0).tag, QString("骆宾王"));
        QCOMPARE(DCL::loadErrors(), QStringList{"poems.json"});
        const PackReport r = report("poems.json");
        QVERIFY(r.fellBack && r.shadowed && !r.fromUser);
        QCOMPARE(r.dir, QDir(folders.programContent()).absolutePath() + "/");
        const QString log = profile.logText();
        const int bad = log.indexOf("[W][Content] bad json in poems.json: ");
        QVERIFY(bad >= 0);
        QVERIFY(log.indexOf("[W][Content] user pack unreadable, using bundled: poems.json") > bad);
        QVERIFY(QFile::exists(folders.user.path() + "/poems.json"));   // left where it is
    }

    void failingPacksAreNamedInTheErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("warning");
        QTest::newRow("not an object") << QByteArray("[1,2]") << "bad json in x.json: ";
        QTest::newRow("no items") << QByteArray(R"({"items":[]})") << "pack has no items: x.json";
        QTest::newRow("items not an array") << QByteArray(R"({"items":{}})") << "pack has no items: x.json";
    }
    void failingPacksAreNamedInTheErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, warning);
        Test::TestProfile profile;
        Folders folders;
        write(folders.user.path() + "/x.json", content);
        QVERIFY(external().isEmpty());
        QCOMPARE(DCL::loadErrors(), QStringList{"x.json"});
        QVERIFY(profile.logText().contains("[W][Content] " + warning));
    }

    void categoriesResolve_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("packCategory");
        QTest::addColumn<QString>("itemCategory");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("warns");
        QTest::newRow("humor file") << "humor.json" << QString() << QString() << 1 << false;
        QTest::newRow("explore file") << "explore.json" << QString() << QString() << 10 << false;
        QTest::newRow("pack category") << "other.json" << "CatAsk" << QString() << 7 << false;
        QTest::newRow("pack category trimmed") << "other.json" << " CatQuote " << QString() << 8 << false;
        QTest::newRow("unknown pack category") << "other.json" << "Nonsense" << QString() << 1 << true;
        QTest::newRow("unknown, named file") << "riddles.json" << "Nonsense" << QString() << 0 << false;
        QTest::newRow("item category wins") << "humor.json" << QString() << "CatPoem" << 9 << false;
        QTest::newRow("item blank counts") << "other.json" << "CatAsk" << "CatQuote " << 7 << false;
        QTest::newRow("item case counts") << "health.json" << QString() << "catquote" << 6 << false;
    }
    void categoriesResolve()
    {
        QFETCH(QString, file);
        QFETCH(QString, packCategory);
        QFETCH(QString, itemCategory);
        QFETCH(int, expected);
        QFETCH(bool, warns);
        Test::TestProfile profile;
        QTemporaryDir dir;
        QJsonObject item{{"text", "一句新的话"}};
        if (!itemCategory.isNull())
            item["category"] = itemCategory;
        write(dir.path() + "/" + file, pack({item}, packCategory));
        QSet<QString> keys;
        QList<DailyContentItem> items;
        QStringList errors;
        QCOMPARE(DCL::loadPack(dir.path() + "/" + file, file, keys, items, errors), 1);
        QCOMPARE(items.at(0).category, expected);
        QCOMPARE(profile.logText().contains(
                     QString("unknown category \"%1\" in %2; items fall back to CatHumor").arg(packCategory.trimmed(), file)),
                 warns);
    }

    void itemFieldsAndDuplicates()
    {
        Test::TestProfile profile;
        QTemporaryDir dir;
        const QString firstRiddle = DCL::builtinItems().at(0).text;
        write(dir.path() + "/a.json",
              "\xEF\xBB\xBF" + pack({QJsonObject{{"text", QString("  " + firstRiddle + " ")}, {"category", "CatRiddle"}},
                                     QJsonObject{{"text", firstRiddle}, {"category", "CatHumor"}},
                                     QJsonObject{{"text", "诗一"}, {"category", "CatPoem"}, {"author", "甲"}, {"tag", "乙"}},
                                     QJsonObject{{"text", "诗二"}, {"category", "CatPoem"}, {"tag", "乙"}},
                                     QJsonObject{{"text", "名言"}, {"category", "CatQuote"}, {"author", "丙"}},
                                     QJsonObject{{"text", 7}}, QJsonValue(3), QJsonObject{{"text", "   "}}},
                                    QString(), "1.10"));
        write(dir.path() + "/b.json", pack({QJsonObject{{"text", "诗一"}, {"category", "CatPoem"}}}, QString(), "1.9"));

        QSet<QString> keys;
        for (const DailyContentItem& item : DCL::builtinItems())
            keys.insert(QString::number(item.category) + QChar(0x1F) + item.text);
        QList<DailyContentItem> items;
        QStringList errors;
        DCL::resetForTests(dir.path());
        QCOMPARE(DCL::loadPack(dir.path() + "/a.json", "a.json", keys, items, errors), 4);
        QCOMPARE(DCL::loadPack(dir.path() + "/b.json", "b.json", keys, items, errors), 0);
        QVERIFY(errors.isEmpty());   // all duplicates is no error
        QCOMPARE(items.at(0).category, 1);
        QCOMPARE(items.at(1).tag, QString("甲"));
        QCOMPARE(items.at(2).tag, QString("乙"));
        QVERIFY(items.at(3).answer.isEmpty() && items.at(3).tag.isEmpty());
        QCOMPARE(DCL::packVersion(), QString("1.9"));   // plain text comparison
    }

    void packsAreReadInCaseSensitiveNameOrder()
    {
        Test::TestProfile profile;
        Folders folders;
        write(folders.user.path() + "/a.json", pack({QJsonObject{{"text", "小写"}}}));
        write(folders.user.path() + "/B.json", pack({QJsonObject{{"text", "大写"}}}));
        write(folders.user.path() + "/.hidden.json", pack({QJsonObject{{"text", "隐藏"}}}));
        write(folders.user.path() + "/C.JSON", pack({QJsonObject{{"text", "大写后缀"}}}));
        QStringList texts;
        for (const DailyContentItem& item : external())
            texts << item.text;
        QCOMPARE(texts, (QStringList{"大写", "大写后缀", "小写"}));
    }
};

MB_TEST_MAIN(DailyContentLibraryTest)
#include "DailyContentLibraryTest.moc"
