// Prints what the about page's installer download costs: peak resident memory and speed of a
// 100 MiB download from the stand-in server, which runs as its own process so that only the
// client's memory is counted. `installer_bench [server executable]`.
#include "bench/BenchProfile.h"
#include "core/ServerAddress.h"
#include "windows/InstallerUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr qint64 kInstallerBytes = qint64(100) * 1024 * 1024;

// "VmRSS" or "VmHWM" of this process, in KiB.
qint64 statusKiB(const char* field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    // No window is needed: the download is measured without a GUI's own memory.
    QTemporaryDir root;
    Bench::useProfile(root.path());
    qputenv("MB_PLATFORM", "sim");
    QCoreApplication app(argc, argv);
    Bench::openSettings(root.path());

    const QString data = root.path() + QStringLiteral("/server-data");
    QDir().mkpath(data);
    QFile version(data + QStringLiteral("/version.json"));
    version.open(QIODevice::WriteOnly);
    version.write(QJsonDocument(QJsonObject{{QStringLiteral("latest"), QStringLiteral("9.0.0")},
                                            {QStringLiteral("url"),
                                             QStringLiteral("/api/installer/9.0.0?bytes=%1").arg(kInstallerBytes)}})
                      .toJson());
    version.close();

    const QString serverProgram = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                           : QCoreApplication::applicationDirPath() + QStringLiteral("/../server/mossbell-server");
    QProcess server;
    server.start(serverProgram, {QStringLiteral("--data"), data, QStringLiteral("--port"), QStringLiteral("0")});
    if (!server.waitForReadyRead(10000)) {
        std::fprintf(stderr, "installer_bench: the stand-in server did not start (%s)\n", qPrintable(serverProgram));
        return 1;
    }
    const QRegularExpressionMatch bound =
        QRegularExpression(QStringLiteral("on (http://\\S+)")).match(QString::fromUtf8(server.readAll()));
    ServerAddress::instance().setServerBaseUrl(bound.captured(1));

    InstallerUpdate update;
    QEventLoop loop;
    InstallerUpdate::Offer offer;
    QObject::connect(&update, &InstallerUpdate::checked, &loop,
                     [&](InstallerUpdate::Check, const InstallerUpdate::Offer& found) {
                         offer = found;
                         loop.quit();
                     });
    update.check();
    loop.exec();
    if (!offer.installerUrl.isValid()) {
        std::fprintf(stderr, "installer_bench: no installer offered\n");
        return 1;
    }

    const qint64 before = statusKiB("VmRSS:");
    bool ok = false;
    // The bench's offer names no signed digest: the installer arrives whole and is refused, not kept.
    bool refused = false;
    QObject::connect(&update, &InstallerUpdate::ready, &loop, [&] { ok = true; loop.quit(); });
    QObject::connect(&update, &InstallerUpdate::refused, &loop, [&] { ok = refused = true; loop.quit(); });
    QObject::connect(&update, &InstallerUpdate::downloadFailed, &loop, [&] { loop.quit(); });
    qint64 sampledPeak = before;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { sampledPeak = qMax(sampledPeak, statusKiB("VmRSS:")); });
    sampler.start(20);
    QElapsedTimer clock;
    clock.start();
    update.download(offer);
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    sampler.stop();

    const qint64 size = QFileInfo(InstallerUpdate::setupFilePath(offer.latest)).size();
    std::printf("installer download of %lld MiB: %s in %.2f s (%.0f MiB/s)\n", kInstallerBytes / (1024 * 1024),
                ok && (refused || size == kInstallerBytes) ? "complete" : "FAILED", seconds,
                kInstallerBytes / (1024.0 * 1024) / seconds);
    std::printf("resident memory: %.1f MiB before, %.1f MiB peak while downloading (+%.1f MiB); process peak %.1f MiB\n",
                before / 1024.0, sampledPeak / 1024.0, (sampledPeak - before) / 1024.0, statusKiB("VmHWM:") / 1024.0);
    server.terminate();
    server.waitForFinished(5000);
    return ok ? 0 : 1;
}
