// Prints what the diary store costs with 5,000 entries (about 200 plain and 600 rich characters each,
// one in ten with a picture): loading diary.json, save() (an atomic replace of the whole file) and
// entries() (every entry, newest first, each picture looked up on disk).
// `diary_bench`: runs on a throw-away profile.
#include "bench/BenchProfile.h"
#include "core/FileIo.h"
#include "tools/DiaryManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using Core::DiaryManager;

namespace {
constexpr int kEntries = 5000;
constexpr int kRounds = 9;

void writeDiary()
{
    const QString text = QString(200, QChar(u'记'));
    const QString rich = QStringLiteral("<p>") + QString(600, QChar(u'字')) + QStringLiteral("</p>");
    const QDate first(2013, 1, 1);
    QJsonArray entries;
    for (int i = 0; i < kEntries; ++i) {
        QJsonObject entry{{"date", first.addDays(i).toString(Qt::ISODate)},
                          {"time", QStringLiteral("21:%1").arg(i % 60, 2, 10, QLatin1Char('0'))},
                          {"title", QStringLiteral("第%1篇").arg(i)},
                          {"text", text},
                          {"rich", rich},
                          {"emotion", "calm"},
                          {"comment", QString(30, QChar(u'评'))},
                          {"private", i % 7 == 0}};
        if (i % 10 == 0) {
            const QString name = QStringLiteral("pic_%1.png").arg(i);
            Core::FileIo::writeFileAtomic(DiaryManager::imagePath(name), "png");
            entry.insert("images", QJsonArray{name});
        }
        entries.append(entry);
    }
    Core::FileIo::writeJson(DiaryManager::filePath(), QJsonDocument(entries));
}

// Median, best and worst of kRounds runs, in milliseconds.
void report(const char* what, const std::function<void()>& run)
{
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        run();
        times.append(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%s, %d entries: median %.1f ms, best %.1f, worst %.1f\n", what, kEntries, times[kRounds / 2],
                times.first(), times.last());
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir profile;
    Bench::useProfile(profile.path());
    QCoreApplication app(argc, argv);
    Bench::openSettings(profile.path());
    writeDiary();
    std::printf("diary.json: %.1f MiB\n", QFileInfo(DiaryManager::filePath()).size() / 1048576.0);

    QElapsedTimer loading;
    loading.start();
    DiaryManager* diary = DiaryManager::instance();
    std::printf("load (first instance()), %d entries: %.1f ms\n", kEntries, loading.nsecsElapsed() / 1e6);

    report("save()", [diary] { diary->save(); });
    int seen = 0;
    report("entries()", [diary, &seen] { seen = diary->entries().size(); });
    return seen == kEntries ? 0 : 1;
}
