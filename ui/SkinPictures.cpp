#include "ui/SkinPictures.h"

#include "companion/WallpaperCatalog.h"
#include "content/ArtStore.h"
#include "core/FileIo.h"
#include "core/OutsideInput.h"

#include <QHash>
#include <QtMath>

namespace {

struct SkinCaches
{
    QHash<QString, QPixmap> pictures;
    QHash<QString, QPixmap> scaled;
    QHash<QString, QPixmap> previews;
    QHash<QString, QColor> accents;
};

SkinCaches& caches()
{
    static SkinCaches instance;
    static int generation = WallpaperCatalog::pictureGeneration();
    // A picture stored since may be one that was looked for and missed.
    if (generation != WallpaperCatalog::pictureGeneration()) {
        instance = SkinCaches();
        generation = WallpaperCatalog::pictureGeneration();
    }
    return instance;
}

// The cached pixmap under `key`, made and remembered (null or not) on the first ask.
template <typename Make>
QPixmap cachedPixmap(QHash<QString, QPixmap>& cache, const QString& key, Make make)
{
    const auto hit = cache.constFind(key);
    if (hit != cache.constEnd())
        return hit.value();
    const QPixmap made = make();
    cache.insert(key, made);
    return made;
}

QString sizeKey(const QSize& size)
{
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

QStringList candidateNames(const QString& path)
{
    QStringList names{path};
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= path.lastIndexOf(QLatin1Char('/')))
        return names;
    const QString base = path.left(dot);
    for (const char* ext : {".png", ".jpg", ".jpeg", ".webp", ".bmp"}) {
        const QString name = base + QLatin1String(ext);
        if (name != path)
            names.append(name);
    }
    return names;
}

QPixmap coverScaled(const QPixmap& picture, const QSize& size)
{
    return picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

QPixmap previewPicture(const WallpaperDef* skin)
{
    if (!skin->preview.isEmpty()) {
        const QImage image = Core::OutsideInput::loadPicture(Core::ArtStore::instance()->resolvePath(skin->preview));
        if (!image.isNull())
            return QPixmap::fromImage(image);
    }
    return loadSkinPixmap(skin);
}

} // namespace

QByteArray readSkinImageBytes(const QString& path)
{
    if (path.isEmpty())
        return {};
    for (const QString& name : candidateNames(path)) {
        const Core::FileIo::ReadResult read = Core::FileIo::readFile(name);
        if (read.ok() && !read.data.isEmpty())
            return read.data;
        const QByteArray beside = readResourceFile(name);
        if (!beside.isEmpty())
            return beside;
    }
    return {};
}

QPixmap loadSkinPixmap(const WallpaperDef* skin)
{
    if (!skin)
        return {};
    return cachedPixmap(caches().pictures, skin->file, [skin] {
        return QPixmap::fromImage(Core::OutsideInput::decodePicture(readSkinImageBytes(skin->file)));
    });
}

QPixmap scaledSkinPixmap(const WallpaperDef* skin, const QSize& size)
{
    if (!skin || size.width() <= 0 || size.height() <= 0)
        return {};
    return cachedPixmap(caches().scaled, skin->file + QLatin1Char('|') + sizeKey(size), [skin, size] {
        const QPixmap picture = loadSkinPixmap(skin);
        return picture.isNull() ? QPixmap() : coverScaled(picture, size);
    });
}

bool skinHasPicture(const WallpaperDef* skin)
{
    return skin && skin->picture == 1 && !loadSkinPixmap(skin).isNull();
}

QPixmap skinPreviewPicture(const WallpaperDef* skin, const QSize& size)
{
    const QPixmap picture = skin->picture == 1 ? previewPicture(skin) : QPixmap();
    return picture.isNull() ? QPixmap() : coverScaled(picture, size);
}

QPoint skinPictureOffset(const QSize& picture, const QSize& area, double focus)
{
    return QPoint((area.width() - picture.width()) / 2, -qFloor((picture.height() - area.height()) * focus + 0.5));
}

void clearSkinCaches()
{
    caches() = SkinCaches();
}

QPixmap cachedSkinPreview(const WallpaperDef* skin, const QSize& size, const std::function<QPixmap()>& make)
{
    return cachedPixmap(caches().previews, skin->id + QLatin1Char('|') + sizeKey(size), make);
}

bool cachedSkinAccent(const QString& file, QColor* accent)
{
    const auto& accents = caches().accents;
    const auto hit = accents.constFind(file);
    if (hit == accents.constEnd())
        return false;
    *accent = hit.value();
    return true;
}

void storeSkinAccent(const QString& file, const QColor& accent)
{
    caches().accents.insert(file, accent);
}
