#pragma once

#include <QString>
#include <QVariant>

// The registry stand-in: an INI file "registry.ini" in the per-user config folder, one group per
// root and key path ("HKCU/Software/Microsoft/Windows/CurrentVersion/Run"), so autostart, shell
// verbs, the install reference and the machine GUID read and write something real.
namespace Platform::Registry {

inline constexpr char CurrentUser[] = "HKCU";
inline constexpr char LocalMachine[] = "HKLM";

QString filePath();

// `keyPath` uses "\" or "/" between its parts, as the Windows names do.
QVariant value(const QString& root, const QString& keyPath, const QString& name,
               const QVariant& defaultValue = {});
bool contains(const QString& root, const QString& keyPath, const QString& name);
void setValue(const QString& root, const QString& keyPath, const QString& name, const QVariant& value);
void remove(const QString& root, const QString& keyPath, const QString& name);
// Removes a key with all its values and subkeys.
void removeKey(const QString& root, const QString& keyPath);

} // namespace Platform::Registry
