#include "core/OutsideInput.h"

#include "core/FileIo.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#include <stb/stb_image.h>

namespace Core::OutsideInput {

bool isValidId(const QString& id)
{
    // Anchored at the very end: "$" would also let a trailing line break through.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.\\-]{1,128}")));
    return !id.startsWith(QLatin1Char('.')) && pattern.match(id).hasMatch();
}

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\'));
}

bool isHiddenCharacter(QChar c)
{
    switch (c.direction()) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return c.category() == QChar::Other_Control;
    }
}

QString hiddenCharacterReason(const QString& name)
{
    for (const QChar c : name) {
        if (isHiddenCharacter(c))
            return c.category() == QChar::Other_Control ? QStringLiteral("a control character in the name")
                                                         : QStringLiteral("a direction override in the name");
    }
    return {};
}

namespace {
QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical;
}

bool within(const QString& root, const QString& path)
{
    return path == root || path.startsWith(root + QLatin1Char('/'));
}
} // namespace

QString confinedPath(const QString& folder, const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\')))
        return {};
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return {};
    const QString root = canonicalFolder(folder);
    if (root.isEmpty())
        return {};
    const QString joined = QDir::cleanPath(root + QLatin1Char('/') + name);
    // The deepest part that exists (or is a link, even a dangling one) may point elsewhere; what
    // does not exist yet would be made below it.
    QString existing = joined;
    QString rest;
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const QFileInfo info(existing);
        rest.prepend(QLatin1Char('/') + info.fileName());
        existing = info.absolutePath();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    const QString resolved = canonical + rest;
    return within(root, resolved) ? resolved : QString();
}

bool isInside(const QString& folder, const QString& path)
{
    const QString root = canonicalFolder(folder);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !canonical.isEmpty() && within(root, canonical);
}

QSize pictureSize(const QByteArray& bytes)
{
    int w = 0, h = 0, channels = 0;
    if (bytes.isEmpty())
        return {};
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.constData()), bytes.size(), &w, &h,
                              &channels))
        return QSize(w, h);
    // Formats stb does not know (WebP, SVG ...): ask Qt's reader for the header only.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize();
}

QImage decodePicture(const QByteArray& bytes, int maxSide, qint64 maxPixels)
{
    const QSize size = pictureSize(bytes);
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide
        || qint64(size.width()) * size.height() > maxPixels)
        return {};
    QImage image;
    image.loadFromData(bytes);
    return image;
}

QImage loadPicture(const QString& path, qint64 maxBytes, int maxSide, qint64 maxPixels)
{
    const FileIo::ReadResult read = FileIo::readFile(path, maxBytes);
    return read.ok() ? decodePicture(read.data, maxSide, maxPixels) : QImage();
}

QImage loadPictureScaled(const QString& path, const QSize& bound, QSize* originalSize, qint64 maxBytes)
{
    const FileIo::ReadResult read = FileIo::readFile(path, maxBytes);
    if (!read.ok())
        return {};
    const QSize size = pictureSize(read.data);
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide
        || qint64(size.width()) * size.height() > kMaxPicturePixels)
        return {};
    QBuffer buffer;
    buffer.setData(read.data);
    QImageReader reader(&buffer);
    if (size.width() > bound.width() || size.height() > bound.height()) {
        const QSize fitted = size.scaled(bound, Qt::KeepAspectRatio);
        reader.setScaledSize(QSize(qMax(1, fitted.width()), qMax(1, fitted.height())));
    }
    QImage image = reader.read();
    if (originalSize && !image.isNull())
        *originalSize = size;
    return image;
}

QString plainText(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace Core::OutsideInput
