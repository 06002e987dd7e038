// Unlocked gallery pictures and one record per picture with its state, quarter and dates.
#include "core/ConfigManager.h"

#include "core/Clock.h"

namespace Core {

namespace {
const QString kUnlocked = QStringLiteral("Gallery/Unlocked");
const QString kMeta = QStringLiteral("Gallery/Meta");

// Sets the state of the picture's record, or makes a record acquired today whose season ends on
// `expiresOn`, or at the end of `quarter` when that date is invalid.
void setRecordState(QList<GalleryMeta>& records, const QString& id, int state, int quarter, const QDate& expiresOn)
{
    for (GalleryMeta& meta : records) {
        if (meta.id == id) {
            meta.state = state;
            return;
        }
    }
    GalleryMeta meta;
    meta.id = id;
    meta.state = state;
    meta.quarter = quarter;
    meta.acquiredOn = Clock::today();
    meta.expiresOn = expiresOn.isValid() ? expiresOn : quarterEndDate(quarter);
    records.append(meta);
}
} // namespace

QStringList ConfigManager::unlockedGalleryIds() const
{
    return m_settings->value(kUnlocked).toStringList();
}

QList<GalleryMeta> ConfigManager::galleryMeta() const
{
    QList<GalleryMeta> records;
    for (const QString& entry : m_settings->value(kMeta).toStringList()) {
        GalleryMeta meta;
        if (GalleryMeta::fromEntry(entry, &meta))
            records.append(meta);
    }
    return records;
}

void ConfigManager::writeGalleryMeta(const QList<GalleryMeta>& records)
{
    QStringList entries;
    for (const GalleryMeta& meta : records)
        entries.append(meta.toEntry());
    m_settings->setValue(kMeta, entries);
    m_settings->sync();
}

bool ConfigManager::unlockGalleryItem(const QString& id, int quarter, const QDate& expiresOn)
{
    if (id.isEmpty())
        return false;
    QStringList unlocked = unlockedGalleryIds();
    if (unlocked.contains(id))
        return false;
    unlocked.append(id);
    m_settings->setValue(kUnlocked, unlocked);
    QList<GalleryMeta> records = galleryMeta();
    setRecordState(records, id, 1, quarter >= 1 ? quarter : currentQuarterCode(), expiresOn);
    writeGalleryMeta(records);
    return true;
}

void ConfigManager::setGalleryState(const QString& id, int state)
{
    if (id.isEmpty())
        return;
    QList<GalleryMeta> records = galleryMeta();
    setRecordState(records, id, state, currentQuarterCode(), QDate());
    writeGalleryMeta(records);
}

void ConfigManager::markGalleryExpired(const QString& id)
{
    setGalleryState(id, 2);
}

} // namespace Core
