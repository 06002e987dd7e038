#include "app/Application.h"
#include "core/EnvironmentOverrides.h"
#include "effects/DeleteShredWatcher.h"
#include "platform/TrashFolders.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using Desktop::DeleteShredWatcher;

namespace {
const QDateTime Now(QDate(2026, 3, 14), QTime(9, 0));

QByteArray info(const QByteArray& path, const QDateTime& deleted)
{
    return "[Trash Info]\nPath=" + path + "\nDeletionDate=" + deleted.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + "\n";
}

QString write(const QString& folder, const QString& name, const QByteArray& content)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}
} // namespace

// Noticing files deleted to the trash.
class DeleteShredWatcherTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::FakeClock> m_clock;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_home;   // <root>/data/Trash/info
    QString m_volume; // <root>/vol/.Trash-0/info

    static DeleteShredWatcher* watcher() { return DeleteShredWatcher::instance(); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_clock = std::make_unique<Test::FakeClock>(Now);
        m_dir = std::make_unique<QTemporaryDir>();
        m_home = m_dir->filePath(QStringLiteral("data/Trash/info"));
        m_volume = m_dir->filePath(QStringLiteral("vol/.Trash-0/info"));
        QDir().mkpath(m_home);
        QDir().mkpath(m_volume);
        qputenv(Env::TrashDirs, (m_home + QLatin1Char(':') + m_volume).toLocal8Bit());
    }
    void cleanup()
    {
        watcher()->setEnabled(false);
        qunsetenv(Env::TrashDirs);
        m_dir.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void readsEntries_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("former");
        const QByteArray date = "\nDeletionDate=2026-03-14T08:59:30\n";
        QTest::newRow("valid") << "data/Trash/info" << QByteArray("[Trash Info]\nPath=/home/u/a.txt" + date) << true
                               << "/home/u/a.txt";
        QTest::newRow("percent-encoded Chinese") << "data/Trash/info"
                                                 << QByteArray("[Trash Info]\nPath=/home/u/%E6%96%87%E4%BB%B6%20a.txt" + date)
                                                 << true << QString::fromUtf8("/home/u/文件 a.txt");
        QTest::newRow("CRLF and another group first")
            << "data/Trash/info" << QByteArray("[Other]\r\nPath=/x\r\n[Trash Info]\r\nPath=/home/u/b.txt\r\nDeletionDate=2026-03-14T08:59:30\r\n")
            << true << "/home/u/b.txt";
        QTest::newRow("no Path") << "data/Trash/info" << QByteArray("[Trash Info]" + date) << false << "";
        QTest::newRow("empty Path") << "data/Trash/info" << QByteArray("[Trash Info]\nPath=" + date) << false << "";
        QTest::newRow("Path outside the group") << "data/Trash/info" << QByteArray("Path=/a\n[Trash Info]" + date) << false << "";
        QTest::newRow("bad date") << "data/Trash/info" << QByteArray("[Trash Info]\nPath=/a\nDeletionDate=yesterday\n")
                                  << false << "";
        QTest::newRow("no date") << "data/Trash/info" << QByteArray("[Trash Info]\nPath=/a\n") << false << "";
        QTest::newRow("over 64 KiB") << "data/Trash/info"
                                     << QByteArray("[Trash Info]\nPath=/home/u/a.txt" + date + QByteArray(64 * 1024, '#'))
                                     << false << "";
        QTest::newRow("volume-relative") << "vol/.Trash-0/info" << QByteArray("[Trash Info]\nPath=docs/c.txt" + date)
                                         << true << "vol/docs/c.txt";
        QTest::newRow("volume-relative, shared trash") << "vol/.Trash/0/info"
                                                       << QByteArray("[Trash Info]\nPath=docs/c.txt" + date) << true
                                                       << "vol/docs/c.txt";
        QTest::newRow("home-relative") << "data/Trash/info" << QByteArray("[Trash Info]\nPath=d.txt" + date) << true
                                       << "data/d.txt";
    }
    void readsEntries()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QFETCH(QString, former);
        const QString entry = write(m_dir->filePath(folder), QStringLiteral("e.trashinfo"), content);
        QString path;
        qint64 ms = 0;
        QCOMPARE(DeleteShredWatcher::readRecycleInfo(entry, &path, &ms), readable);
        if (!readable)
            return;
        QCOMPARE(path, former.startsWith(QLatin1Char('/')) ? former : m_dir->filePath(former));
        QCOMPARE(ms, QDateTime(QDate(2026, 3, 14), QTime(8, 59, 30)).toMSecsSinceEpoch());
    }

    // Present at enabling: never reported. New in one scan: one batch, the first listed first.
    void reportsEachBatchOnce()
    {
        write(m_home, QStringLiteral("old.trashinfo"), info("/home/u/old.txt", Now.addSecs(-5)));
        Test::LineCatcher log(LogCategory::DeleteFx);
        QCursor::setPos(120, 80);
        watcher()->setEnabled(true);
        QCOMPARE(log.lines, QStringList(QStringLiteral("watching 2 recycle folder(s)")));
        QSignalSpy deleted(watcher(), &DeleteShredWatcher::filesDeleted);
        watcher()->scan();
        QCOMPARE(deleted.count(), 0);

        write(m_home, QStringLiteral("a.trashinfo"), info("/home/u/a.txt", Now.addSecs(-2)));
        write(m_volume, QStringLiteral("b.trashinfo"), info("b.txt", Now.addSecs(-1)));
        // Too old, or from the future: passed over for good.
        write(m_home, QStringLiteral("old2.trashinfo"), info("/home/u/old2.txt", Now.addSecs(-121)));
        write(m_home, QStringLiteral("ahead.trashinfo"), info("/home/u/ahead.txt", Now.addSecs(1)));
        watcher()->scan();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).toString(), QStringLiteral("/home/u/a.txt"));
        QCOMPARE(deleted.first().at(1).toInt(), 2);
        QCOMPARE(deleted.first().at(2).toPoint(), QPoint(120, 80));
        QCOMPARE(log.lines.last(), QStringLiteral("detected 2 file(s), first=/home/u/a.txt at 120,80"));
        watcher()->scan();
        QCOMPARE(deleted.count(), 1);

        // Restored and deleted again under the same name: new again.
        QFile::remove(m_home + QStringLiteral("/a.trashinfo"));
        watcher()->scan();
        write(m_home, QStringLiteral("a.trashinfo"), info("/home/u/a.txt", Now));
        watcher()->scan();
        QCOMPARE(deleted.count(), 2);
        QCOMPARE(deleted.last().at(1).toInt(), 1);
    }

    void unreadableEntryIsReadFiveTimes_data()
    {
        QTest::addColumn<int>("failedScans");
        QTest::addColumn<bool>("reported");
        QTest::newRow("readable at the fifth read") << 4 << true;
        QTest::newRow("given up after five") << 5 << false;
    }
    void unreadableEntryIsReadFiveTimes()
    {
        QFETCH(int, failedScans);
        QFETCH(bool, reported);
        watcher()->setEnabled(true);
        QSignalSpy deleted(watcher(), &DeleteShredWatcher::filesDeleted);
        Test::LineCatcher log(LogCategory::DeleteFx);
        write(m_home, QStringLiteral("slow.trashinfo"), "[Trash Info]\n");
        for (int i = 0; i < failedScans; ++i)
            watcher()->scan();
        write(m_home, QStringLiteral("slow.trashinfo"), info("/home/u/slow.txt", Now));
        watcher()->scan();
        QCOMPARE(deleted.count(), reported ? 1 : 0);
        QCOMPARE(log.lines.size(), reported ? 1 : 0);
    }

    // The trash dates a deletion to its whole second, up to a second before it: the point is the
    // cursor at the scan that found it.
    void pointIsWhereTheCursorWasAtTheScan()
    {
        watcher()->setEnabled(false);
        QCursor::setPos(5, 6);
        QCOMPARE(watcher()->cursorAt(Now.toMSecsSinceEpoch()), QPoint(5, 6));

        QCursor::setPos(100, 100); // sampled at enabling, 09:00:00.000
        watcher()->setEnabled(true);
        m_clock->advanceMs(100);
        QCursor::setPos(200, 200);
        watcher()->sampleCursor(); // 09:00:00.100
        m_clock->advanceMs(800);
        QCursor::setPos(300, 300);
        watcher()->sampleCursor(); // 09:00:00.900
        QCursor::setPos(400, 400);
        const qint64 t0 = Now.toMSecsSinceEpoch();
        const struct {
            qint64 at;
            QPoint found;
        } picks[] = {{t0 - 1, {100, 100}}, {t0, {100, 100}}, {t0 + 99, {100, 100}}, {t0 + 100, {200, 200}},
                     {t0 + 899, {200, 200}}, {t0 + 5000, {300, 300}}};
        for (const auto& pick : picks)
            QCOMPARE(watcher()->cursorAt(pick.at), pick.found);

        QSignalSpy deleted(watcher(), &DeleteShredWatcher::filesDeleted);
        write(m_home, QStringLiteral("late.trashinfo"), info("/home/u/late.txt", Now));
        write(m_volume, QStringLiteral("early.trashinfo"), info("early.txt", Now));
        m_clock->advanceMs(50);
        watcher()->scan();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).toString(), QStringLiteral("/home/u/late.txt"));
        QCOMPARE(deleted.first().at(2).toPoint(), QPoint(300, 300));
    }

    void cursorHistoryKeepsForty()
    {
        watcher()->setEnabled(true);
        for (int i = 1; i <= 45; ++i) {
            m_clock->advanceMs(100);
            QCursor::setPos(i, i);
            watcher()->sampleCursor();
        }
        // The oldest kept sample is the sixth of the 45: any earlier time finds it.
        QCOMPARE(watcher()->cursorAt(Now.toMSecsSinceEpoch()), QPoint(6, 6));
    }

    void enablingTwiceKeepsTheBaseline()
    {
        watcher()->setEnabled(true);
        write(m_home, QStringLiteral("a.trashinfo"), info("/home/u/a.txt", Now));
        Test::LineCatcher log(LogCategory::DeleteFx);
        watcher()->setEnabled(true);
        QVERIFY(log.lines.isEmpty());
        QSignalSpy deleted(watcher(), &DeleteShredWatcher::filesDeleted);
        watcher()->scan();
        QCOMPARE(deleted.count(), 1);
    }

    void offAndOnTakesANewBaseline()
    {
        watcher()->setEnabled(true);
        watcher()->setEnabled(false);
        write(m_home, QStringLiteral("a.trashinfo"), info("/home/u/a.txt", Now));
        watcher()->setEnabled(true);
        QSignalSpy deleted(watcher(), &DeleteShredWatcher::filesDeleted);
        watcher()->scan();
        QCOMPARE(deleted.count(), 0);
    }

    void foldersComeAndGo()
    {
        qputenv(Env::TrashDirs, (m_home + QStringLiteral(":") + m_dir->filePath(QStringLiteral("later/info"))).toLocal8Bit());
        Test::LineCatcher log(LogCategory::DeleteFx);
        watcher()->setEnabled(true);
        QCOMPARE(log.lines.value(0), QStringLiteral("watching 1 recycle folder(s)"));
        const QString later = m_dir->filePath(QStringLiteral("later/info"));
        write(later, QStringLiteral("x.trashinfo"), info("/x", Now));
        QSignalSpy deleted(watcher(), &DeleteShredWatcher::filesDeleted);
        // Taken in at the twentieth scan; its entries then are new.
        for (int i = 0; i < 19; ++i)
            watcher()->scan();
        QCOMPARE(watcher()->folders().size(), 1);
        QCOMPARE(deleted.count(), 0);
        watcher()->scan();
        QCOMPARE(watcher()->folders().size(), 2);
        QCOMPARE(deleted.count(), 1);
    }

    void firstTrashOfAFreshProfileIsSeenAtTheNextScan()
    {
        const QString fresh = m_dir->filePath(QStringLiteral("fresh/Trash/info"));
        qputenv(Env::TrashDirs, fresh.toLocal8Bit());
        Test::LineCatcher log(LogCategory::DeleteFx);
        watcher()->setEnabled(true);
        QCOMPARE(log.lines.value(0), QStringLiteral("watching 0 recycle folder(s)"));
        QSignalSpy deleted(watcher(), &DeleteShredWatcher::filesDeleted);
        watcher()->scan();
        // The first deletion creates the trash.
        write(fresh, QStringLiteral("first.trashinfo"), info("/home/u/first.txt", Now));
        watcher()->scan();
        QCOMPARE(watcher()->folders(), QStringList{fresh});
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).toString(), QStringLiteral("/home/u/first.txt"));
    }

    void desktopTrashFolders()
    {
        const QString root = m_dir->path();
        for (const QString& folder : {QStringLiteral("home/Trash/info"), QStringLiteral("m1/.Trash/0/info"),
                                      QStringLiteral("m1/.Trash-0/info"), QStringLiteral("m 2/.Trash-0/info"),
                                      QStringLiteral("m3/.Trash-7/info"), QStringLiteral("proc/.Trash-0/info"),
                                      QStringLiteral("share/.Trash-0/info")})
            QDir().mkpath(root + QLatin1Char('/') + folder);
        const QByteArray r = root.toLocal8Bit();
        const QByteArray mounts = "/dev/vda1 " + r + "/m1 ext4 rw 0 0\n"
                                  "proc " + r + "/proc proc rw 0 0\n"
                                  "server:/x " + r + "/share nfs4 rw 0 0\n"
                                  "/dev/vdb " + r + "/m\\0402 ext4 rw 0 0\n"
                                  "/dev/vdc " + r + "/m3 xfs rw 0 0\n"
                                  "/dev/vda1 " + r + "/m1 ext4 rw 0 0\n";
        QCOMPARE(Platform::freedesktopTrashFolders(root + QStringLiteral("/home"), 0, mounts),
                 (QStringList{root + QStringLiteral("/home/Trash/info"), root + QStringLiteral("/m1/.Trash-0/info"),
                              root + QStringLiteral("/m1/.Trash/0/info"), root + QStringLiteral("/m 2/.Trash-0/info")}));
        QCOMPARE(Platform::freedesktopTrashFolders(root + QStringLiteral("/none"), 7, mounts),
                 QStringList{root + QStringLiteral("/m3/.Trash-7/info")});
    }

    // What the desktop's own "move to trash" writes, under the test's home, on the real clock.
    void fileMovedToTheTrashIsReported()
    {
        m_clock.reset();
        const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/info");
        QDir().mkpath(trash);
        qputenv(Env::TrashDirs, trash.toLocal8Bit());
        const QString file = QDir::homePath() + QString::fromUtf8("/报告 1.txt");
        write(QDir::homePath(), QString::fromUtf8("报告 1.txt"), "text");
        watcher()->setEnabled(true);
        QSignalSpy deleted(watcher(), &DeleteShredWatcher::filesDeleted);
        QVERIFY(QFile::moveToTrash(file));
        watcher()->scan();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).toString(), file);
    }
};

MB_TEST_MAIN(DeleteShredWatcherTest)
#include "DeleteShredWatcherTest.moc"
