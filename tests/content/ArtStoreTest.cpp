#include "content/ArtStore.h"
#include "core/ConfigManager.h"
#include "tests/support/TestProfile.h"

#include <QSignalSpy>

#include <csignal>
#include <sys/resource.h>

using Core::ArtEntry;
using Core::ArtStore;

class ArtStoreTest : public QObject
{
    Q_OBJECT

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QString cacheDir() { return Core::ConfigManager::instance()->dataDir() + "/shopart_images"; }
    static QString indexPath() { return Core::ConfigManager::instance()->dataDir() + "/shopart.json"; }

    // An art folder under MB_ART_DIR and a working folder with "resources", for the time of a case.
    struct Folders
    {
        explicit Folders(const Test::TestProfile& profile)
            : art(profile.root() + "/art"), work(profile.root() + "/work"), previous(QDir::currentPath())
        {
            QDir().mkpath(art);
            QDir().mkpath(work + "/resources");
            qputenv("MB_ART_DIR", art.toLocal8Bit());
            QDir::setCurrent(work);
        }
        ~Folders()
        {
            qunsetenv("MB_ART_DIR");
            QDir::setCurrent(previous);
        }
        QString art, work, previous;
    };

    static ArtEntry entry(const QString& rel, const QString& sha = QString())
    {
        return ArtEntry{rel, sha, 0, "/api/shopart/file/" + rel};
    }

private slots:
    void resolvePathSearchesTheFoldersInOrder_data()
    {
        QTest::addColumn<QStringList>("holders");   // of "icons/food_apple.png": "env", "cache", "work"
        QTest::addColumn<QString>("found");         // which one resolvePath gives; empty: the path unchanged
        QTest::newRow("override before everything") << QStringList{"env", "cache", "work"} << "env";
        QTest::newRow("cache before the working folder") << QStringList{"cache", "work"} << "cache";
        QTest::newRow("working folder's resources") << QStringList{"work"} << "work";
        QTest::newRow("nowhere") << QStringList() << "";
    }
    void resolvePathSearchesTheFoldersInOrder()
    {
        QFETCH(QStringList, holders);
        QFETCH(QString, found);
        Test::TestProfile profile;
        Folders folders(profile);
        const QMap<QString, QString> roots{
            {"env", folders.art}, {"cache", cacheDir()}, {"work", folders.work + "/resources"}};
        for (const QString& holder : holders)
            writeFile(roots[holder] + "/icons/food_apple.png", holder.toUtf8());
        const QString logical = ":/icons/food_apple.png";
        const QString resolved = ArtStore::instance()->resolvePath(logical);
        if (found.isEmpty()) {
            QCOMPARE(resolved, logical);
            QVERIFY(!ArtStore::instance()->contains(logical));
            return;
        }
        QCOMPARE(contents(resolved), found.toUtf8());
        QVERIFY(ArtStore::instance()->contains(logical));
        // Unset, the override is no longer looked at.
        qunsetenv("MB_ART_DIR");
        if (found == "env" && holders.size() > 1)
            QCOMPARE(contents(ArtStore::instance()->resolvePath(logical)), holders[1].toUtf8());
    }

    void builtInLogoIsContained()
    {
        Test::TestProfile profile;
        Folders folders(profile);
        // No art folder of the profile has it: the resources beside the program (a build links them
        // there), else the built-in resource itself.
        const QString resolved = ArtStore::instance()->resolvePath(":/icons/tray.png");
        QVERIFY2(resolved == ":/icons/tray.png" || resolved.endsWith("/resources/icons/tray.png"), qPrintable(resolved));
        QVERIFY(!resolved.startsWith(profile.root()));
        QVERIFY(ArtStore::instance()->contains(":/icons/tray.png"));
    }

    void pathsThatAreNotSearched_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << "";
        QTest::newRow("prefix alone") << ":/";
        QTest::newRow("climbing") << ":/../outside.png";
        QTest::newRow("climbing inside") << ":/icons/../../outside.png";
        QTest::newRow("leading slash") << "://outside.png";
        QTest::newRow("leading backslash") << ":/\\outside.png";
        QTest::newRow("colon") << ":/c:outside.png";
    }
    void pathsThatAreNotSearched()
    {
        QFETCH(QString, path);
        Test::TestProfile profile;
        Folders folders(profile);
        // What a search would find, were these paths joined to the folders.
        writeFile(profile.root() + "/outside.png", "outside");
        writeFile(folders.art + "/outside.png", "override");
        QCOMPARE(ArtStore::instance()->resolvePath(path), path);
        QCOMPARE(ArtStore::instance()->contains(path), false);
    }

    void otherPathsStandForThemselves()
    {
        Test::TestProfile profile;
        const QString file = profile.root() + "/picture.png";
        QCOMPARE(ArtStore::instance()->resolvePath(file), file);
        QVERIFY(!ArtStore::instance()->contains(file));
        writeFile(file, "x");
        QVERIFY(ArtStore::instance()->contains(file));
    }

    void pending_data()
    {
        QTest::addColumn<QString>("catalogSha");
        QTest::addColumn<QString>("recordedSha");   // "-": no record
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("pending");
        const QString a(64, 'a');
        const QString b(64, 'b');
        QTest::newRow("no digest, cached") << "" << "-" << true << false;
        QTest::newRow("no digest, missing") << "" << "-" << false << true;
        QTest::newRow("same digest, cached") << a << a << true << false;
        QTest::newRow("same digest, file gone") << a << a << false << true;
        QTest::newRow("changed digest, cached") << b << a << true << true;
        QTest::newRow("digest, never stored") << a << "-" << true << true;
    }
    void pending()
    {
        QFETCH(QString, catalogSha);
        QFETCH(QString, recordedSha);
        QFETCH(bool, cached);
        QFETCH(bool, pending);
        Test::TestProfile profile;
        ArtStore* store = ArtStore::instance();
        if (recordedSha != "-")
            QVERIFY(store->storeFile("icons/toy_ball.png", "old", recordedSha));
        if (!cached)
            QFile::remove(cacheDir() + "/icons/toy_ball.png");
        else if (recordedSha == "-")
            writeFile(cacheDir() + "/icons/toy_ball.png", "hand-made");
        store->setCatalog({entry("icons/toy_ball.png", catalogSha)});
        QCOMPARE(store->pendingDownloads().size(), pending ? 1 : 0);
    }

    void catalogueKeepsSafeEntriesAndSurvivesARestart()
    {
        Test::TestProfile profile;
        ArtStore* store = ArtStore::instance();
        QVERIFY(store->storeFile("icons/food_old.png", "old", ""));
        QSignalSpy changed(store, &ArtStore::catalogChanged);
        const QList<ArtEntry> catalogue{entry("icons/b.png"), entry(""), entry("../x.png"), entry("icons/a.png"),
                                        entry("c:x.png"), entry("/abs.png")};
        store->setCatalog(catalogue);
        store->setCatalog(catalogue);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(store->entries().size(), 2);
        QCOMPARE(store->entries()[0].rel, QString("icons/b.png"));
        QCOMPARE(store->entries()[1].rel, QString("icons/a.png"));
        // The file of an entry that left the catalogue is still found.
        QCOMPARE(contents(store->resolvePath(":/icons/food_old.png")), QByteArray("old"));

        Core::Singleton<ArtStore>::reset();
        store = ArtStore::instance();
        QCOMPARE(store->entries().size(), 2);
        QCOMPARE(store->entries()[1].url, QString("/api/shopart/file/icons/a.png"));
        // The record of the stored file came back too: with no digest it is not pending.
        store->setCatalog({entry("icons/food_old.png")});
        QVERIFY(store->pendingDownloads().isEmpty());
    }

    void storeFileWritesWholeOrNothing()
    {
        Test::TestProfile profile;
        ArtStore* store = ArtStore::instance();
        const QString sha(64, 'a');
        QSignalSpy ready(store, &ArtStore::artReady);
        QVERIFY(!store->storeFile("icons/food_pie.png", QByteArray(), sha));
        QVERIFY(!store->storeFile("../food_pie.png", "x", sha));
        QVERIFY(store->storeFile("icons/food_pie.png", "first copy", sha));
        QCOMPARE(ready.takeFirst().value(0).toString(), QString(":/icons/food_pie.png"));

        // A writer stopped part-way (here by a file-size limit) leaves the previous copy and no ".part".
        const QString newSha(64, 'b');
        store->setCatalog({entry("icons/food_pie.png", newSha)});
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limited = saved;
        limited.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool stored = store->storeFile("icons/food_pie.png", QByteArray(64 * 1024, 'n'), newSha);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!stored);
        QCOMPARE(contents(cacheDir() + "/icons/food_pie.png"), QByteArray("first copy"));
        QCOMPARE(QDir(cacheDir() + "/icons").entryList(QDir::Files | QDir::Hidden), QStringList{"food_pie.png"});
        QCOMPARE(store->pendingDownloads().size(), 1);
        QVERIFY(ready.isEmpty());
    }

    void damagedIndexIsSetAside()
    {
        Test::TestProfile profile;
        writeFile(indexPath(), "{\"art\": [");
        ArtStore* store = ArtStore::instance();
        QVERIFY(store->entries().isEmpty());
        QCOMPARE(contents(indexPath() + ".bad"), QByteArray("{\"art\": ["));
        store->setCatalog({entry("icons/a.png")});
        QCOMPARE(contents(indexPath() + ".bad"), QByteArray("{\"art\": ["));
        QVERIFY(contents(indexPath()).contains("icons/a.png"));
    }
};

MB_TEST_MAIN(ArtStoreTest)
#include "ArtStoreTest.moc"
