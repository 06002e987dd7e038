#include "companion/NeedSystem.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tools/DiaryManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using Core::DiaryManager;

namespace {
QJsonArray fileArray()
{
    return Core::FileIo::readJson(DiaryManager::filePath(), Core::FileIo::JsonShape::Array).doc.array();
}

QString makePicture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return DiaryManager::saveImage(image);
}

void writeDiary(const QJsonArray& entries)
{
    QVERIFY(Core::FileIo::writeJson(DiaryManager::filePath(), QJsonDocument(entries)));
}

QJsonObject entry(const QString& date, const QString& time, const QString& emotion = {})
{
    return {{"date", date}, {"time", time}, {"text", "t"}, {"emotion", emotion}};
}

// Writes diary.json as an editor outside the program would, a moment later than the program's save.
void editByHand(const QByteArray& content)
{
    const QDateTime before = QFileInfo(DiaryManager::filePath()).lastModified();
    QVERIFY(Core::FileIo::writeFileAtomic(DiaryManager::filePath(), content));
    QFile file(DiaryManager::filePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(before.addSecs(2), QFileDevice::FileModificationTime));
}

QStringList texts(const QJsonArray& entries)
{
    QStringList out;
    for (const QJsonValue& value : entries)
        out << value.toObject().value("text").toString();
    return out;
}
} // namespace

class DiaryManagerTest : public QObject
{
    Q_OBJECT
private slots:
    // First: the counter is one per process.
    void pictureNamesCountFromOne()
    {
        Test::TestProfile profile;
        QVERIFY(DiaryManager::uniqueImageName("png").endsWith("_1.png"));
        QVERIFY(DiaryManager::uniqueImageName("png").endsWith("_2.png"));
    }

    void blankEntriesAndTheDailyReward()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
        DiaryManager* diary = DiaryManager::instance();
        QVERIFY(!diary->addEntry("   ", {}, false, {}, {}));
        const QString picture = makePicture();
        QVERIFY(diary->addEntry("  ", {picture}, false, {}, {}));
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString());
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance(), 4);
        QVERIFY(profile.logText().contains("first write today: +4 points +2 mood"));
        QVERIFY(diary->addEntry("second", {}, false, {}, {}));
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance(), 4);
    }

    // Two entries of one minute: the position reaches the second, the first stays as it was.
    void sameMinuteEntriesByPosition()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
        DiaryManager* diary = DiaryManager::instance();
        const QString first = makePicture();
        QVERIFY(diary->addEntry("first", {first}, false, {}, {}));
        QVERIFY(diary->addEntry("second", {}, false, {}, {}));
        const Core::DiaryEntry second = diary->entries().first();
        QCOMPARE(second.text, QString("second"));
        QVERIFY(diary->updateEntry(second.date, second.time, "second edited", {}, true, {}, {}, second.position));
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString("first"));
        QCOMPARE(fileArray().at(1).toObject().value("text").toString(), QString("second edited"));
        QVERIFY(!diary->updateEntry(second.date, "09:06", "x", {}, false, {}, {}, second.position));
        QVERIFY(diary->removeEntry(second.date, second.time, second.position));
        QCOMPARE(fileArray().size(), 1);
        QCOMPARE(fileArray().at(0).toObject().value("text").toString(), QString("first"));
        QVERIFY(DiaryManager::imageExists(first));
        QVERIFY(!diary->removeEntry(second.date, second.time, 5));
    }

    void droppingAPictureDeletesItAndTheComment()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        const QString a = makePicture();
        const QString b = makePicture();
        QJsonObject e = entry("2026-03-14", "08:00", "happy");
        e.insert("comment", "nice");
        e.insert("images", QJsonArray{a, b});
        writeDiary({e});
        DiaryManager* diary = DiaryManager::instance();
        QCOMPARE(diary->entries().first().images, (QStringList{a, b}));
        QVERIFY(diary->updateEntry(QDate(2026, 3, 14), "08:00", "t", {b}, false, {}, {}));
        QVERIFY(!DiaryManager::imageExists(a));
        QVERIFY(DiaryManager::imageExists(b));
        const QJsonObject stored = fileArray().at(0).toObject();
        QCOMPARE(stored.value("comment").toString(), QString());
        QCOMPARE(stored.value("emotion").toString(), QString());
    }

    void pictureNamesOutsideTheFolderTouchNothing()
    {
        Test::TestProfile profile;
        const QString outside = Core::ConfigManager::instance()->dataDir() + "/x.png";
        QVERIFY(Core::FileIo::writeFileAtomic(outside, "png"));
        QJsonObject e = entry("2026-03-14", "08:00");
        e.insert("images", QJsonArray{"../x.png"});
        writeDiary({e});
        DiaryManager* diary = DiaryManager::instance();
        QVERIFY(diary->entries().first().images.isEmpty());
        QVERIFY(diary->removeEntry(QDate(2026, 3, 14), "08:00"));
        DiaryManager::removeImageFile("../x.png");
        QVERIFY(QFile::exists(outside));
        // A file already in the folder is not copied again; one outside is.
        const QString inside = makePicture();
        QCOMPARE(DiaryManager::importImage(DiaryManager::imagePath(inside)), inside);
        QVERIFY(DiaryManager::importImage(outside) != "x.png");
    }

    void moodsAndStreaks()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        writeDiary({entry("2026-03-06", "10:00", "calm"), entry("2026-03-12", "10:00"), entry("2026-03-13", "10:00"),
                    entry("2026-03-14", "08:00", "happy"), entry("2026-03-14", "08:10"),
                    entry("2026-03-14", "08:20", "low")});
        DiaryManager* diary = DiaryManager::instance();
        QMap<QString, int> counts = diary->emotionCounts(7);
        QCOMPARE(counts.value("low"), 1);
        QCOMPARE(counts.value("calm"), 0);
        QCOMPARE(diary->streakDays(), 3);
        QVERIFY(diary->removeEntry(QDate(2026, 3, 14), {}));
        QVERIFY(diary->removeEntry(QDate(2026, 3, 14), {}));
        QVERIFY(diary->removeEntry(QDate(2026, 3, 14), {}));
        QCOMPARE(diary->streakDays(), 2);
        QCOMPARE(DiaryManager::emotionLabel("unknown"), QString("未知"));
    }

    void emotionCountsOfOneDayUseItsLastEntry()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        writeDiary({entry("2026-03-14", "08:00", "happy"), entry("2026-03-14", "08:10"),
                    entry("2026-03-14", "08:20", "low"), entry("2026-03-06", "08:20", "calm")});
        const QMap<QString, int> expected{{"low", 1}};
        QCOMPARE(DiaryManager::instance()->emotionCounts(7), expected);
    }

    void aDamagedDiaryIsSetAside()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        QVERIFY(Core::FileIo::writeFileAtomic(DiaryManager::filePath(), "{\"not\": \"an array\"}"));
        DiaryManager* diary = DiaryManager::instance();
        QVERIFY(diary->entries().isEmpty());
        QVERIFY(QFile::exists(DiaryManager::filePath() + ".bad"));
        QVERIFY(diary->addEntry("new", {}, false, {}, {}));
        QCOMPARE(Core::FileIo::readFile(DiaryManager::filePath() + ".bad").data, QByteArray("{\"not\": \"an array\"}"));
    }

    // A diary the reader cannot open is neither set aside nor saved over.
    void anUnreadableDiaryIsNeverSavedOver()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        QVERIFY(QDir().mkpath(DiaryManager::filePath()));
        DiaryManager* diary = DiaryManager::instance();
        QVERIFY(diary->entries().isEmpty());
        QSignalSpy changed(diary, &DiaryManager::entryChanged);
        QVERIFY(!diary->addEntry("new", {}, false, {}, {}));
        QVERIFY(diary->entries().isEmpty());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance(), 0);
        QVERIFY(QFileInfo(DiaryManager::filePath()).isDir());
        QVERIFY(!QFile::exists(DiaryManager::filePath() + ".bad"));
    }

    // The file edited by hand while the program runs is read again before the next change lands; a
    // broken one is set aside as the next numbered copy and the entries in memory take its place.
    void anOutsideEditIsReadBeforeTheNextChange()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
        DiaryManager* diary = DiaryManager::instance();
        QVERIFY(diary->addEntry("mine", {}, false, {}, {}));

        QJsonArray byHand = fileArray();
        byHand.append(entry("2026-03-13", "08:00"));
        editByHand(QJsonDocument(byHand).toJson());
        QVERIFY(diary->addEntry("after", {}, false, {}, {}));
        QCOMPARE(texts(fileArray()), (QStringList{"mine", "t", "after"}));

        QVERIFY(Core::FileIo::writeFileAtomic(DiaryManager::filePath() + ".bad", "older damage"));
        editByHand("[{\"date\": broken");
        QVERIFY(diary->setPrivate(QDate(2026, 3, 14), "09:05", true, 0));
        QCOMPARE(Core::FileIo::readFile(DiaryManager::filePath() + ".bad").data, QByteArray("[{\"date\": broken"));
        QCOMPARE(Core::FileIo::readFile(DiaryManager::filePath() + ".bad.1").data, QByteArray("older damage"));
        QCOMPARE(texts(fileArray()), (QStringList{"mine", "t", "after"}));
        QVERIFY(fileArray().at(0).toObject().value("private").toBool());
    }

    // A change that cannot be saved is undone and reported: no entry shows that is not on disk, and
    // the first entry of the day earns nothing until it is saved.
    void aFailedSaveIsNotReportedAsSaved()
    {
        Test::TestProfile profile;
        Test::FakeClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
        writeDiary({entry("2026-03-13", "08:00")});
        DiaryManager* diary = DiaryManager::instance();
        const int mood = Core::NeedSystem::instance()->mood();
        QVERIFY(QFile::remove(DiaryManager::filePath()));
        QVERIFY(QDir().mkpath(DiaryManager::filePath()));

        QVERIFY(!diary->addEntry("lost?", {}, false, {}, {}));
        QVERIFY(!diary->updateEntry(QDate(2026, 3, 13), "08:00", "changed", {}, false, {}, {}));
        QVERIFY(!diary->setPrivate(QDate(2026, 3, 13), "08:00", true));
        QVERIFY(!diary->removeEntry(QDate(2026, 3, 13), "08:00"));
        QCOMPARE(diary->entries().size(), 1);
        QCOMPARE(diary->entries().at(0).text, QString("t"));
        QVERIFY(!diary->entries().at(0).isPrivate);
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance(), 0);
        QCOMPARE(Core::NeedSystem::instance()->mood(), mood);
        QVERIFY(!profile.logText().contains("first write today"));

        // Once the file can be written again, the entry and its reward come.
        QVERIFY(QDir(DiaryManager::filePath()).removeRecursively());
        QVERIFY(diary->addEntry("saved", {}, false, {}, {}));
        QCOMPARE(texts(fileArray()), (QStringList{"t", "saved"}));
        QCOMPARE(Core::ConfigManager::instance()->pointsBalance(), 4);
    }

    void aWriterKilledMidSaveLeavesADiary()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        DiaryManager* diary = DiaryManager::instance();
        const QString text(20000, QChar('x'));
        for (int i = 0; i < 200; ++i)
            diary->addEntry(text, {}, false, text, {});
        const pid_t child = fork();
        if (child == 0) {
            for (;;)
                diary->save();
        }
        usleep(150 * 1000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        QCOMPARE(fileArray().size(), 200);
    }

    void noEntryTextReachesTheLog()
    {
        Test::TestProfile profile;
        Test::FakeClock clock;
        DiaryManager* diary = DiaryManager::instance();
        const QString marker = "MARKER-7f3a";
        QVERIFY(diary->addEntry(marker, {}, true, "<p>" + marker + "</p>", marker));
        const Core::DiaryEntry e = diary->entries().first();
        QVERIFY(diary->updateEntry(e.date, e.time, marker + "2", {}, false, marker, marker, e.position));
        QVERIFY(diary->setPrivate(e.date, e.time, true, e.position));
        QVERIFY(diary->removeEntry(e.date, e.time, e.position));
        QVERIFY(!profile.logText().isEmpty());
        QVERIFY(!profile.logText().contains(marker));
    }

    void sha256OfTheSaltedPassword()
    {
        QCOMPARE(sha256Hex("abc"), QString("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }
};

MB_TEST_MAIN(DiaryManagerTest)
#include "DiaryManagerTest.moc"
