#pragma once

#include "core/GalleryMeta.h"

#include <QDate>
#include <QList>
#include <QSettings>

namespace Core {

// Unlocked gallery pictures and one record per picture with its state, quarter and dates.
class GalleryUnlocks
{
public:
    explicit GalleryUnlocks(QSettings& settings) : m_settings(settings) {}

    bool isUnlocked(const QString& id) const;
    QList<GalleryMeta> records() const;
    bool unlock(const QString& id, int quarter, const QDate& expiresOn);
    void setState(const QString& id, int state);
    void markExpired(const QString& id);

private:
    void writeRecords(const QList<GalleryMeta>& records);

    QSettings& m_settings;
};

} // namespace Core
