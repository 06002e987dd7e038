#pragma once

#include <QDate>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>

namespace Core {

// One key of the settings file: where it lives ("Group/Key") and what it reads as while absent.
template<class T>
struct Key
{
    using Value = T;
    const char* path;
    T def;

    QString name() const { return QString::fromLatin1(path); }
};

// A day counter: a count that belongs to the day its date key holds.
struct DayCounter
{
    Key<int> count;
    Key<QDate> date;
    // The day kept as "yyyy-MM-dd" text rather than as a date value, as an older counter has it.
    bool textDate = false;
};

// How accessors take a value: numbers and switches by value, everything else by reference.
template<class T>
using Arg = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;

// An enumeration is stored as its number, as the plain number it replaces was.
template<class T>
T readKey(const QSettings& settings, const Key<T>& key)
{
    if constexpr (std::is_enum_v<T>)
        return T(settings.value(key.name(), int(key.def)).toInt());
    else
        return settings.value(key.name(), QVariant::fromValue(key.def)).template value<T>();
}

template<class T>
void writeKey(QSettings& settings, const Key<T>& key, const typename Key<T>::Value& value)
{
    if constexpr (std::is_enum_v<T>)
        settings.setValue(key.name(), int(value));
    else
        settings.setValue(key.name(), QVariant::fromValue(value));
}

// Appends `id` to the list under `key` unless it is there; a positive `cap` keeps the newest
// entries only. True when the id was added.
bool appendIdOnce(QSettings& settings, const QString& key, const QString& id, int cap = 0);

// Synchronises the settings file the way its owner checks (the store verifies what reached the disk
// and keeps the last good file); a settings object without an owner's check syncs plainly. True
// when the file holds what was written.
bool syncSettingsFile(QSettings& settings);
// The owner of `settings` installs its check, and removes it (an empty function) before it goes.
void setSettingsFileSync(QSettings& settings, std::function<bool()> sync);

} // namespace Core
