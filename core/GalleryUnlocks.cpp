#include "core/GalleryUnlocks.h"

#include "core/Clock.h"
#include "core/SettingsKeys.h"

namespace Core {

namespace {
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

bool GalleryUnlocks::isUnlocked(const QString& id) const
{
    return readKey(m_settings, Keys::unlockedGalleryIds).contains(id);
}

QList<GalleryMeta> GalleryUnlocks::records() const
{
    QList<GalleryMeta> records;
    for (const QString& entry : readKey(m_settings, Keys::galleryMeta)) {
        GalleryMeta meta;
        if (GalleryMeta::fromEntry(entry, &meta))
            records.append(meta);
    }
    return records;
}

void GalleryUnlocks::writeRecords(const QList<GalleryMeta>& records)
{
    QStringList entries;
    for (const GalleryMeta& meta : records)
        entries.append(meta.toEntry());
    writeKey(m_settings, Keys::galleryMeta, entries);
    syncSettingsFile(m_settings);
}

bool GalleryUnlocks::unlock(const QString& id, int quarter, const QDate& expiresOn)
{
    if (id.isEmpty())
        return false;
    QStringList unlocked = readKey(m_settings, Keys::unlockedGalleryIds);
    if (unlocked.contains(id))
        return false;
    unlocked.append(id);
    writeKey(m_settings, Keys::unlockedGalleryIds, unlocked);
    QList<GalleryMeta> all = records();
    // The server's season may be a plain number rather than a quarter code: the record holds a code
    // and a season end all the same.
    setRecordState(all, id, 1, isQuarterCode(quarter) ? quarter : currentQuarterCode(), expiresOn);
    writeRecords(all);
    return true;
}

void GalleryUnlocks::setState(const QString& id, int state)
{
    if (id.isEmpty())
        return;
    QList<GalleryMeta> all = records();
    setRecordState(all, id, state, currentQuarterCode(), QDate());
    writeRecords(all);
}

void GalleryUnlocks::markExpired(const QString& id)
{
    setState(id, 2);
}

} // namespace Core
