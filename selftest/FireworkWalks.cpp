#include "selftest/FireworkWalks.h"

#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "effects/FireworkOverlay.h"
#include "effects/FireworkPresets.h"
#include "effects/FireworkShow.h"
#include "selftest/EarlyWalks.h"
#include "selftest/SpikeSteps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <optional>

namespace SelfTest {

namespace {

constexpr int LocalCanvasSide = 1056;
constexpr quint32 RenderSeed = 0x5EED0001;
constexpr int StripTileWidth = 400;
constexpr int StripColumns = 6;
constexpr int StripTiles = 24;
constexpr int PeakLimit = 900;
constexpr int DefaultFramesStep = 40;
constexpr int DefaultFramesWidth = 640;
constexpr int MinFramesWidth = 32;
constexpr int FirstLiveGrabMs = 300;
const QColor Background(8, 11, 20);

std::optional<int> latin1Integer(const QByteArray& raw)
{
    bool ok = false;
    const int value = QString::fromLatin1(raw).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString joinedOrNone(const QStringList& items, const QString& separator)
{
    return items.isEmpty() ? QStringLiteral("(none)") : items.join(separator);
}

// The registered preset of `id`, or none after saying why it cannot name files.
std::optional<Desktop::FireworkPreset> usablePreset(const QString& id)
{
    std::optional<Desktop::FireworkPreset> preset = lookUpFireworkPreset(id, LogCategory::SpikeFw);
    if (preset && !isSafeFileId(id)) {
        logInfo(LogCategory::SpikeFw, QStringLiteral("bad preset id: ") + id);
        return std::nullopt;
    }
    return preset;
}

bool startShow(Desktop::FireworkShow& show, const Desktop::FireworkPreset& preset, const QSize& canvas)
{
    show.start(preset, canvas.width(), canvas.height(), RenderSeed, 1.0, -1.0, -1.0, 1.0);
    if (!show.isActive())
        logInfo(LogCategory::SpikeFw, QStringLiteral("engine invalid for ") + preset.id);
    return show.isActive();
}

QImage frameOnBackground(const Desktop::FireworkShow& show)
{
    QImage image(show.canvas().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Background);
    QPainter painter(&image);
    painter.drawImage(0, 0, show.canvas());
    return image;
}

QString savedText(const QImage& image, const QString& path)
{
    return (image.save(path, "PNG") ? QStringLiteral("wrote %1") : QStringLiteral("SAVE FAILED %1")).arg(path);
}

void renderStrip(const QString& id)
{
    const std::optional<Desktop::FireworkPreset> preset = usablePreset(id);
    if (!preset)
        return;
    const QSize canvas = fireworkCanvas(preset->local);
    const int tileHeight =
        qMax(1, int(StripTileWidth * double(canvas.height()) / qMax(1, canvas.width()) + 0.5));
    Desktop::FireworkShow show;
    if (!startShow(show, *preset, canvas))
        return;

    QImage strip(StripTileWidth * StripColumns, tileHeight * (StripTiles / StripColumns),
                 QImage::Format_ARGB32_Premultiplied);
    strip.fill(Background);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(QColor(70, 80, 100));
    const QVector<int> times = fireworkStripTimes(preset->durationMs);
    for (int i = 0; i < times.size(); ++i) {
        const int t = times.at(i);
        show.advanceTo(t);
        const QRect tile((i % StripColumns) * StripTileWidth, (i / StripColumns) * tileHeight, StripTileWidth,
                         tileHeight);
        painter.drawImage(tile, show.canvas());
        painter.drawRect(tile.adjusted(0, 0, -1, -1));
        painter.drawText(tile.adjusted(5, 3, -5, -3), Qt::AlignLeft | Qt::AlignTop, QString::number(t));
        if (std::find(std::begin(FireworkKeyTiles), std::end(FireworkKeyTiles), i) != std::end(FireworkKeyTiles)) {
            const QString path = outputPath(QStringLiteral("fw_%1_key%2_t%3.png").arg(id).arg(i).arg(t));
            logInfo(LogCategory::SpikeFw, savedText(frameOnBackground(show), path));
        }
    }
    painter.end();
    const QString stripResult = savedText(strip, outputPath(QStringLiteral("fw_%1_strip.png").arg(id)));
    logInfo(LogCategory::SpikeFw, QStringLiteral("%1 duration=%2ms trail=%3 peak=%4/%5 %6")
                                      .arg(id)
                                      .arg(preset->durationMs)
                                      .arg(preset->trail)
                                      .arg(show.peakParticleCount())
                                      .arg(PeakLimit)
                                      .arg(stripResult));
}

// The frames folder of `id`, emptied; empty when it would not lie inside the frames root.
QString freshFramesFolder(const QString& id)
{
    const QString root = outputPath(QStringLiteral("fw_frames"));
    QDir().mkpath(root);
    const QString folder = root + QLatin1Char('/') + id;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (QFileInfo::exists(folder)) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonicalRoot.isEmpty() || !canonical.startsWith(canonicalRoot + QLatin1Char('/')))
            return QString();
        QDir(canonical).removeRecursively();
    }
    QDir().mkpath(folder);
    return folder;
}

} // namespace

std::optional<Desktop::FireworkPreset> lookUpFireworkPreset(const QString& id, const QString& category)
{
    Desktop::FireworkPresets::ensureLoaded();
    const Desktop::FireworkPreset preset = Desktop::FireworkPresets::find(id);
    if (!preset.valid) {
        logInfo(category, QStringLiteral("no such preset: %1 (known: %2)")
                              .arg(id, Desktop::FireworkPresets::all().join(QLatin1Char(','))));
        return std::nullopt;
    }
    return preset;
}

QVector<int> fireworkStripTimes(int durationMs)
{
    QVector<int> times;
    for (int i = 0; i < StripTiles; ++i)
        times << int(qint64(durationMs) * i / (StripTiles - 1));
    return times;
}

QSize fireworkCanvas(bool local)
{
    if (local)
        return QSize(LocalCanvasSide, LocalCanvasSide);
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

int fireworkFramesStep(const QByteArray& raw)
{
    return qMax(1, latin1Integer(raw).value_or(DefaultFramesStep));
}

int fireworkFramesWidth(const QByteArray& raw)
{
    return qMax(MinFramesWidth, latin1Integer(raw).value_or(DefaultFramesWidth));
}

QVector<int> fireworkLiveGrabDelays(int durationMs)
{
    return {FirstLiveGrabMs, int(durationMs * 0.3), int(durationMs * 0.55), int(durationMs * 0.8), durationMs};
}

} // namespace SelfTest

using namespace SelfTest;

void spikeFireworkPresets()
{
    Desktop::FireworkPresets::ensureLoaded();
    logInfo(LogCategory::SpikeFw,
            QStringLiteral("presetDir=%1 errors=%2")
                .arg(Desktop::FireworkPresets::directory().isEmpty() ? QStringLiteral("(none)")
                                                                     : Desktop::FireworkPresets::directory(),
                     joinedOrNone(Desktop::FireworkPresets::loadMessages(), QStringLiteral(" | "))));
    const QString value = Env::text(Env::FireworkSpike);
    const QStringList ids = value == QLatin1String("all") ? Desktop::FireworkPresets::all() : QStringList{value};
    for (const QString& id : ids)
        renderStrip(id);
}

void spikeFireworkFrames()
{
    const QString id = Env::text(Env::FireworkFrames);
    const std::optional<Desktop::FireworkPreset> preset = usablePreset(id);
    if (!preset)
        return;
    const QSize canvas = fireworkCanvas(preset->local);
    const int step = fireworkFramesStep(Env::bytes(Env::FireworkFramesStep));
    const int outWidth = fireworkFramesWidth(Env::bytes(Env::FireworkFramesWidth));
    Desktop::FireworkShow show;
    if (!startShow(show, *preset, canvas))
        return;
    const QString folder = freshFramesFolder(id);
    if (folder.isEmpty()) {
        logInfo(LogCategory::SpikeFw, QStringLiteral("bad preset id: ") + id);
        return;
    }
    const int frames = preset->durationMs / step + 1;
    for (int i = 0; i < frames; ++i) {
        show.advanceTo(i * step);
        QImage image = frameOnBackground(show);
        if (image.width() > outWidth)
            image = image.scaledToWidth(outWidth, Qt::SmoothTransformation);
        const QString path = QStringLiteral("%1/f%2.png").arg(folder).arg(i, 3, 10, QLatin1Char('0'));
        if (!image.save(path, "PNG")) {
            logInfo(LogCategory::SpikeFw, QStringLiteral("SAVE FAILED ") + path);
            break;
        }
    }
    logInfo(LogCategory::SpikeFw, QStringLiteral("%1 frames=%2 step=%3ms outW=%4 dir=%5")
                                      .arg(id)
                                      .arg(frames)
                                      .arg(step)
                                      .arg(outWidth)
                                      .arg(folder));
}

void spikeFireworkLive()
{
    const QString id = Env::text(Env::FireworkLive);
    const std::optional<Desktop::FireworkPreset> preset = usablePreset(id);
    if (!preset) {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return;
    }
    if (preset->local) {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QPoint corner = screen ? screen->availableGeometry().center() : QPoint();
        Desktop::FireworkOverlay::launchLocal(id, QRect(corner, QSize(96, 96)));
    } else {
        Desktop::FireworkOverlay::launch(id);
    }
    for (const int delay : fireworkLiveGrabDelays(preset->durationMs)) {
        const QString name = QStringLiteral("fw_live_%1_%2.png").arg(id).arg(delay, 4, 10, QLatin1Char('0'));
        spikeGrabScreenAfter(delay, outputPath(name));
    }
    QTimer::singleShot(preset->durationMs + FireworkLiveQuitAfterMs, QCoreApplication::instance(),
                       &QCoreApplication::quit);
}
