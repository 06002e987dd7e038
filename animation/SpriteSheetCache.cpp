#include "animation/SpriteSheetCache.h"

#include "animation/CharacterFiles.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"

#include <QDir>
#include <QFileInfo>
#include <QRect>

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

} // namespace

CharacterArt::CharacterArt(const QString& folder)
    : m_folder(folder)
{
}

QString CharacterArt::resolve(const QStringList& roots, const QString& name) const
{
    return CharacterFiles::resolve(m_folder, roots, name, LogCategory::Sprite);
}

QImage CharacterArt::picture(const QString& path)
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
        logInfo(LogCategory::Sprite, QStringLiteral("picture not loaded (missing, over 32 MiB or 8192 px, or undecodable): %1")
                                .arg(path));
    else
        image.convertTo(frameFormat(image.format())); // in place: no second copy of a large sheet
    m_pictures.insert(path, image);
    return image;
}

QList<QImage> CharacterArt::cells(const QString& path, const QSize& cell, int row, int startColumn, int count)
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

    QList<QImage> frames;
    const QImage sheet = picture(path);
    if (!sheet.isNull() && cell.width() > 0 && cell.height() > 0 && row >= 0) {
        const int columns = std::max(1, sheet.width() / cell.width());
        const QRect bounds = sheet.rect();
        for (int i = 0; i < count; ++i) {
            const QRect rect((startColumn + i % columns) * cell.width(), (row + i / columns) * cell.height(),
                             cell.width(), cell.height());
            if (rect.left() < 0 || rect.top() < 0 || !bounds.contains(rect))
                break;
            frames.append(cellView(sheet, rect));
        }
    }
    m_cells.insert(key, frames);
    return frames;
}

QImage CharacterArt::cellView(const QImage& sheet, const QRect& rect)
{
    // A view into the sheet instead of a copy: the sheet's pixels are held only once, and each view
    // keeps the sheet alive for as long as any frame cut from it exists. The pointer is writable
    // only because QImage copies a read-only buffer when it is given a colour table; frames are
    // only ever drawn from.
    auto* owner = new QImage(sheet);
    uchar* bits = const_cast<uchar*>(owner->constBits()) + rect.top() * owner->bytesPerLine()
                  + rect.left() * owner->depth() / 8;
    QImage view(
        bits, rect.width(), rect.height(), owner->bytesPerLine(), owner->format(),
        [](void* info) { delete static_cast<QImage*>(info); }, owner);
    if (owner->format() == QImage::Format_Indexed8)
        view.setColorTable(owner->colorTable());
    return view;
}

SpriteSheetCache& SpriteSheetCache::instance()
{
    return *Core::Singleton<SpriteSheetCache>::lasting();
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
