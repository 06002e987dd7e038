#include "announce/AnnounceStore.h"

#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Logger.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>

namespace Core {

namespace {

qint64 number(const QJsonObject& o, const char* key)
{
    return qint64(o.value(QLatin1String(key)).toDouble());
}

AnnounceItem fromJson(const QJsonObject& o)
{
    AnnounceItem item;
    item.id = o.value(QLatin1String("id")).toString();
    item.type = o.value(QLatin1String("type")).toString();
    item.text = o.value(QLatin1String("text")).toString();
    item.image = o.value(QLatin1String("image")).toString();
    item.imageSize = number(o, "image_size");
    item.start = number(o, "start");
    item.end = number(o, "end");
    item.received = number(o, "received");
    item.read = o.value(QLatin1String("read")).toBool();
    return item;
}

QJsonObject toJson(const AnnounceItem& item)
{
    return QJsonObject{{QStringLiteral("id"), item.id},
                       {QStringLiteral("type"), item.type},
                       {QStringLiteral("text"), item.text},
                       {QStringLiteral("image"), item.image},
                       {QStringLiteral("image_size"), double(item.imageSize)},
                       {QStringLiteral("start"), double(item.start)},
                       {QStringLiteral("end"), double(item.end)},
                       {QStringLiteral("received"), double(item.received)},
                       {QStringLiteral("read"), item.read}};
}

// Only a plain name inside the picture folder is ever read or removed: the file is ours, but a
// hand-edited one must not reach anything else.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString detectedExtension(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader(&buffer).format().toLower();
    return format.isEmpty() ? QStringLiteral("png") : QString::fromLatin1(format);
}
} // namespace

AnnounceStore* AnnounceStore::instance()
{
    return Core::Singleton<AnnounceStore>::resettable();
}

AnnounceStore::AnnounceStore()
{
    const QString dir = ConfigManager::instance()->dataDir();
    m_filePath = dir + QStringLiteral("/announce.json");
    m_imageDir = dir + QStringLiteral("/announce_images");
    m_bootstrapPending = !QFileInfo::exists(m_filePath);
    load();
}

QString AnnounceStore::imageBaseName(const QString& id)
{
    QString base;
    for (const QChar c : id) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))
            base.append(c);
    }
    if (base.isEmpty())
        base = QStringLiteral("ann");
    if (base != id) {
        quint32 hash = 0;
        for (const QChar c : id)
            hash = 31 * hash + c.unicode();
        base += QLatin1Char('_') + QString::number(hash, 16);
    }
    return base;
}

void AnnounceStore::load()
{
    // A damaged file is set aside by the read, so the next save cannot destroy what it held.
    const FileIo::JsonResult result = FileIo::readJson(m_filePath, MaxFileBytes);
    QJsonArray array;
    if (result.doc.isObject()) {
        const QJsonObject root = result.doc.object();
        array = root.value(QLatin1String("items")).toArray();
        if (root.value(QLatin1String("bootstrapped")).toBool())
            m_bootstrapPending = false;
    } else if (result.doc.isArray()) {
        array = result.doc.array();
    }
    for (const QJsonValue& value : array) {
        const AnnounceItem item = fromJson(value.toObject());
        if (!item.id.isEmpty())
            m_items.append(item);
    }
}

void AnnounceStore::save()
{
    QJsonArray array;
    for (const AnnounceItem& item : qAsConst(m_items))
        array.append(toJson(item));
    const QJsonObject root{{QStringLiteral("bootstrapped"), !m_bootstrapPending}, {QStringLiteral("items"), array}};
    QString error;
    if (!FileIo::writeJson(m_filePath, QJsonDocument(root), MaxFileBytes, &error))
        logWarning(LogCategory::Announce, QStringLiteral("announce.json not saved: ") + error);
}

bool AnnounceStore::writeImage(AnnounceItem& item, const QByteArray& bytes)
{
    const QString name = imageBaseName(item.id) + QLatin1Char('.') + detectedExtension(bytes);
    if (!FileIo::writeFileAtomic(m_imageDir + QLatin1Char('/') + name, bytes, MaxImageFileBytes))
        return false;
    item.image = name;
    item.imageSize = bytes.size();
    return true;
}

int AnnounceStore::indexOf(const QString& id) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == id)
            return i;
    }
    return -1;
}

bool AnnounceStore::add(const AnnounceItem& item, const QByteArray& imageBytes)
{
    if (item.id.isEmpty())
        return false;
    const int index = indexOf(item.id);
    bool dirty = false;
    if (index < 0) {
        AnnounceItem copy = item;
        copy.image.clear();
        copy.imageSize = 0;
        copy.received = Clock::now().toSecsSinceEpoch();
        copy.read = m_bootstrapPending;
        if (!imageBytes.isEmpty())
            writeImage(copy, imageBytes);
        m_items.append(copy);
        dirty = true;
    } else {
        AnnounceItem& known = m_items[index];
        const auto update = [&dirty](auto& field, const auto& value) {
            if (field != value) {
                field = value;
                dirty = true;
            }
        };
        update(known.type, item.type);
        update(known.text, item.text);
        update(known.start, item.start);
        update(known.end, item.end);
        if (known.image.isEmpty() && !imageBytes.isEmpty() && writeImage(known, imageBytes))
            dirty = true;
    }
    if (dirty) {
        trim();
        save();
    }
    if (index < 0)
        emit changed();
    return index < 0;
}

void AnnounceStore::removeFront()
{
    const AnnounceItem& front = m_items.first();
    if (isPlainFileName(front.image))
        QFile::remove(m_imageDir + QLatin1Char('/') + front.image);
    m_items.removeFirst();
}

void AnnounceStore::trim()
{
    while (m_items.size() > MaxItems)
        removeFront();
    qint64 total = 0;
    for (const AnnounceItem& item : qAsConst(m_items))
        total += item.imageSize;
    while (total > MaxImageBytes && !m_items.isEmpty()) {
        total -= m_items.first().imageSize;
        removeFront();
    }
}

void AnnounceStore::finishBootstrap()
{
    if (!m_bootstrapPending)
        return;
    m_bootstrapPending = false;
    save();
}

QList<AnnounceItem> AnnounceStore::itemsNewestFirst() const
{
    QList<AnnounceItem> list;
    list.reserve(m_items.size());
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it)
        list.append(*it);
    return list;
}

int AnnounceStore::unreadCount() const
{
    int count = 0;
    for (const AnnounceItem& item : m_items)
        count += item.read ? 0 : 1;
    return count;
}

void AnnounceStore::markAllRead()
{
    bool dirty = false;
    for (AnnounceItem& item : m_items) {
        dirty = dirty || !item.read;
        item.read = true;
    }
    if (!dirty)
        return;
    save();
    emit changed();
}

void AnnounceStore::markRead(const QString& id)
{
    const int index = indexOf(id);
    if (index < 0 || m_items.at(index).read)
        return;
    m_items[index].read = true;
    save();
    emit changed();
}

QString AnnounceStore::imagePath(const QString& id) const
{
    const int index = indexOf(id);
    if (index < 0 || !isPlainFileName(m_items.at(index).image))
        return {};
    return m_imageDir + QLatin1Char('/') + m_items.at(index).image;
}

QByteArray AnnounceStore::imageBytes(const QString& id) const
{
    const QString path = imagePath(id);
    if (path.isEmpty())
        return {};
    return FileIo::readFile(path, MaxImageFileBytes).data;
}

bool AnnounceStore::hasImage(const QString& id) const
{
    const int index = indexOf(id);
    return index >= 0 && !m_items.at(index).image.isEmpty();
}

} // namespace Core
