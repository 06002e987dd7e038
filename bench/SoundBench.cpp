// What the built-in sounds cost: synthesis and write time of each generated soundscape, and the time and
// peak memory of importing one long sound file into the ambience list.
//   sound_bench [OUT_DIR] [IMPORT_FILE]
// OUT_DIR keeps the generated files (a temporary folder otherwise); IMPORT_FILE (for example 30 minutes of
// Ogg Vorbis) is imported into a throw-away profile.
#include "app/Application.h"
#include "bench/BenchProfile.h"
#include "effects/AmbiencePlayer.h"
#include "effects/GeneratedSoundscapes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {
long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir profile;
    Bench::useProfile(profile.path());
    QApplication app(argc, argv);
    App::configureApplication(app);
    Bench::openSettings(profile.path());
    QTemporaryDir scratch;
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();

    std::printf("generator  synthesis+write ms  bytes\n");
    for (const char* name : {"rain", "waves", "fire", "forest"}) {
        const QString path = out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".wav");
        QElapsedTimer timer;
        timer.start();
        const bool ok = Desktop::GeneratedSoundscapes::generate(QLatin1String(name), path);
        std::printf("%-9s  %18lld  %lld%s\n", name, timer.elapsed(), QFileInfo(path).size(), ok ? "" : "  FAILED");
    }
    std::printf("peak RSS after generating: %ld KiB\n", peakRssKiB());

    if (argc > 2) {
        const long before = peakRssKiB();
        QElapsedTimer timer;
        timer.start();
        QString id, error;
        const bool ok = Desktop::AmbiencePlayer::importFile(QString::fromLocal8Bit(argv[2]), &id, &error);
        std::printf("import %s: %s in %lld ms, peak RSS %ld KiB (was %ld KiB)\n", argv[2],
                    ok ? qPrintable(id) : qPrintable(QStringLiteral("failed: ") + error), timer.elapsed(), peakRssKiB(),
                    before);
    }
    return 0;
}
