// Prints what the online catalogues cost: replacing a shop-art catalogue of 1,000 entries (with the
// index saved) and asking which are pending, and the peak memory of the process while the shop-art
// client downloads 1,000 files from the stand-in server running in the same process.
// `catalogue_bench`: runs on a throw-away profile.
#include "bench/BenchProfile.h"
#include "content/ArtManager.h"
#include "content/ArtStore.h"
#include "core/ServerAddress.h"
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kEntries = 1000;
constexpr int kRounds = 7;
constexpr int kFileBytes = 16 * 1024;

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QList<Core::ArtEntry> catalogue(int round)
{
    QList<Core::ArtEntry> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const QString rel = QStringLiteral("icons/food_%1.png").arg(i);
        // Every round changes the digests, so each entry is pending and the index is rewritten whole.
        entries.append({rel, QString(64, QLatin1Char("0123456789abcdef"[(i + round) % 16])), kFileBytes,
                        QStringLiteral("/api/shopart/file/") + rel});
    }
    return entries;
}

void benchCatalogue()
{
    Core::ArtStore* store = Core::ArtStore::instance();
    QList<double> times;
    int pending = 0;
    for (int round = 0; round < kRounds; ++round) {
        const QList<Core::ArtEntry> entries = catalogue(round);
        QElapsedTimer clock;
        clock.start();
        store->setCatalog(entries);
        pending = store->pendingDownloads().size();
        times.append(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("setCatalog + save + pendingDownloads, %d entries: median %.1f ms, best %.1f, worst %.1f (%d pending)\n",
                kEntries, times[kRounds / 2], times.first(), times.last(), pending);
}

void benchDownloads(const QString& dataDir)
{
    for (int i = 0; i < kEntries; ++i) {
        const QString path = dataDir + QStringLiteral("/shopart/files/icons/dl_%1.png").arg(i);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(kFileBytes, char('a' + i % 26))) != kFileBytes) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return;
        }
    }
    StandIn::HttpServer server(dataDir);
    StandIn::installRoutes(server);
    const int port = server.start(QStringLiteral("127.0.0.1"), 0);
    if (port < 0) {
        std::fprintf(stderr, "cannot start the stand-in server\n");
        return;
    }
    ServerAddress::instance().setServerBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));

    Core::ArtStore* store = Core::ArtStore::instance();
    int stored = 0;
    QEventLoop loop;
    QObject::connect(store, &Core::ArtStore::artReady, &loop, [&] {
        if (++stored == kEntries)
            loop.quit();
    });
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    const long before = statusKiB("VmRSS");
    resetPeak();
    QElapsedTimer clock;
    clock.start();
    Core::ArtManager::instance()->fetchCatalog();
    loop.exec();
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("%d downloads of %d KiB from the stand-in: %d stored in %.1f s; resident before %ld KiB, "
                "peak while running %ld KiB, after %ld KiB (server threads included)\n",
                kEntries, kFileBytes / 1024, stored, seconds, before, statusKiB("VmHWM"), statusKiB("VmRSS"));
    server.stop();
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir profile;
    Bench::useProfile(profile.path());
    QCoreApplication app(argc, argv);
    Bench::openSettings(profile.path());
    benchCatalogue();
    QTemporaryDir data;
    benchDownloads(data.path());
    return 0;
}
