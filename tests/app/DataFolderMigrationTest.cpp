#include "app/DataFolderMigration.h"
#include "app/ShellVerbs.h"
#include "platform/OpenWithEntry.h"
#include "platform/Registry.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

class DataFolderMigrationTest : public QObject
{
    Q_OBJECT

    static void writeFile(const QString& path, const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool realRename(const QString& from, const QString& to) { return QDir().rename(from, to); }

private slots:
    void movesByRename()
    {
        Test::TestProfile profile;
        const QString old = profile.root() + QStringLiteral("/cfg/苔铃团子");
        const QString current = profile.root() + QStringLiteral("/cfg/栗墩墩");
        writeFile(old + QStringLiteral("/mossbell.ini"), "[Points]\nBalance=5\n");
        migrateDataFolder(current, old, realRename);
        QCOMPARE(readFile(current + QStringLiteral("/mossbell.ini")), QByteArray("[Points]\nBalance=5\n"));
        QVERIFY(!QFileInfo::exists(old));
        QVERIFY(profile.logText().contains(QStringLiteral("[Migrate] data dir moved: %1 -> %2").arg(old, current)));
    }

    void copiesPlainFilesWhenRenameFails()
    {
        Test::TestProfile profile;
        const QString old = profile.root() + QStringLiteral("/cfg/苔铃团子");
        const QString current = profile.root() + QStringLiteral("/cfg/栗墩墩");
        const QString outside = profile.root() + QStringLiteral("/secret.txt");
        writeFile(old + QStringLiteral("/mossbell.ini"), "ini");
        writeFile(old + QStringLiteral("/mossbell/diary.json"), "[]");
        writeFile(old + QStringLiteral("/.hidden"), "h");
        writeFile(outside, "not ours");
        QVERIFY(QFile::link(outside, old + QStringLiteral("/link.txt")));
        QVERIFY(QFile::link(profile.root(), old + QStringLiteral("/linkdir")));
        QVERIFY(mkfifo(QFile::encodeName(old + QStringLiteral("/pipe")).constData(), 0600) == 0);

        migrateDataFolder(current, old, [](const QString&, const QString&) { return false; });
        QCOMPARE(readFile(current + QStringLiteral("/mossbell.ini")), QByteArray("ini"));
        QCOMPARE(readFile(current + QStringLiteral("/mossbell/diary.json")), QByteArray("[]"));
        for (const char* skipped : {"/.hidden", "/link.txt", "/linkdir", "/pipe"})
            QVERIFY2(!QFileInfo(current + QLatin1String(skipped)).exists()
                         && !QFileInfo(current + QLatin1String(skipped)).isSymLink(),
                     skipped);
        QVERIFY(QFileInfo::exists(old + QStringLiteral("/mossbell.ini")));
        QVERIFY(profile.logText().contains(QStringLiteral("[Migrate] data dir copied: %1 -> %2").arg(old, current)));
    }

    // An old folder that is a link is migrated through it: its target is moved (the link goes with
    // it) or, when moving fails, copied; a link to nothing is logged.
    void oldFolderThatIsALink_data()
    {
        QTest::addColumn<bool>("renameWorks");
        QTest::addColumn<bool>("dangling");
        QTest::addColumn<QString>("logged");
        QTest::newRow("moved") << true << false << QStringLiteral("[Migrate] data dir moved: ");
        QTest::newRow("copied") << false << false << QStringLiteral("[Migrate] data dir copied: ");
        QTest::newRow("link to nothing") << true << true << QStringLiteral("is a link to no folder, not migrated");
    }

    void oldFolderThatIsALink()
    {
        QFETCH(bool, renameWorks);
        QFETCH(bool, dangling);
        QFETCH(QString, logged);
        Test::TestProfile profile;
        const QString target = profile.root() + QStringLiteral("/elsewhere/data");
        const QString old = profile.root() + QStringLiteral("/cfg/苔铃团子");
        const QString current = profile.root() + QStringLiteral("/cfg/栗墩墩");
        if (!dangling)
            writeFile(target + QStringLiteral("/mossbell.ini"), "[Points]\nBalance=7\n");
        QDir().mkpath(profile.root() + QStringLiteral("/cfg"));
        QVERIFY(QFile::link(target, old));

        migrateDataFolder(current, old, renameWorks ? &realRename : [](const QString&, const QString&) { return false; });
        QVERIFY(profile.logText().contains(logged));
        QCOMPARE(QFileInfo::exists(current), !dangling);
        if (dangling)
            return;
        QCOMPARE(readFile(current + QStringLiteral("/mossbell.ini")), QByteArray("[Points]\nBalance=7\n"));
        QVERIFY(QFileInfo(current).isDir() && !QFileInfo(current).isSymLink());
        // Moved: neither the data nor the link stays behind; copied: both stay as they were.
        QCOMPARE(QFileInfo::exists(target + QStringLiteral("/mossbell.ini")), !renameWorks);
        QCOMPARE(QFileInfo(old).isSymLink(), !renameWorks);
    }

    void leavesBothAloneWhenCurrentExists()
    {
        Test::TestProfile profile;
        const QString old = profile.root() + QStringLiteral("/cfg/苔铃团子");
        const QString current = profile.root() + QStringLiteral("/cfg/栗墩墩");
        writeFile(old + QStringLiteral("/a"), "old");
        writeFile(current + QStringLiteral("/a"), "new");
        migrateDataFolder(current, old, realRename);
        QCOMPARE(readFile(current + QStringLiteral("/a")), QByteArray("new"));
        QCOMPARE(readFile(old + QStringLiteral("/a")), QByteArray("old"));
        QVERIFY(!profile.logText().contains(QStringLiteral("[Migrate]")));
    }

    void shellVerbsGoToTheRegistry()
    {
        Test::TestProfile profile;
        const QString root = QString::fromLatin1(Platform::Registry::CurrentUser);
        const QString oldVerb = QStringLiteral("Software\\Classes\\exefile\\shell\\MossBelAddApp");
        Platform::Registry::setValue(root, oldVerb + QStringLiteral("\\command"), QString(), QStringLiteral("x"));
        registerShellVerbs();
        const QString program = QCoreApplication::applicationFilePath();
        const QString command = QLatin1Char('"') + program + QStringLiteral("\" --add-app \"%1\"");
        for (const char* kind : {"*", "Directory"}) {
            const QString key = QStringLiteral("Software\\Classes\\%1\\shell\\MossBelAddApp").arg(QLatin1String(kind));
            QCOMPARE(Platform::Registry::value(root, key, QString()).toString(), QStringLiteral("添加到栗墩墩"));
            QCOMPARE(Platform::Registry::value(root, key + QStringLiteral("\\command"), QString()).toString(), command);
        }
        QVERIFY(!Platform::Registry::contains(root, oldVerb + QStringLiteral("\\command"), QString()));
    }

    void openWithEntryQuotesTheProgram()
    {
        const QString text = Platform::openWithEntryText(QStringLiteral("/opt/my apps/mo\"ss$bell"), QStringLiteral("添加"));
        QVERIFY(text.contains(QStringLiteral("\nExec=\"/opt/my apps/mo\\\\\"ss\\\\$bell\" --add-app %f\n")));
        QVERIFY(text.contains(QStringLiteral("MimeType=application/octet-stream;inode/directory;")));
    }
};

MB_TEST_MAIN(DataFolderMigrationTest)
#include "DataFolderMigrationTest.moc"
