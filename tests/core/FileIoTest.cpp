#include "core/FileIo.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <sys/resource.h>

using namespace Core::FileIo;

Q_DECLARE_METATYPE(Core::FileIo::ReadError)
Q_DECLARE_METATYPE(Core::FileIo::OnParseError)
Q_DECLARE_METATYPE(Core::FileIo::JsonShape)

namespace {
// What stands at the path before the call.
enum class Fixture { Missing, File, Folder, FileUnderFile, DeviceStream };
} // namespace
Q_DECLARE_METATYPE(Fixture)

class FileIoTest : public QObject
{
    Q_OBJECT

    static void place(const QString& path, Fixture fixture, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (fixture == Fixture::Folder) {
            QVERIFY(QDir().mkpath(path));
            return;
        }
        if (fixture != Fixture::File)
            return;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void readFile_data()
    {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<qint64>("head");   // bytes asked of readHead; 0 reads the whole file
        QTest::addColumn<ReadError>("error");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("at the cap") << Fixture::File << QByteArray("abcd") << qint64(4) << qint64(0) << ReadError::None
                                    << QByteArray("abcd");
        QTest::newRow("one byte past the cap") << Fixture::File << QByteArray("abcde") << qint64(4) << qint64(0)
                                               << ReadError::TooLarge << QByteArray();
        QTest::newRow("empty") << Fixture::File << QByteArray() << qint64(4) << qint64(0) << ReadError::None
                               << QByteArray();
        QTest::newRow("missing") << Fixture::Missing << QByteArray() << qint64(4) << qint64(0) << ReadError::Missing
                                 << QByteArray();
        QTest::newRow("a folder in place of the file") << Fixture::Folder << QByteArray() << qint64(4) << qint64(0)
                                                       << ReadError::Unreadable << QByteArray();
        // A stream has no size to trust: the cap holds while reading.
        QTest::newRow("endless device") << Fixture::DeviceStream << QByteArray() << qint64(4096) << qint64(0)
                                        << ReadError::TooLarge << QByteArray();
        QTest::newRow("head of a longer file") << Fixture::File << QByteArray("abcdef") << qint64(16) << qint64(3)
                                               << ReadError::None << QByteArray("abc");
        QTest::newRow("head of a shorter file") << Fixture::File << QByteArray("ab") << qint64(16) << qint64(3)
                                                << ReadError::None << QByteArray("ab");
        QTest::newRow("head of a file past the cap") << Fixture::File << QByteArray("abcde") << qint64(4) << qint64(2)
                                                     << ReadError::TooLarge << QByteArray();
        QTest::newRow("head of a missing file") << Fixture::Missing << QByteArray() << qint64(4) << qint64(2)
                                                << ReadError::Missing << QByteArray();
        QTest::newRow("head of an endless device") << Fixture::DeviceStream << QByteArray() << qint64(4096)
                                                   << qint64(8) << ReadError::None << QByteArray(8, '\0');
    }
    void readFile()
    {
        QFETCH(Fixture, fixture);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxBytes);
        QFETCH(qint64, head);
        QFETCH(ReadError, error);
        QFETCH(QByteArray, data);
        Test::TestProfile profile;
        const QString path = fixture == Fixture::DeviceStream ? QStringLiteral("/dev/zero")
                                                              : profile.root() + QStringLiteral("/in/file.bin");
        place(path, fixture, bytes);

        const ReadResult read = head > 0 ? Core::FileIo::readHead(path, head, maxBytes)
                                         : Core::FileIo::readFile(path, maxBytes);
        QCOMPARE(read.error, error);
        QCOMPARE(read.ok(), error == ReadError::None);
        QCOMPARE(read.data, data);
    }

    void failedWriteKeepsWhatWasThere_data()
    {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<qint64>("sizeLimit");   // RLIMIT_FSIZE during the write; 0 for none
        QTest::addColumn<int>("size");           // bytes written
        QTest::addColumn<bool>("staged");        // through writeFileStaged instead of writeFileAtomic
        for (const bool staged : {false, true}) {
            const QByteArray writer = staged ? "staged, " : "atomic, ";
            QTest::newRow(QByteArray(writer + "file-size limit reached").constData()) << Fixture::File << qint64(64 * 1024) << 1024 * 1024
                                                               << staged;
            // Smaller than a write buffer: the failure shows only when the last block reaches the file.
            QTest::newRow(QByteArray(writer + "short write past the limit").constData()) << Fixture::File << qint64(100) << 1000 << staged;
            QTest::newRow(QByteArray(writer + "a file where its folder should be").constData()) << Fixture::FileUnderFile << qint64(0)
                                                                         << 1024 * 1024 << staged;
            QTest::newRow(QByteArray(writer + "a folder in place of the file").constData()) << Fixture::Folder << qint64(0) << 1024 * 1024
                                                                     << staged;
        }
    }
    void failedWriteKeepsWhatWasThere()
    {
        QFETCH(Fixture, fixture);
        QFETCH(qint64, sizeLimit);
        QFETCH(int, size);
        QFETCH(bool, staged);
        const auto write = [staged](const QString& at, const QByteArray& data, QString* why) {
            return staged ? writeFileStaged(at, data, kDefaultMaxBytes, why) : writeFileAtomic(at, data, why);
        };
        Test::TestProfile profile;
        const QString folder = profile.root() + QStringLiteral("/out");
        QString path = folder + QStringLiteral("/state.json");
        if (fixture == Fixture::FileUnderFile) {
            place(folder, Fixture::File, "a file, not a folder");
            path = folder + QStringLiteral("/deeper/state.json");
        } else {
            place(path, fixture, "old");
        }
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        const QByteArray big(size, 'x');
        QString error;
        bool written = true;
        if (sizeLimit > 0) {
            // Past the limit a write fails with EFBIG instead of the signal ending the process.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit saved{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            rlimit limited = saved;
            limited.rlim_cur = rlim_t(sizeLimit);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
            written = write(path, big, &error);
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            written = write(path, big, &error);
        }

        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        if (fixture == Fixture::File)
            QCOMPARE(contents(path), QByteArray("old"));
        else if (fixture == Fixture::FileUnderFile)
            QCOMPARE(contents(folder), QByteArray("a file, not a folder"));
        else
            QVERIFY(QFileInfo(path).isDir());
        if (fixture != Fixture::FileUnderFile)   // no half-written temporary left behind
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }

    void writeCreatesFoldersAndReplacesWhole()
    {
        Test::TestProfile profile;
        for (const bool staged : {false, true}) {
            const auto write = [staged](const QString& at, const QByteArray& data) {
                return staged ? writeFileStaged(at, data, kDefaultMaxBytes) : writeFileAtomic(at, data);
            };
            const QString path = profile.root() + QStringLiteral("/a/b/c.txt");
            QVERIFY(write(path, "first, and longer"));
            QVERIFY(write(path, "second"));
            QCOMPARE(contents(path), QByteArray("second"));
            QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("c.txt")});
            QVERIFY(QFile::remove(path));
        }
    }

    // Every form of write holds to the cap its caller names: one byte past it leaves the old file and
    // fails; at the cap, the reader gets it back whole.
    void writesHoldToTheirReadersCap_data()
    {
        QTest::addColumn<QString>("form");
        for (const char* form : {"atomic", "parts", "staged", "json", "image", "copy"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }
    void writesHoldToTheirReadersCap()
    {
        QFETCH(QString, form);
        Test::TestProfile profile;
        const QString path = profile.root() + QStringLiteral("/w/state");
        const QString source = profile.root() + QStringLiteral("/w/source");
        // What each form writes for a content of `bytes` bytes.
        const auto content = [&form](qint64 bytes) -> QByteArray {
            if (form == QLatin1String("json"))
                return "[\"" + QByteArray(int(bytes - 4), 'x') + "\"]";
            return QByteArray(int(bytes), 'x');
        };
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(writeImage(source, picture, "PNG", kNotReadBack));
        const QByteArray png = contents(source);
        QString error;
        const auto write = [&](const QByteArray& data, qint64 cap) {
            error.clear();
            bool ok = false;
            if (form == QLatin1String("atomic"))
                ok = writeFileAtomic(path, data, cap, &error);
            else if (form == QLatin1String("parts"))
                ok = writePartsAtomic(path, {data.left(10), data.mid(10)}, cap, &error);
            else if (form == QLatin1String("staged"))
                ok = writeFileStaged(path, data, cap, &error);
            else if (form == QLatin1String("json"))
                ok = writeJson(path, QJsonDocument::fromJson(data), cap, &error);
            else if (form == QLatin1String("image"))
                ok = writeImage(path, picture, "PNG", cap, -1, &error);
            else {
                QFile file(source);
                file.open(QIODevice::WriteOnly | QIODevice::Truncate);
                file.write(data);
                file.close();
                ok = keepCopy(source, path, cap, &error);
            }
            return ok;
        };
        const bool image = form == QLatin1String("image");
        const QByteArray atCap = image ? png : content(4096);
        const qint64 cap = atCap.size();
        place(path, Fixture::File, "old");
        QVERIFY(!write(image ? png : content(cap + 1), cap - (image ? 1 : 0)));
        QVERIFY(!error.isEmpty());
        QCOMPARE(contents(path), QByteArray("old"));
        QVERIFY(write(atCap, cap));
        const ReadResult back = Core::FileIo::readFile(path, cap);
        QVERIFY(back.ok());
        QCOMPARE(back.data, atCap);
    }

    void jsonIsWrittenCompact()
    {
        Test::TestProfile profile;
        const QString path = profile.root() + QStringLiteral("/j/state.json");
        const QJsonDocument doc(QJsonObject{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QStringLiteral("x")}});
        QVERIFY(writeJson(path, doc, 64));
        QCOMPARE(contents(path), QByteArray(R"({"a":1,"b":"x"})"));
    }

    void setAsideKeepsTheNewestCopies_data()
    {
        QTest::addColumn<QByteArrayList>("damaged");   // oldest first
        QTest::newRow("once") << QByteArrayList{"one"};
        QTest::newRow("twice: the first copy moves up") << QByteArrayList{"one", "two"};
        QTest::newRow("four times: the oldest goes") << QByteArrayList{"one", "two", "three", "four"};
    }
    void setAsideKeepsTheNewestCopies()
    {
        QFETCH(QByteArrayList, damaged);
        Test::TestProfile profile;
        const QString path = profile.root() + QStringLiteral("/s/state.json");
        for (const QByteArray& bytes : damaged) {
            place(path, Fixture::File, bytes);
            QCOMPARE(setAside(path), path + QStringLiteral(".bad"));
        }
        QStringList expected;
        for (int n = 0; n < qMin(int(damaged.size()), kKeptAside); ++n) {
            const QString copy = n == 0 ? QStringLiteral("state.json.bad") : QStringLiteral("state.json.bad.%1").arg(n);
            QCOMPARE(contents(profile.root() + QStringLiteral("/s/") + copy), damaged.at(damaged.size() - 1 - n));
            expected.append(copy);
        }
        expected.sort();
        QCOMPARE(QDir(profile.root() + QStringLiteral("/s")).entryList(QDir::Files, QDir::Name), expected);
        // The same warning again within the minute is counted, not written again.
        QCOMPARE(profile.logText().count(QStringLiteral("[W][Config] damaged file set aside: ") + path), 1);
    }

    void emptyFileIsNotSetAside()
    {
        Test::TestProfile profile;
        const QString path = profile.root() + QStringLiteral("/s/state.json");
        place(path + QStringLiteral(".bad"), Fixture::File, "an older damaged file");
        place(path, Fixture::File, QByteArray());
        QVERIFY(Core::FileIo::readJson(path).invalid);
        QCOMPARE(contents(path + QStringLiteral(".bad")), QByteArray("an older damaged file"));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bad.1")));
    }

    void readJson_data()
    {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<OnParseError>("onError");
        QTest::addColumn<JsonShape>("shape");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<bool>("setAside");
        const auto SetAside = OnParseError::SetAside;
        QTest::newRow("valid") << Fixture::File << QByteArray(R"({"a":1})") << SetAside << JsonShape::Any << false << false << false;
        QTest::newRow("missing") << Fixture::Missing << QByteArray() << SetAside << JsonShape::Any << true << false << false;
        QTest::newRow("not JSON") << Fixture::File << QByteArray("{\"a\":") << SetAside << JsonShape::Any << false << true << true;
        QTest::newRow("past the cap") << Fixture::File << QByteArray(R"({"a":"0123456789abcdef"})") << SetAside << JsonShape::Any
                                      << false << true << true;
        QTest::newRow("not JSON, kept") << Fixture::File << QByteArray("[1,") << OnParseError::Keep << JsonShape::Any << false
                                        << true << false;
        QTest::newRow("an array where an object belongs") << Fixture::File << QByteArray("[1]") << SetAside
                                                          << JsonShape::Object << false << true << true;
        QTest::newRow("an object where an array belongs") << Fixture::File << QByteArray(R"({"a":1})")
                                                          << SetAside << JsonShape::Array << false << true << true;
        QTest::newRow("the object it should be") << Fixture::File << QByteArray(R"({"a":1})") << SetAside
                                                 << JsonShape::Object << false << false << false;
        // Nothing was read, so nothing is known to be damaged.
        QTest::newRow("unreadable") << Fixture::Folder << QByteArray() << SetAside << JsonShape::Any << false << true << false;
    }
    void readJson()
    {
        QFETCH(Fixture, fixture);
        QFETCH(QByteArray, bytes);
        QFETCH(OnParseError, onError);
        QFETCH(JsonShape, shape);
        QFETCH(bool, missing);
        QFETCH(bool, invalid);
        QFETCH(bool, setAside);
        Test::TestProfile profile;
        const QString path = profile.root() + QStringLiteral("/j/state.json");
        const QString bad = path + QStringLiteral(".bad");
        place(path, fixture, bytes);
        place(bad, Fixture::File, "an older damaged file");

        const JsonResult result = Core::FileIo::readJson(path, 16, onError, shape);
        QCOMPARE(result.missing, missing);
        QCOMPARE(result.invalid, invalid);
        QCOMPARE(result.error.isEmpty(), !invalid);
        QCOMPARE(result.doc.isNull(), missing || invalid);
        if (!missing && !invalid)
            QCOMPARE(result.doc.object().value(QStringLiteral("a")).toInt(), 1);
        if (setAside) {
            QVERIFY(!QFileInfo::exists(path));
            QCOMPARE(contents(bad), bytes);
        } else {
            QCOMPARE(QFileInfo::exists(path), !missing);
            QCOMPARE(contents(bad), QByteArray("an older damaged file"));
        }
    }
};

MB_TEST_MAIN(FileIoTest)
#include "FileIoTest.moc"
