#include "animation/SpriteSheetCache.h"

#include "animation/CharacterFiles.h"
#include "app/FileIo.h"
#include "app/Logger.h"
#include "app/OutsideInput.h"

#include <QDir>
#include <QFileInfo>
#include <QRect>

namespace Desktop {

namespace {

constexpr qint64 kMaxPictureBytes = 32 * 1024 * 1024;

const QString& category()
{
    static const QString name = QStringLiteral("Sprite");
    return name;
}

} // namespace

CharacterArt::CharacterArt(const QString& folder)
    : m_folder(folder)
{
}

QString CharacterArt::resolve(const QStringList& roots, const QString& name) const
{
    return CharacterFiles::resolve(m_folder, roots, name, category());
}

QImage CharacterArt::image(const QString& path)
{
    if (path.isEmpty())
        return {};
    const auto known = m_pictures.constFind(path);
    if (known != m_pictures.constEnd())
        return known.value();
    QImage image;
    const Core::FileIo::ReadResult read = Core::FileIo::readFile(path, kMaxPictureBytes);
    if (read.ok())
        image = Core::OutsideInput::decodePicture(read.data);
    if (image.isNull())
        logInfo(category(), QStringLiteral("picture not loaded (missing, over 32 MiB or 8192 px, or undecodable): %1")
                                .arg(path));
    else
        image.convertTo(QImage::Format_ARGB32_Premultiplied); // in place: no second copy of a large sheet
    m_pictures.insert(path, image);
    return image;
}

QPixmap CharacterArt::picture(const QString& path)
{
    // The pixmap shares the decoded pixels (the raster back end keeps this format as it is).
    const QImage decoded = image(path);
    return decoded.isNull() ? QPixmap() : QPixmap::fromImage(decoded);
}

QList<QPixmap> CharacterArt::cells(const QString& path, const QSize& cell, int row, int startColumn, int count)
{
    const QString key = QStringLiteral("%1|%2x%3|%4|%5|%6")
                            .arg(path)
                            .arg(cell.width())
                            .arg(cell.height())
                            .arg(row)
                            .arg(startColumn)
                            .arg(count);
    const auto known = m_cells.constFind(key);
    if (known != m_cells.constEnd())
        return known.value();

    QList<QPixmap> frames;
    const QImage sheet = image(path);
    if (!sheet.isNull() && cell.width() > 0 && cell.height() > 0 && row >= 0) {
        const int columns = std::max(1, sheet.width() / cell.width());
        const QRect bounds = sheet.rect();
        for (int i = 0; i < count; ++i) {
            const QRect rect((startColumn + i % columns) * cell.width(), (row + i / columns) * cell.height(),
                             cell.width(), cell.height());
            if (rect.left() < 0 || rect.top() < 0 || !bounds.contains(rect))
                break;
            frames.append(QPixmap::fromImage(cellView(sheet, rect)));
        }
    }
    m_cells.insert(key, frames);
    return frames;
}

QImage CharacterArt::cellView(const QImage& sheet, const QRect& rect)
{
    // A read-only view into the sheet instead of a copy: the sheet's pixels are held only once,
    // and each view keeps the sheet alive for as long as any frame cut from it exists.
    auto* owner = new QImage(sheet);
    const uchar* bits = owner->constBits() + rect.top() * owner->bytesPerLine() + rect.left() * 4;
    return QImage(
        bits, rect.width(), rect.height(), owner->bytesPerLine(), owner->format(),
        [](void* info) { delete static_cast<QImage*>(info); }, owner);
}

SpriteSheetCache& SpriteSheetCache::instance()
{
    static SpriteSheetCache cache;
    return cache;
}

std::shared_ptr<CharacterArt> SpriteSheetCache::art(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString key = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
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

} // namespace Desktop
