#include "content/CatalogIndex.h"
#include "core/FileIo.h"
#include "core/SideFiles.h"
#include "tests/support/TestProfile.h"
#include "tools/TimedTask.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

// One writer of the program's own files, driven through its own save with one text of `n` letters
// (each letter one byte more), and its own reader, which gives back the length of that text (-1 when
// it read nothing).
struct Writer
{
    QString path;
    qint64 cap;
    std::function<void(int n)> write;
    std::function<qint64()> read;
};
using MakeWriter = std::function<Writer(const Test::TestProfile&)>;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace
Q_DECLARE_METATYPE(MakeWriter)

class WriterCapsTest : public QObject
{
    Q_OBJECT
private slots:
    void eachWriterHoldsToItsReadersCap_data()
    {
        QTest::addColumn<MakeWriter>("make");
        QTest::newRow("tasks.json") << MakeWriter([](const Test::TestProfile& profile) {
            const QString path = profile.dataDir() + QStringLiteral("/tasks.json");
            return Writer{path, TimedTasks::kMaxFileBytes,
                          [path](int n) {
                              TimedTask task;
                              task.description = QString(n, QLatin1Char('x'));
                              TimedTasks::save(path, {task});
                          },
                          [path]() -> qint64 {
                              const TimedTasks::LoadResult loaded = TimedTasks::load(path);
                              return loaded.tasks.size() == 1 ? loaded.tasks.first().description.size() : -1;
                          }};
        });
        QTest::newRow("catalogue index") << MakeWriter([](const Test::TestProfile& profile) {
            const QString path = profile.dataDir() + QStringLiteral("/shopart.json");
            return Writer{path, Core::CatalogIndex::kMaxFileBytes,
                          [path](int n) {
                              Core::CatalogIndex index(path, QStringLiteral("art"));
                              index.setEntries({{QString(n + 1, QLatin1Char('x')), {}, 0, {}}});
                              index.save();
                          },
                          [path]() -> qint64 {
                              Core::CatalogIndex index(path, QStringLiteral("art"));
                              index.load();
                              return index.entries().size() == 1 ? index.entries().first().rel.size() - 1 : -1;
                          }};
        });
        QTest::newRow("favorites.json") << MakeWriter([](const Test::TestProfile& profile) {
            const QString dir = profile.configDir();
            return Writer{dir + QStringLiteral("/mossbell/favorites.json"), Core::FileIo::kDefaultMaxBytes,
                          [dir](int n) { Core::SideFiles(dir).addFavorite(QString(n + 1, QLatin1Char('x')), {}); },
                          [dir]() -> qint64 {
                              Core::SideFiles files(dir);
                              files.load();
                              const QJsonArray kept = files.favorites();
                              return kept.size() == 1 ? kept.first().toObject().value("text").toString().size() - 1
                                                      : -1;
                          }};
        });
    }
    // Fed one byte past its reader's cap, a writer leaves the old file as it was; at the cap, the
    // reader takes all of it back.
    void eachWriterHoldsToItsReadersCap()
    {
        QFETCH(MakeWriter, make);
        Test::TestProfile profile;
        const Writer writer = make(profile);
        writer.write(0);
        const QByteArray old = contents(writer.path);
        QVERIFY(!old.isEmpty());
        const int room = int(writer.cap - old.size());

        writer.write(room + 1);
        QCOMPARE(contents(writer.path), old);
        QCOMPARE(writer.read(), qint64(0));

        writer.write(room);
        QCOMPARE(QFileInfo(writer.path).size(), writer.cap);
        QCOMPARE(writer.read(), qint64(room));
    }
};

MB_TEST_MAIN(WriterCapsTest)
#include "WriterCapsTest.moc"
