#include "animation/SpriteSheetCache.h"

#include "animation/CharacterFiles.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "core/VisibleRect.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <cstring>

namespace Desktop {

namespace {

constexpr qint64 kMaxPictureBytes = 32 * 1024 * 1024;
// Enough for a PNG's header, palette and transparency table ahead of its pixels.
constexpr qint64 kHeaderBytes = 4096;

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

// Bytes of a picture line of `width` pixels, rounded up to whole 32-bit words as QImage wants.
int alignedLine(int width, int depth)
{
    return (width * depth / 8 + 3) & ~3;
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
    // A header lies in the first bytes; a picture whose header does not is read whole.
    Core::FileIo::ReadResult read = Core::FileIo::readHead(path, kHeaderBytes, kMaxPictureBytes);
    QSize size = read.ok() ? Core::OutsideInput::pictureSize(read.data) : QSize();
    if (read.ok() && !size.isValid() && read.data.size() == kHeaderBytes) {
        read = Core::FileIo::readFile(path, kMaxPictureBytes);
        size = read.ok() ? Core::OutsideInput::pictureSize(read.data) : QSize();
    }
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
        return self->pieces(cut ? path : QString(), cell, row, startColumn, count, pictures);
    },
    [self, path, pictures] {
        self->release(path);
        for (const QString& picturePath : pictures)
            self->release(picturePath);
    },
    [self, cut, path, pictures] { self->decodeAhead(cut ? QStringList(path) + pictures : pictures); });
}

SpriteFrames::Pieces CharacterArt::pieces(const QString& path, const QSize& cell, int row, int startColumn,
                                          int count, const QStringList& picturePaths)
{
    const QString key = cellKey(path, cell, row, startColumn, count) + QLatin1Char('|')
                        + picturePaths.join(QLatin1Char('|'));
    if (SpriteFrames::Pieces live = m_pieces.value(key).lock())
        return live;
    QList<Source> sources;
    if (!path.isEmpty()) {
        if (const Sheet decoded = sheet(path)) {
            for (const QRect& rect : cellRects(path, decoded->size(), cell, row, startColumn, count))
                sources.append({decoded, rect});
        }
    }
    for (const QString& picturePath : picturePaths) {
        if (sources.size() >= MaxFramesPerRun)
            break;
        const auto known = m_pictures.constFind(picturePath);
        if (known != m_pictures.constEnd() && known->isNull())
            continue; // failed before, and logged then
        if (const Sheet decoded = sheet(picturePath))
            sources.append({decoded, decoded->rect()});
    }
    auto made = std::make_shared<const QList<FramePiece>>(cutVisible(sources));
    if (made->isEmpty())
        return made; // nothing could be decoded now: a later request may fit under the pixel cap
    for (auto it = m_pieces.begin(); it != m_pieces.end();)
        it = it->expired() ? m_pieces.erase(it) : std::next(it);
    m_pieces.insert(key, made);
    return made;
}

QList<FramePiece> CharacterArt::cutVisible(const QList<Source>& sources)
{
    QList<QRect> boxes;
    qint64 bytes = 0;
    qint64 held = 0;
    for (const Source& source : sources) {
        QRect box = Core::visibleRect(*source.sheet, source.rect, 0);
        if (box.isEmpty())
            box = QRect(source.rect.topLeft(), QSize(1, 1)); // a wholly transparent frame
        boxes.append(box);
        bytes += qint64(alignedLine(box.width(), source.sheet->depth())) * box.height();
        held += qint64(box.width()) * box.height();
    }
    if (sources.isEmpty())
        return {};
    // One block for all the pieces: freed at once, and a large one is a mapping of its own.
    *m_decodedPixels += held;
    const std::shared_ptr<uchar> block(new uchar[size_t(bytes)], [counter = m_decodedPixels, held](uchar* gone) {
        *counter -= held;
        delete[] gone;
    });
    QList<FramePiece> pieces;
    uchar* at = block.get();
    for (int i = 0; i < sources.size(); ++i) {
        const QImage& sheet = *sources.at(i).sheet;
        const QRect& box = boxes.at(i);
        const int lineBytes = alignedLine(box.width(), sheet.depth());
        const int copied = box.width() * sheet.depth() / 8;
        for (int y = 0; y < box.height(); ++y)
            std::memcpy(at + y * lineBytes, sheet.constScanLine(box.top() + y) + box.left() * sheet.depth() / 8,
                        size_t(copied));
        QImage picture(
            at, box.width(), box.height(), lineBytes, sheet.format(),
            [](void* info) { delete static_cast<std::shared_ptr<uchar>*>(info); }, new std::shared_ptr<uchar>(block));
        if (sheet.format() == QImage::Format_Indexed8)
            picture.setColorTable(sheet.colorTable());
        pieces.append({picture, box.topLeft() - sources.at(i).rect.topLeft(), sources.at(i).rect.size()});
        at += qint64(lineBytes) * box.height();
    }
    return pieces;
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
