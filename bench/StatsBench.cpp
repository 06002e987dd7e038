// Prints what the usage statistics cost: a burst of key presses into the recorder, one refresh of the
// statistics panel over a full history and a large diary, a repaint of the panel over a 4000x3000
// gallery picture once it has been decoded, and a first gallery download of 40 pictures arriving one
// by one (5 ms apart, then all at once) while the gallery tab shows, rebuilding the grid at every
// arrival against one coalesced refresh per burst. `stats_bench`: runs offscreen.
#include "bench/BenchProfile.h"
#include "content/GalleryStore.h"
#include "stats/StatsPanel.h"
#include "stats/UsageStats.h"
#include "tools/DiaryManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

void writeJson(const QString& path, const QJsonDocument& doc)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(doc.toJson());
}

void fixtures()
{
    const QDate today = QDate::currentDate();
    QJsonArray history;
    for (int i = 1; i <= UsageStats::kHistoryDays; ++i)
        history.append(QJsonObject{{"date", today.addDays(-i).toString(Qt::ISODate)}, {"totalKeys", 1000 + i},
                                   {"click", i}, {"activeSeconds", 30 * i}, {"charCount", 500 + i}});
    writeJson(UsageStats::statsFilePath(),
              QJsonDocument(QJsonObject{{"date", today.toString(Qt::ISODate)}, {"history", history}}));
    QJsonArray diary;
    const char* emotions[] = {"happy", "calm", "low", "anxious", ""};
    for (int i = 0; i < 1000; ++i)
        diary.append(QJsonObject{{"date", today.addDays(-i / 5).toString(Qt::ISODate)},
                                 {"time", "12:00"},
                                 {"text", QString(200, QChar('x'))},
                                 {"emotion", emotions[i % 5]}});
    writeJson(Core::DiaryManager::filePath(), QJsonDocument(diary));
}

constexpr int kGalleryItems = 40;

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

QByteArray galleryPicture(int seed)
{
    QImage image(780, 552, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 780, 552);
    gradient.setColorAt(0, QColor::fromHsv(seed * 9 % 360, 120, 240));
    gradient.setColorAt(1, QColor::fromHsv(seed * 9 % 360, 200, 140));
    p.fillRect(image.rect(), gradient);
    for (int i = 0; i < 60; ++i)
        p.drawEllipse(QPoint((i * 97 + seed * 13) % 780, (i * 61 + seed * 7) % 552), 30, 30);
    p.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Stores every picture `gapMs` apart while the event loop runs; `eachRefresh` rebuilds the grid at every
// arrival as an uncoalesced panel would. Returns the GUI thread's CPU time until the grid is complete.
double firstDownload(StatsPanel& panel, const QList<QByteArray>& pictures, int gapMs, bool eachRefresh, int round)
{
    Core::GalleryStore* store = Core::GalleryStore::instance();
    QList<Core::GalleryItem> items;
    for (int i = 0; i < kGalleryItems; ++i) {
        Core::GalleryItem item;
        item.id = QStringLiteral("r%1_%2").arg(round).arg(i);
        item.name = QStringLiteral("图 %1").arg(i);
        item.cost = 50;
        items << item;
    }
    store->setCatalog(items);
    panel.refreshGalleryPage();
    QApplication::processEvents();

    const double start = threadCpuMs();
    for (int i = 0; i < kGalleryItems; ++i) {
        store->storeImage(items.at(i).id, false, pictures.at(i));
        if (eachRefresh)
            panel.refreshGalleryPage();
        QElapsedTimer gap;
        gap.start();
        while (gap.elapsed() < gapMs) {
            QApplication::processEvents(QEventLoop::AllEvents, gapMs);
            QThread::msleep(1);
        }
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < StatsPanel::kGalleryCoalesceMs + 50) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return threadCpuMs() - start;
}

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MB_PLATFORM", "sim");
    QTemporaryDir root;
    Bench::useProfile(root.path());
    QApplication app(argc, argv);
    Core::ConfigManager* config = Bench::openSettings(root.path());
    fixtures();

    UsageStats::startSession();
    const QString statsPath = UsageStats::statsFilePath();
    const QDateTime before = QFileInfo(statsPath).lastModified();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 1000000; ++i)
        UsageStats::recordKey(0x41 + i % 26, false, false, false);
    const double burstMs = clock.nsecsElapsed() / 1e6;
    const bool written = QFileInfo(statsPath).lastModified() != before;
    std::printf("1,000,000 recordKey calls: %.1f ms (target < 200 ms), file written during the burst: %s\n", burstMs,
                written ? "yes" : "no");

    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(QColor(120, 180, 90));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    Core::GalleryItem item;
    item.id = QStringLiteral("bench");
    Core::GalleryStore::instance()->setCatalog({item});
    Core::GalleryStore::instance()->storeImage(item.id, true, buffer.data());
    config->unlockGalleryItem(item.id, 1, QDate::currentDate().addYears(1));
    config->setSkinBackground(QStringLiteral("gallery:bench"));
    qputenv("MB_WALLPAPER_SPIKE", "off");

    StatsPanel panel;
    panel.resize(420, 500);
    panel.show();
    QApplication::processEvents();

    std::vector<double> refreshMs;
    for (int i = 0; i < 50; ++i) {
        clock.restart();
        panel.refresh();
        refreshMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("refresh, 180 history days and 1000 diary entries: median %.2f ms (target < 10 ms)\n",
                median(refreshMs));

    clock.restart();
    panel.repaint();
    const double firstMs = clock.nsecsElapsed() / 1e6;
    std::vector<double> paintMs;
    for (int i = 0; i < 50; ++i) {
        clock.restart();
        panel.repaint();
        paintMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("repaint over a 4000x3000 gallery picture: first %.1f ms, then median %.2f ms (target < 5 ms)\n",
                firstMs, median(paintMs));

    QList<QByteArray> pictures;
    for (int i = 0; i < kGalleryItems; ++i)
        pictures << galleryPicture(i);

    panel.onNavClicked(5);
    QApplication::processEvents();

    int round = 0;
    for (int gapMs : {5, 0}) {
        const double each = firstDownload(panel, pictures, gapMs, true, round++);
        const double coalesced = firstDownload(panel, pictures, gapMs, false, round++);
        std::printf("%d pictures %d ms apart: refresh at every arrival %.0f ms CPU, coalesced %.0f ms CPU (%.1fx)\n",
                    kGalleryItems, gapMs, each, coalesced, coalesced > 0 ? each / coalesced : 0.0);
    }
    return 0;
}
