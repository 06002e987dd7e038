// Prints what the diary editor costs: one paint of an entry of 5,000 paragraphs (at its top and
// scrolled to its middle), and the resident memory before and after inserting ten 6000x4000 photos.
// `diary_editor_bench`: runs offscreen on a throw-away profile.
#include "bench/BenchProfile.h"
#include "tools/DiaryManager.h"
#include "tools/LinePaperEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kParagraphs = 5000;
constexpr int kRounds = 15;
constexpr int kPhotos = 10;

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void reportPaint(const char* where, LinePaperEdit& editor)
{
    QList<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        editor.viewport()->repaint();
        times.append(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("paint, %d paragraphs, %s: median %.2f ms, best %.2f, worst %.2f\n", kParagraphs, where,
                times[kRounds / 2], times.first(), times.last());
}

// A photo-like picture: a gradient with noise, so the JPEG is as large as a camera's.
QString writePhoto(const QString& path)
{
    QImage photo(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 255 / 6000) ^ (y & 31), (y * 255 / 4000) ^ (x & 15), (x + y) & 255);
    }
    photo.save(path, "JPEG", 90);
    return path;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir profile;
    Bench::useProfile(profile.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench::openSettings(profile.path());

    LinePaperEdit editor;
    editor.resize(480, 320);
    editor.applyBackground(findDiaryBackground(QStringLiteral("bg_twilight")));
    QStringList paragraphs;
    for (int i = 0; i < kParagraphs; ++i)
        paragraphs << QStringLiteral("第%1段：今天的风很轻，写下一点点心情。").arg(i);
    editor.setPlainText(paragraphs.join(QLatin1Char('\n')));
    editor.show();
    QApplication::processEvents();
    reportPaint("top", editor);
    editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    reportPaint("middle", editor);

    const QString photo = writePhoto(profile.path() + QStringLiteral("/photo.jpg"));
    std::printf("photo file: %.1f MiB\n", QFile(photo).size() / 1048576.0);
    LinePaperEdit pictures;
    pictures.resize(480, 320);
    pictures.show();
    QApplication::processEvents();
    const long before = residentKiB();
    QElapsedTimer inserting;
    inserting.start();
    for (int i = 0; i < kPhotos; ++i)
        pictures.insertImageFile(photo);
    const double insertMs = inserting.nsecsElapsed() / 1e6;
    pictures.viewport()->repaint();
    const long after = residentKiB();
    std::printf("insert %d photos of 6000x4000: %.0f ms; resident %.1f MiB before, %.1f MiB after (+%.1f)\n", kPhotos,
                insertMs, before / 1024.0, after / 1024.0, (after - before) / 1024.0);
    return pictures.imageNames().size() == kPhotos ? 0 : 1;
}
