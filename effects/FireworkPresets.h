#pragma once

#include "effects/FireworkPreset.h"

#include <QStringList>

namespace Desktop {

// The firework shows the program knows: the six built in, then those of the preset folder's JSON
// files (a file may replace a built-in by its id). Loaded once per run on first use.
class FireworkPresets
{
public:
    static void ensureLoaded();
    // The ids in registry order.
    static QStringList all();
    // A copy of the preset, or the default record (not valid) for an unknown id.
    static FireworkPreset find(const QString& id);
    // One "<file>: <reason>" line per rejected file, in file order.
    static QStringList loadMessages();
    // The preset folder searched, empty when none was found.
    static QString directory();

    // Bounds on one file, so a file cannot freeze the program.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;
    static constexpr int MaxCount = 5000;
    static constexpr int MaxDurationMs = 60000;
    static constexpr int MaxTimeline = 1000;
};

// The six built-in shows, in registry order.
QVector<FireworkPreset> builtInFireworkPresets();

} // namespace Desktop
