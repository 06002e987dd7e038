#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestProfile.h"
#include "tools/DiaryManager.h"

#include <QFile>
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
