#include "content/GalleryStore.h"

#include "content/CatalogIndex.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/OutsideInput.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace Core {

namespace {
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;
constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

int wholeNumber(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    const double number = value.toDouble();
    const bool whole = value.isDouble() && std::abs(number) <= double(std::numeric_limits<int>::max())
                       && number == std::trunc(number);
    return whole ? int(number) : 0;
}

qint64 seconds(const QJsonObject& object, const char* key)
{
    return CatalogIndex::truncatedNumber(object.value(QLatin1String(key)));
}

// The file name fields come from a file on disk that anyone could edit: only a plain name counts.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\'));
}
} // namespace

GalleryStore* GalleryStore::instance()
{
    return Core::Singleton<GalleryStore>::resettable();
}

GalleryStore::GalleryStore()
    : m_indexPath(ConfigManager::instance()->dataDir() + QStringLiteral("/gallery.json")),
      m_imageDir(ConfigManager::instance()->dataDir() + QStringLiteral("/gallery_images"))
{
    load();
}

const GalleryItem* GalleryStore::findItem(const QString& id) const
{
    for (const GalleryItem& item : m_items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

GalleryItem* GalleryStore::findItem(const QString& id)
{
    return const_cast<GalleryItem*>(qAsConst(*this).findItem(id));
}

QString GalleryStore::storedFile(const QString& fileName) const
{
    return isPlainFileName(fileName) ? OutsideInput::confinedPath(m_imageDir, fileName) : QString();
}

QString GalleryStore::imagePath(const QString& id, bool color) const
{
    const GalleryItem* item = findItem(id);
    if (!item)
        return {};
    const QString path = storedFile(color ? item->color_file : item->lineart_file);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

bool GalleryStore::hasImage(const QString& id, bool color) const
{
    return !imagePath(id, color).isEmpty();
}

QByteArray GalleryStore::readImage(const QString& id, bool color) const
{
    const QString path = imagePath(id, color);
    return path.isEmpty() ? QByteArray() : FileIo::readFile(path, kMaxPictureBytes).data;
}

QString GalleryStore::fileStem(const QString& id)
{
    QString stem;
    for (const QChar c : id) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))
            stem.append(c);
    }
    if (stem.isEmpty())
        stem = QStringLiteral("gal");
    if (stem == id)
        return stem;
    quint32 hash = 0;
    for (const QChar c : id)
        hash = 31 * hash + c.unicode();
    return stem + QLatin1Char('_') + QString::number(hash, 16);
}

QString GalleryStore::imageFormat(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    return format.isEmpty() ? QStringLiteral("png") : QString::fromLatin1(format);
}

QString GalleryStore::imageFileName(const QString& id, bool color, const QByteArray& bytes)
{
    return fileStem(id) + (color ? QStringLiteral("_color.") : QStringLiteral("_lineart.")) + imageFormat(bytes);
}

void GalleryStore::setCatalog(const QList<GalleryItem>& items)
{
    QList<GalleryItem> next;
    next.reserve(items.size());
    for (GalleryItem item : items) {
        if (const GalleryItem* known = findItem(item.id)) {
            item.lineart_file = known->lineart_file;
            item.color_file = known->color_file;
        }
        next.append(item);
    }
    m_items = next;
    save();
    emit catalogChanged();
}

void GalleryStore::storeImage(const QString& id, bool color, const QByteArray& bytes)
{
    GalleryItem* item = findItem(id);
    if (bytes.isEmpty() || !item)
        return;
    const QString name = imageFileName(id, color, bytes);
    if (!FileIo::writeFileStaged(m_imageDir + QLatin1Char('/') + name, bytes, kMaxPictureBytes))
        return;
    (color ? item->color_file : item->lineart_file) = name;
    save();
    emit imageReady(id, color);
}

GalleryItem GalleryStore::itemFromJson(const QJsonObject& object, const QString& lineartKey, const QString& colorKey)
{
    GalleryItem item;
    item.id = text(object, "id");
    item.name = text(object, "name");
    item.desc = text(object, "desc");
    item.season = wholeNumber(object, "season");
    item.cost = wholeNumber(object, "cost");
    item.lineart_url = object.value(lineartKey).toString();
    item.color_url = object.value(colorKey).toString();
    item.sale_start = seconds(object, "sale_start");
    item.sale_end = seconds(object, "sale_end");
    item.renewed = object.value(QLatin1String("renewed")).toBool(false);
    return item;
}

void GalleryStore::load()
{
    const QJsonDocument doc = FileIo::readJson(m_indexPath, kMaxIndexBytes).doc;
    const QJsonArray list = doc.isArray() ? doc.array() : doc.object().value(QLatin1String("items")).toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject object = value.toObject();
        GalleryItem item = itemFromJson(object, QStringLiteral("lineart_url"), QStringLiteral("color_url"));
        if (item.id.isEmpty())
            continue;
        const QString lineart = text(object, "lineart_file");
        const QString color = text(object, "color_file");
        item.lineart_file = isPlainFileName(lineart) ? lineart : QString();
        item.color_file = isPlainFileName(color) ? color : QString();
        m_items.append(item);
    }
}

void GalleryStore::save() const
{
    QJsonArray list;
    for (const GalleryItem& item : m_items) {
        list.append(QJsonObject{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("name"), item.name},
            {QStringLiteral("desc"), item.desc},
            {QStringLiteral("season"), item.season},
            {QStringLiteral("cost"), item.cost},
            {QStringLiteral("lineart_url"), item.lineart_url},
            {QStringLiteral("color_url"), item.color_url},
            {QStringLiteral("sale_start"), double(item.sale_start)},
            {QStringLiteral("sale_end"), double(item.sale_end)},
            {QStringLiteral("renewed"), item.renewed},
            {QStringLiteral("lineart_file"), item.lineart_file},
            {QStringLiteral("color_file"), item.color_file},
        });
    }
    // A failed write is not reported: the memory stays current and the next save tries again.
    FileIo::writeJson(m_indexPath, QJsonDocument(QJsonObject{{QStringLiteral("items"), list}}), kMaxIndexBytes);
}

} // namespace Core
