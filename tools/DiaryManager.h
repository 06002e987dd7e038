#pragma once

#include "core/Singleton.h"

#include <QMap>
#include <QString>

namespace Core {

// The user's diary, "diary.json" in the data folder: what the statistics read of it.
class DiaryManager
{
public:
    static DiaryManager* instance();

    // Entries dated from today - (days - 1) to today, per emotion id ("unknown" for none).
    QMap<QString, int> emotionCounts(int days) const;
    static QString emotionLabel(const QString& emotion);
    static QString filePath();

private:
    friend class Core::Singleton<DiaryManager>;
    DiaryManager() = default;
};

} // namespace Core
