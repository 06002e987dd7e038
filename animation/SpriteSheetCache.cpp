#include "animation/SpriteSheetCache.h"

#include "animation/CharacterFiles.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

namespace Desktop {

namespace {

constexpr qint64 kMaxPictureBytes = 32 * 1024 * 1024;

// Paletted pictures keep their 8-bit indices (alpha lives in the colour table); the few 1-bit ones
// widen to 8 bits so that cells start on whole bytes.
QImage::Format frameFormat(QImage::Format decoded)
{
    switch (decoded) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return QImage::Format_Indexed8;
    default:
        return QImage::Format_ARGB32_Premultiplied;
    }
}

bool withinPictureLimits(const QSize& size)
{
    return size.isValid() && size.width() <= Core::OutsideInput::kMaxPictureSide
           && size.height() <= Core::OutsideInput::kMaxPictureSide
           && qint64(size.width()) * size.height() <= Core::OutsideInput::kMaxPicturePixels;
}

QString cellKey(const QString& path, const QSize& cell, int row, int startColumn, int count)
{
    return QStringLiteral("%1|%2x%3|%4|%5|%6")
        .arg(path)
        .arg(cell.width())
        .arg(cell.height())
        .arg(row)
        .arg(startColumn)
        .arg(count);
}

} // namespace

CharacterArt::CharacterArt(const QString& folder)
    : m_folder(folder)
{
}

QString CharacterArt::resolve(const QStringList& roots, const QString& name) const
{
    return CharacterFiles::resolve(m_folder, roots, name, LogCategory::Sprite);
}

namespace {
// Reads the picture at `path` and decodes it unless it holds more than `pixelBudget` pixels.
CharacterArt::Decoded decodeFile(const QString& path, qint64 pixelBudget)
{
    CharacterArt::Decoded decoded;
    const Core::FileIo::ReadResult read = Core::FileIo::readFile(path, kMaxPictureBytes);
    if (!read.ok())
        return decoded;
    decoded.size = Core::OutsideInput::pictureSize(read.data);
    if (decoded.size.isValid() && qint64(decoded.size.width()) * decoded.size.height() > pixelBudget)
        return decoded;
    decoded.image = Core::OutsideInput::decodePicture(read.data);
    if (!decoded.image.isNull())
        decoded.image.convertTo(frameFormat(decoded.image.format())); // in place: no second copy of a large sheet
    return decoded;
}
} // namespace

void CharacterArt::decodeAhead(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (path.isEmpty() || m_ahead.contains(path) || !m_sheets.value(path).expired() || m_pictures.contains(path))
            continue;
        auto promise = std::make_shared<std::promise<Decoded>>();
        m_ahead.insert(path, promise->get_future().share());
        QThreadPool::globalInstance()->start([promise, path] { promise->set_value(decodeFile(path, MaxDecodedPixels)); });
    }
}

CharacterArt::Sheet CharacterArt::sheet(const QString& path)
{
    if (Sheet live = m_sheets.value(path).lock())
        return live;
    Decoded decoded;
    const auto ahead = m_ahead.constFind(path);
    if (ahead != m_ahead.constEnd()) {
        decoded = ahead->get();
        m_ahead.erase(ahead);
    } else {
        decoded = decodeFile(path, MaxDecodedPixels - *m_decodedPixels);
    }
    const qint64 pixels = qint64(decoded.size.width()) * decoded.size.height();
    if (decoded.size.isValid() && *m_decodedPixels + pixels > MaxDecodedPixels) {
        logInfo(LogCategory::Sprite, QStringLiteral("picture not loaded (the character would hold over %1 decoded "
                                                    "pixels): %2")
                                         .arg(MaxDecodedPixels)
                                         .arg(path));
        return {};
    }
    QImage image = std::move(decoded.image);
    if (image.isNull()) {
        logInfo(LogCategory::Sprite, QStringLiteral("picture not loaded (missing, over 32 MiB or 8192 px, or undecodable): %1")
                                .arg(path));
        m_pictures.insert(path, QImage());
        return {};
    }
    const qint64 held = qint64(image.width()) * image.height();
    *m_decodedPixels += held;
    Sheet kept(new QImage(std::move(image)), [counter = m_decodedPixels, held](const QImage* gone) {
        *counter -= held;
        delete gone;
    });
    m_sheets.insert(path, kept);
    m_headers.insert(path, kept->size());
    return kept;
}

QSize CharacterArt::headerSize(const QString& path)
{
    if (path.isEmpty())
        return {};
    const auto known = m_headers.constFind(path);
    if (known != m_headers.constEnd())
        return known.value();
    const Core::FileIo::ReadResult read = Core::FileIo::readFile(path, kMaxPictureBytes);
    QSize size = read.ok() ? Core::OutsideInput::pictureSize(read.data) : QSize();
    if (!withinPictureLimits(size) || qint64(size.width()) * size.height() > MaxDecodedPixels)
        size = QSize();
    m_headers.insert(path, size);
    return size;
}

QImage CharacterArt::picture(const QString& path)
{
    if (path.isEmpty())
        return {};
    const auto known = m_pictures.constFind(path);
    if (known != m_pictures.constEnd())
        return known.value();
    const Sheet decoded = sheet(path);
    if (!decoded)
        return {};
    const QImage whole = view(decoded, decoded->rect());
    m_pictures.insert(path, whole);
    return whole;
}

QList<QRect> CharacterArt::cellRects(const QString& path, const QSize& sheetSize, const QSize& cell, int row,
                                     int startColumn, int count) const
{
    QList<QRect> rects;
    if (!sheetSize.isValid() || cell.width() <= 0 || cell.height() <= 0 || row < 0)
        return rects;
    if (count > MaxFramesPerRun) {
        logInfo(LogCategory::Sprite, QStringLiteral("frames cut to %1 of %2 asked for: %3")
                                         .arg(MaxFramesPerRun)
                                         .arg(count)
                                         .arg(path));
        count = MaxFramesPerRun;
    }
    const int columns = std::max(1, sheetSize.width() / cell.width());
    const QRect bounds(QPoint(0, 0), sheetSize);
    for (int i = 0; i < count; ++i) {
        const QRect rect((startColumn + i % columns) * cell.width(), (row + i / columns) * cell.height(),
                         cell.width(), cell.height());
        if (rect.left() < 0 || rect.top() < 0 || !bounds.contains(rect))
            break;
        rects.append(rect);
    }
    return rects;
}

QList<QImage> CharacterArt::cells(const QString& path, const QSize& cell, int row, int startColumn, int count)
{
    const QString key = cellKey(path, cell, row, startColumn, count);
    const auto known = m_cells.constFind(key);
    if (known != m_cells.constEnd())
        return known.value();

    QList<QImage> frames;
    const Sheet decoded = path.isEmpty() ? Sheet() : sheet(path);
    if (decoded) {
        for (const QRect& rect : cellRects(path, decoded->size(), cell, row, startColumn, count))
            frames.append(view(decoded, rect));
    } else if (!m_pictures.contains(path)) {
        return frames; // refused for the pixel cap: a later request may fit
    }
    m_cells.insert(key, frames);
    return frames;
}

SpriteFrames CharacterArt::frames(const QString& path, const QSize& cell, int row, int startColumn, int count,
                                  const QStringList& picturePaths)
{
    const bool cut = row >= 0 && !path.isEmpty();
    int total = cut ? int(cellRects(path, headerSize(path), cell, row, startColumn, count).size()) : 0;
    QStringList pictures;
    for (const QString& picturePath : picturePaths) {
        if (total < MaxFramesPerRun && headerSize(picturePath).isValid()) {
            pictures.append(picturePath);
            ++total;
        }
    }
    if (total == 0)
        return {};
    const std::shared_ptr<CharacterArt> self = shared_from_this();
    return SpriteFrames(total, [self, cut, path, cell, row, startColumn, count, pictures] {
        QList<QImage> out;
        if (cut)
            out = self->cells(path, cell, row, startColumn, count);
        for (const QString& picturePath : pictures) {
            const QImage frame = self->picture(picturePath);
            if (!frame.isNull() && out.size() < MaxFramesPerRun)
                out.append(frame);
        }
        return out;
    },
    [self, path, pictures] {
        self->release(path);
        for (const QString& picturePath : pictures)
            self->release(picturePath);
    },
    [self, cut, path, pictures] { self->decodeAhead(cut ? QStringList(path) + pictures : pictures); });
}

void CharacterArt::release(const QString& path)
{
    m_pictures.remove(path);
    m_ahead.remove(path);
    const QString prefix = path + QLatin1Char('|');
    for (auto it = m_cells.begin(); it != m_cells.end();)
        it = it.key().startsWith(prefix) ? m_cells.erase(it) : std::next(it);
}

QImage CharacterArt::view(const Sheet& sheet, const QRect& rect)
{
    // A view into the sheet instead of a copy: the sheet's pixels are held only once, and each view
    // keeps the sheet alive for as long as any frame cut from it exists. The pointer is writable
    // only because QImage copies a read-only buffer when it is given a colour table; frames are
    // only ever drawn from.
    auto* owner = new Sheet(sheet);
    uchar* bits = const_cast<uchar*>(sheet->constBits()) + rect.top() * sheet->bytesPerLine()
                  + rect.left() * sheet->depth() / 8;
    QImage cut(
        bits, rect.width(), rect.height(), sheet->bytesPerLine(), sheet->format(),
        [](void* info) { delete static_cast<Sheet*>(info); }, owner);
    if (sheet->format() == QImage::Format_Indexed8)
        cut.setColorTable(sheet->colorTable());
    return cut;
}

SpriteSheetCache& SpriteSheetCache::instance()
{
    return *Core::Singleton<SpriteSheetCache>::lasting();
}

namespace {
QString folderKey(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}
} // namespace

std::shared_ptr<CharacterArt> SpriteSheetCache::art(const QString& folder)
{
    const QString key = folderKey(folder);
    std::shared_ptr<CharacterArt> art = m_art.value(key).lock();
    if (!art) {
        art = std::make_shared<CharacterArt>(key);
        // Drop the entries of characters nobody shows any more, so the table stays small.
        for (auto it = m_art.begin(); it != m_art.end();)
            it = it->expired() ? m_art.erase(it) : std::next(it);
        m_art.insert(key, art);
    }
    return art;
}

void SpriteSheetCache::forget(const QString& folder)
{
    m_art.remove(folderKey(folder));
}

} // namespace Desktop
