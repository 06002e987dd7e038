#include "animation/SpriteSheetLoader.h"

#include "animation/PetConfig.h"
#include "animation/SpriteSheetCache.h"
#include "companion/Character.h"
#include "companion/CharacterLibrary.h"
#include "core/Logger.h"
#include "core/VisibleRect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <memory>

using Desktop::PetAction;
using Desktop::PetConfig;

namespace SpriteSheetLoader {

namespace {

constexpr int kDefaultFps = 8;

std::unique_ptr<PetConfig> loadConfig(const QString& characterId)
{
    return std::unique_ptr<PetConfig>(PetConfig::load(characterId, nullptr));
}

QSize cellSize(const PetConfig& config, int width, int height)
{
    return QSize(width >= 1 ? width : config.frameWidth(), height >= 1 ? height : config.frameHeight());
}

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage transparentCanvas(const QSize& size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

} // namespace

QStringList searchRoots(const PetConfig& config)
{
    const QString app = QCoreApplication::applicationDirPath();
    const QString dir = config.spriteDir();
    QStringList roots;
    if (!dir.isEmpty())
        roots << dir << app + QLatin1Char('/') + dir << app + QStringLiteral("/../") + dir
              << app + QStringLiteral("/../../") + dir << QDir::cleanPath(app + QStringLiteral("/../") + dir);
    const QString sheetFolder = QFileInfo(config.spriteSheet()).path();
    if (!config.spriteSheet().isEmpty() && sheetFolder != QLatin1String("."))
        roots << sheetFolder << app + QLatin1Char('/') + sheetFolder << app + QStringLiteral("/../") + sheetFolder
              << app + QStringLiteral("/../../") + sheetFolder;
    if (!config.baseDir().isEmpty() && !dir.isEmpty() && QDir::isRelativePath(dir))
        roots << QDir::cleanPath(config.baseDir() + QLatin1Char('/') + dir);
    return roots;
}

bool loadActionFrames(const PetConfig& config, PetAction action, QList<QImage>* out, int* fps, QString* source)
{
    if (!out)
        return false;
    out->clear();
    if (fps)
        *fps = 0;
    if (source)
        source->clear();
    const auto record = config.sprites().constFind(action);
    if (record == config.sprites().constEnd() || !config.hasAction(action))
        return false;

    const std::shared_ptr<Desktop::CharacterArt> art = Desktop::SpriteSheetCache::instance().art(config.baseDir());
    const QStringList roots = searchRoots(config);
    const int rate = record->fps >= 1 ? record->fps : kDefaultFps;
    QString found;
    if (record->row >= 0) {
        const QString sheet =
            art->resolve(roots, record->sheet.isEmpty() ? config.spriteSheet() : record->sheet);
        *out = art->cells(sheet, cellSize(config, record->frameWidth, record->frameHeight), record->row, 0,
                          std::max(1, record->count));
        if (!out->isEmpty())
            found = sheet;
    }
    if (out->isEmpty()) {
        for (const QString& name : record->frames) {
            const QString path = art->resolve(roots, name);
            const QImage frame = art->picture(path);
            if (frame.isNull())
                continue;
            if (found.isEmpty())
                found = path;
            out->append(frame);
        }
    }
    if (out->isEmpty())
        return false;
    if (fps)
        *fps = rate;
    if (source)
        *source = found;
    return true;
}

QImage loadIdleFrame(const PetConfig& config, int frameIndex)
{
    const auto record = config.sprites().constFind(PetAction::IdleBreath);
    if (record == config.sprites().constEnd())
        return {};
    const std::shared_ptr<Desktop::CharacterArt> art = Desktop::SpriteSheetCache::instance().art(config.baseDir());
    const QStringList roots = searchRoots(config);
    if (record->row >= 0) {
        const QString sheet =
            art->resolve(roots, record->sheet.isEmpty() ? config.spriteSheet() : record->sheet);
        const int column = record->count >= 1 ? std::clamp(frameIndex, 0, record->count - 1) : 0;
        const QList<QImage> cell = art->cells(sheet, cellSize(config, record->frameWidth, record->frameHeight),
                                               record->row, column, 1);
        if (!cell.isEmpty())
            return cell.first();
    }
    for (const QString& name : record->frames) {
        const QImage frame = art->picture(art->resolve(roots, name));
        if (!frame.isNull())
            return frame;
    }
    return {};
}

QImage loadStillFrame(const PetConfig& config, int frameIndex)
{
    return trimmedStill(loadIdleFrame(config, frameIndex), config.petId());
}

QImage trimmedStill(const QImage& picture, const QString& characterId)
{
    if (picture.isNull())
        return {};
    const QImage image = argb(picture);
    const QRect box = Core::visibleRect(image, image.rect(), 8);
    if (box.isEmpty())
        return {};
    // A box short of the frame leaves nearly clear pixels outside it; only a full one needs a look.
    bool transparent = box != image.rect();
    for (int y = 0; y < image.height() && !transparent; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        transparent = std::any_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) < 250; });
    }
    if (!transparent) {
        logInfo(LogCategory::Sprite,
                QStringLiteral("frame has no transparent pixel, treated as no art (%1)").arg(characterId));
        return {};
    }
    return picture.copy(box);
}

QRect contentRect(const QList<QImage>& images)
{
    QRect box;
    for (const QImage& image : images)
        box |= Core::visibleRect(image, image.rect(), 8);
    return box;
}

QImage fitBottom(const QImage& image, const QSize& canvas)
{
    if (image.isNull() || canvas.isEmpty())
        return {};
    const double scale = std::min({double(canvas.width()) / std::max(1, image.width()),
                                   double(canvas.height()) / std::max(1, image.height()), 1.0});
    const QSize size(std::max(1, int(image.width() * scale + 0.5)), std::max(1, int(image.height() * scale + 0.5)));
    const QImage scaled =
        size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage result = transparentCanvas(canvas);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint((canvas.width() - size.width()) / 2, canvas.height() - size.height()), scaled);
    painter.end();
    return result;
}

QImage fitHeight(const QImage& image, const QSize& size, bool mirror)
{
    if (image.isNull() || size.isEmpty())
        return {};
    const int width = std::max(1, int(image.width() * double(size.height()) / std::max(1, image.height()) + 0.5));
    QImage scaled = image.scaled(width, size.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (mirror)
        scaled = scaled.mirrored(true, false);
    QImage result = transparentCanvas(size);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint((size.width() - width) / 2, 0), scaled);
    painter.end();
    return result;
}

RestFrames loadRestFrames(const PetConfig& config, const QSize& canvas)
{
    if (canvas.isEmpty())
        return {};
    QList<QImage> frames;
    int fps = 0;
    QString source;
    if (!loadActionFrames(config, PetAction::IdleLie, &frames, &fps, &source))
        return {};
    QList<QImage> images;
    for (const QImage& frame : frames)
        if (!frame.isNull())
            images.append(argb(frame));
    const QRect box = contentRect(images);
    if (images.isEmpty() || box.isEmpty())
        return {};
    RestFrames rest;
    rest.canvas = canvas;
    rest.fps = fps;
    rest.action = Desktop::petActionName(PetAction::IdleLie);
    rest.source = source;
    rest.count = int(images.size());
    // One box for every frame, so the animation does not jitter.
    for (const QImage& image : images)
        rest.frames.append(fitBottom(image.copy(box), canvas));
    return rest;
}

GaitFrames loadGaitFrames(const PetConfig& config, const QImage& still)
{
    GaitFrames gait;
    QList<QImage> frames;
    int fps = 0;
    QString source;
    for (const PetAction action : {PetAction::MoveWalkLoop, PetAction::MoveRunLoop}) {
        if (loadActionFrames(config, action, &frames, &fps, &source)) {
            gait.action = Desktop::petActionName(action);
            gait.walking = action == PetAction::MoveWalkLoop;
            break;
        }
    }
    gait.still = still;
    gait.size = still.size();
    if (frames.isEmpty() || still.isNull())
        return gait;

    const QImage stillImage = argb(still);
    QList<QImage> images;
    for (const QImage& frame : frames)
        images.append(argb(frame));
    const QRect stillBox = contentRect({stillImage});
    const QRect gaitBox = contentRect(images);
    if (stillBox.isEmpty() || gaitBox.isEmpty())
        return gait;

    const int height = stillBox.height();
    const int gaitWidth = std::max(1, int(gaitBox.width() * double(height) / std::max(1, gaitBox.height()) + 0.5));
    gait.size = QSize(std::max(stillBox.width(), gaitWidth), height);
    gait.still = fitHeight(stillImage.copy(stillBox), gait.size, false);
    for (const QImage& image : images) {
        const QImage cut = image.copy(gaitBox);
        gait.right.append(fitHeight(cut, gait.size, false));
        gait.left.append(fitHeight(cut, gait.size, true));
    }
    gait.fps = fps;
    gait.source = source;
    gait.count = int(images.size());
    return gait;
}

QImage loadStillFrame(const QString& characterId, int frameIndex)
{
    return trimmedStill(loadIdleFrame(characterId, frameIndex), characterId);
}

QImage loadIdleFrame(const QString& characterId, int frameIndex)
{
    const auto config = loadConfig(characterId);
    if (!config)
        return {};
    const QImage frame = loadIdleFrame(*config, frameIndex);
    if (!frame.isNull())
        return frame;
    // A character without sprite art still has its roster picture.
    const Desktop::Character* character = Core::CharacterLibrary::instance()->character(characterId);
    return character ? character->pixmap().toImage() : QImage();
}

RestFrames loadRestFrames(const QString& characterId, const QSize& canvas)
{
    if (canvas.isEmpty())
        return {};
    const auto config = loadConfig(characterId);
    return config ? loadRestFrames(*config, canvas) : RestFrames();
}

GaitFrames loadGaitFrames(const QString& characterId, const QImage& still)
{
    const auto config = loadConfig(characterId);
    if (config)
        return loadGaitFrames(*config, still);
    GaitFrames gait;
    gait.still = still;
    gait.size = still.size();
    return gait;
}

} // namespace SpriteSheetLoader
