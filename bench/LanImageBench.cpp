// Prints what making a picture small enough for a LAN announcement costs on the GUI thread: a
// 6000 x 4000 noise PNG (over 20 MiB, so it is decoded and re-encoded down the JPEG ladder).
#include "pets/PetLan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/noise.png");
    QImage image(6000, 4000, QImage::Format_RGB32);
    quint32 state = 2024;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (state >> 8);
        }
    }
    if (!image.save(path, "PNG", 0))
        return 1;
    const qint64 size = QFile(path).size();
    constexpr int Runs = 3;
    qint64 best = -1, total = 0;
    int bytes = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        bytes = Desktop::PetLan::prepareImage(path).size();
        const qint64 ms = timer.elapsed();
        total += ms;
        best = best < 0 ? ms : std::min(best, ms);
    }
    std::printf("prepareLanImage 6000x4000 noise PNG (%.1f MiB): best %lld ms, mean %lld ms over %d runs -> %d bytes\n",
                size / 1048576.0, static_cast<long long>(best), static_cast<long long>(total / Runs), Runs, bytes);
    return bytes > 0 ? 0 : 1;
}
