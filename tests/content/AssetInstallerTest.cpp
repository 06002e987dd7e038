#include "content/AssetManager.h"
#include "core/FileIo.h"
#include "tests/support/TestProfile.h"
#include "tests/support/ZipFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using Core::AssetManager;
using Test::ZipEntry;

class AssetInstallerTest : public QObject
{
    Q_OBJECT

    static QString sha(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    // Every file under `dir` with its bytes.
    static QMap<QString, QByteArray> snapshot(const QString& dir)
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files.insert(QDir(dir).relativeFilePath(path), f.readAll());
        }
        return files;
    }

    static QStringList entriesOf(const QString& dir)
    {
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static const QList<ZipEntry>& sprites()
    {
        static const QList<ZipEntry> files{{"sprites/idle.png", "twelve bytes"}, {"sprites/walk.png", "walking"}};
        return files;
    }

    static QJsonObject manifestObject(const QString& version = "1.0")
    {
        return QJsonDocument::fromJson(Test::manifestFor("pip", version, sprites())).object();
    }

    // A package whose manifest is `manifest` as given, with the sprites and a config of `configVersion`.
    static QByteArray withManifest(const QJsonObject& manifest, const QString& configVersion = "1.0",
                                   const QList<ZipEntry>& files = sprites())
    {
        const QJsonObject pet = configVersion.isEmpty() ? QJsonObject{{"id", "pip"}}
                                                        : QJsonObject{{"id", "pip"}, {"version", configVersion}};
        QList<ZipEntry> entries{{"config.json", QJsonDocument(QJsonObject{{"pet", pet}}).toJson()},
                                {"manifest.json", QJsonDocument(manifest).toJson()}};
        entries.append(files);
        return Test::makeZip(entries);
    }

    static QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value)
    {
        if (value.isUndefined())
            object.remove(key);
        else
            object.insert(key, value);
        return object;
    }

    // The manifest with its first file entry changed.
    static QJsonObject withEntry(const QString& key, const QJsonValue& value)
    {
        QJsonObject manifest = manifestObject();
        QJsonArray files = manifest.value("files").toArray();
        files.replace(0, with(files.at(0).toObject(), key, value));
        manifest.insert("files", files);
        return manifest;
    }

    static const QByteArray& inflatingPackage()
    {
        static const QByteArray zip = Test::makePackage(
            "pip", "1.0", "1.0", {{"sprites/huge.bin", QByteArray(int(AssetManager::kMaxUnpackedBytes) + 1024, '\0')}});
        return zip;
    }

private slots:
    void install_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");     // empty: installs
        QTest::addColumn<QString>("version");

        const QByteArray good =
            Test::makePackage("pip", "1.0", "1.0", sprites() + QList<ZipEntry>{{"notes/", {}, ZipEntry::Folder, {}, 0755}});
        QTest::newRow("html page") << QByteArray("<html><body>busy</body></html>") << "response is not a zip" << "";
        QTest::newRow("three bytes") << QByteArray("PK\x03", 3) << "response is not a zip" << "";
        QTest::newRow("no config") << Test::makeZip({{"manifest.json", Test::manifestFor("pip", "1.0", sprites())}})
                                   << "package has no config.json" << "";
        QTest::newRow("manifest version 2") << withManifest(with(manifestObject(), "manifest_version", 2))
                                            << "manifest: unsupported manifest_version 2" << "";
        QTest::newRow("manifest version absent") << withManifest(with(manifestObject(), "manifest_version", QJsonValue::Undefined))
                                                 << "manifest: unsupported manifest_version 0" << "";
        QTest::newRow("id differs in case") << withManifest(with(manifestObject(), "id", "Pip"))
                                            << "manifest: id mismatch: manifest says 'Pip', expected 'pip'" << "";
        QTest::newRow("needs a newer app") << withManifest(with(manifestObject(), "min_app_version", "1.6"))
                                           << "manifest: needs app 1.6, this build is 1.5.2" << "";
        QTest::newRow("needs 1.5") << withManifest(with(manifestObject(), "min_app_version", "1.5")) << "" << "1.0";
        for (const char* path : {"../a", "C:x", "/a", "\\a"})
            QTest::newRow(qPrintable(QString("bad path ") + path))
                << withManifest(withEntry("path", QString(path)))
                << QString("manifest: bad files[] entry: '%1'").arg(path) << "";
        QTest::newRow("negative size") << withManifest(withEntry("size", -1))
                                       << "manifest: bad files[] entry: 'sprites/idle.png'" << "";
        QTest::newRow("no sha256") << withManifest(withEntry("sha256", QJsonValue::Undefined))
                                   << "manifest: bad files[] entry: 'sprites/idle.png'" << "";
        QTest::newRow("size 12.9 counts 12") << withManifest(withEntry("size", 12.9)) << "" << "1.0";
        QTest::newRow("upper-case sha256")
            << withManifest(withEntry("sha256", sha("twelve bytes").toUpper())) << "" << "1.0";
        QTest::newRow("config older than manifest") << withManifest(manifestObject("1.1.0"), "1.0.0")
                                                    << "config.json says version 1.0.0, manifest says 1.1.0" << "";
        QTest::newRow("config without version") << withManifest(manifestObject("1.1.0"), "")
                                                << "config.json says version (none), manifest says 1.1.0" << "";
        QTest::newRow("listed file missing") << withManifest(withEntry("path", "sprites/gone.png"))
                                             << "missing file: sprites/gone.png" << "";
        QTest::newRow("folder listed") << withManifest(withEntry("path", "sprites")) << "missing file: sprites" << "";
        QTest::newRow("size mismatch") << withManifest(withEntry("size", 13)) << "size mismatch: sprites/idle.png" << "";
        QTest::newRow("sha mismatch") << withManifest(withEntry("sha256", sha("other")))
                                      << "sha256 mismatch: sprites/idle.png" << "";
        QTest::newRow("no manifest") << Test::makePackage("pip", "", "0.9", sprites(), false) << "" << "0.9";
        QTest::newRow("climbing entry") << Test::makePackage("pip", "1.0", "1.0", sprites() + QList<ZipEntry>{{"../../x", "x"}})
                                        << "extract failed: ../../x (climbs out of the folder)" << "";
        QTest::newRow("absolute entry") << Test::makePackage("pip", "1.0", "1.0", sprites() + QList<ZipEntry>{{"/x", "x"}})
                                        << "extract failed: /x (an absolute or drive path)" << "";
        QTest::newRow("backslash climbing entry")
            << Test::makePackage("pip", "1.0", "1.0", sprites() + QList<ZipEntry>{{"..\\..\\x", "x"}})
            << "extract failed: ../../x (climbs out of the folder)" << "";
        // Names that would show other than they are: refused before anything is unpacked, logged with "?".
        const QChar rlo(0x202E), rli(0x2067);
        const QList<QStringList> hiddenNames{
            {"sprites/a\nb.png", "sprites/a?b.png (a control character in the name)"},
            {"sprites/\a.png", "sprites/?.png (a control character in the name)"},
            {"sprites/pic" + QString(rlo) + "gnp.exe", "sprites/pic?gnp.exe (a direction override in the name)"},
            {"art" + QString(rli) + "/x.png", "art?/x.png (a direction override in the name)"}};
        for (const QStringList& hidden : hiddenNames)
            QTest::newRow(qPrintable("hidden character: " + hidden.at(1)))
                << Test::makePackage("pip", "1.0", "1.0", sprites() + QList<ZipEntry>{{hidden.at(0), "x"}})
                << "extract failed: " + hidden.at(1) << "";
        QTest::newRow("symlink entry")
            << Test::makePackage("pip", "1.0", "1.0", sprites() + QList<ZipEntry>{{"link", {}, ZipEntry::Symlink, "/etc"}})
            << "extract failed: link (a link)" << "";
        QTest::newRow("device entry")
            << Test::makePackage("pip", "1.0", "1.0", sprites() + QList<ZipEntry>{{"tty", {}, ZipEntry::Device}})
            << "extract failed: tty (neither a file nor a folder)" << "";
        QList<ZipEntry> many = sprites();
        for (int i = 0; i < 5000; ++i)
            many.append({QString("many/%1").arg(i), "x"});
        // The entry past the cap: config.json, manifest.json and the sprites come first.
        QTest::newRow("5000 entries")
            << Test::makePackage("pip", "1.0", "1.0", many)
            << QString("extract failed: many/%1 (more than %2 entries)")
                   .arg(AssetManager::kMaxArchiveEntries - 2 - sprites().size())
                   .arg(AssetManager::kMaxArchiveEntries)
            << "";
        QTest::newRow("inflating past the cap") << inflatingPackage()
                                                << "extract failed: sprites/huge.bin (unpacks past 256 MiB)" << "";
        // Without a manifest nothing else is checked: the configuration must still be one the pet can load.
        for (const char* config : {"not json", "{}", "[1]", R"({"pet": {"name": "no id"}})"})
            QTest::newRow(qPrintable(QString("config.json ") + config))
                << Test::makeZip({{"config.json", QByteArray(config)}})
                << "config.json is not a character configuration" << "";
        QTest::newRow("good") << good << "" << "1.0";
    }

    void install()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(QString, version);
        Test::TestProfile profile;
        const QString root = AssetManager::installRoot();
        const QString installed = AssetManager::installDir("pip");
        writeFile(installed + "/config.json", R"({"pet":{"id":"pip","version":"0.5"}})");
        writeFile(installed + "/sprites/old.png", "the user's old sheet");
        const QMap<QString, QByteArray> before = snapshot(installed);

        QString gotVersion = "stale", digest = "stale", gotError;
        const bool ok = AssetManager::installPackage(body, "pip", gotVersion, digest, gotError);

        QCOMPARE(entriesOf(root), QStringList{"pip"});
        QVERIFY(entriesOf(Core::FileIo::privateTempDir()).filter("mb_asset_").isEmpty());
        QDirIterator everything(profile.root(), QDir::AllEntries | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        while (everything.hasNext())
            QVERIFY2(everything.next().section('/', -1) != "x", qPrintable(everything.filePath()));
        if (!error.isEmpty()) {
            QVERIFY(!ok);
            QCOMPARE(gotError, error);
            QVERIFY(gotVersion.isEmpty() && digest.isEmpty());
            QCOMPARE(snapshot(installed), before);
            return;
        }
        QVERIFY2(ok, qPrintable(gotError));
        QCOMPARE(gotVersion, version);
        const QMap<QString, QByteArray> after = snapshot(installed);
        QVERIFY(!after.contains("sprites/old.png"));
        QCOMPARE(after.value("sprites/idle.png"), QByteArray("twelve bytes"));
        QCOMPARE(QFileInfo(installed + "/sprites/idle.png").permissions() & QFileDevice::Permissions(0x7077),
                 QFileDevice::Permissions(0x6044));
        if (after.contains("manifest.json")) {
            QCOMPARE(digest, sha(after.value("manifest.json")));
        } else {
            QVERIFY(digest.isEmpty());
            QVERIFY(profile.logText().contains("pip: no manifest.json, installing unverified"));
        }
    }

    void leftoversOfAnInterruptedRunAreCleared()
    {
        Test::TestProfile profile;
        const QString installed = AssetManager::installDir("pip");
        // Interrupted between the two renames: only the set-aside folder and a stale staging folder remain.
        writeFile(installed + ".old/config.json", R"({"pet":{"id":"pip","version":"0.5"}})");
        writeFile(installed + ".new/junk", "half unpacked");
        QString version, digest, error;
        QVERIFY(!AssetManager::installPackage("<html>", "pip", version, digest, error));
        QVERIFY(!AssetManager::installPackage(withManifest(withEntry("size", 99)), "pip", version, digest, error));
        QCOMPARE(entriesOf(AssetManager::installRoot()), QStringList{"pip"});
        QCOMPARE(AssetManager::installedVersion("pip"), QString("0.5"));
    }

    void linkedFoldersAreUnlinkedNotEmptied()
    {
        Test::TestProfile profile;
        QTemporaryDir elsewhere;
        writeFile(elsewhere.filePath("keep.txt"), "not the installer's");
        QDir().mkpath(AssetManager::installRoot());
        QVERIFY(QFile::link(elsewhere.path(), AssetManager::installDir("pip") + ".new"));
        QVERIFY(QFile::link(elsewhere.path(), AssetManager::installDir("pip") + ".old"));
        QString version, digest, error;
        QVERIFY2(AssetManager::installPackage(Test::makePackage("pip", "1.0", "1.0", sprites()), "pip", version, digest,
                                              error),
                 qPrintable(error));
        QVERIFY(QFileInfo::exists(elsewhere.filePath("keep.txt")));
        QCOMPARE(entriesOf(AssetManager::installRoot()), QStringList{"pip"});
    }

    void invalidIdBuildsNoPath()
    {
        Test::TestProfile profile;
        QString version, digest, error;
        QVERIFY(!AssetManager::installPackage(Test::makePackage("..", "1.0", "1.0", sprites()), "..", version, digest,
                                              error));
        QCOMPARE(error, QString("skipping invalid character id"));
        QVERIFY(!QFileInfo::exists(AssetManager::installRoot()));
    }

    void installedVersionPrefersManifestThenConfigThenLedger()
    {
        Test::TestProfile profile;
        writeFile(profile.configDir() + "/mossbell/downloaded.json",
                  R"({"version":1,"characters":[{"id":"pip","version":"0.3"}]})");
        const QString dir = AssetManager::installDir("pip");
        QCOMPARE(AssetManager::installedVersion("pip"), QString("0.3"));
        writeFile(dir + "/config.json", R"({"pet":{"version":" 0.4 "}})");
        QCOMPARE(AssetManager::installedVersion("pip"), QString("0.4"));
        writeFile(dir + "/manifest.json", R"({"version":"0.5"})");
        QCOMPARE(AssetManager::installedVersion("pip"), QString("0.5"));
        QCOMPARE(AssetManager::installedVersion("nobody"), QString());
    }
};

MB_TEST_MAIN(AssetInstallerTest)
#include "AssetInstallerTest.moc"
