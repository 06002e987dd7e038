#pragma once

#include <QString>

#include <functional>

// Moves the data of an earlier release, kept in the sibling folder "苔铃团子", into the per-user
// config folder the first time that folder is missing. Runs before anything opens the settings.
void migrateDataFolder();

// The same between two given folders; `rename` is the move tried first (copying when it fails).
void migrateDataFolder(const QString& current, const QString& old,
                       const std::function<bool(const QString& from, const QString& to)>& rename);

// Copies the tree below `from` into `to`: plain files and folders only (no links followed, no
// hidden or special files); a file that cannot be copied is skipped. Returns the skipped count.
int copyDataTree(const QString& from, const QString& to);
