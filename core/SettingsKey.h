#pragma once

#include <QDate>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <utility>

namespace Core {

// When a written value reaches the disk: with the next save, or at once with every value written
// before it, for what a crash must not lose.
enum class Sync { Later, AtOnce };

// One key of the settings file: where it lives ("Group/Key"), what it reads as while absent, for
// a key with a range what keeps a value in it on every read and write, and when a write is synced.
template<class T>
struct Key
{
    using Value = T;
    const char* path;
    T def;
    T (*inRange)(T) = nullptr;
    Sync sync = Sync::Later;

    QString name() const { return QString::fromLatin1(path); }
    T kept(T value) const { return inRange ? inRange(std::move(value)) : value; }
};

class ConfigManager;
class Decorations;
class PointsLedger;
template<class T>
class SignalledKey;
template<class T>
T readKey(const QSettings& settings, const SignalledKey<T>& key);

// A key whose change the store announces: it is written only through its setter, which tells the
// listeners. It is no plain Key outside the store, so nothing that takes one (the generic write,
// clear, setStored, a settings row) gets past with it.
template<class T>
class SignalledKey : private Key<T>
{
public:
    using Value = T;
    SignalledKey(Key<T> key) : Key<T>(std::move(key)) {}
    using Key<T>::def;
    using Key<T>::name;
    using Key<T>::kept;

private:
    // The store and its areas, whose setters announce the change.
    friend class ConfigManager;
    friend class Decorations;
    friend class PointsLedger;
    friend T readKey<T>(const QSettings& settings, const SignalledKey<T>& key);
    const Key<T>& key() const { return *this; }
};

template<class K>
struct IsSignalled : std::false_type
{
};
template<class T>
struct IsSignalled<SignalledKey<T>> : std::true_type
{
};
// Stands in a template's parameters where a signalled key must not be taken.
template<class K>
using NotSignalled = std::enable_if_t<!IsSignalled<K>::value, int>;

// One of the inventories: a count per item id, under the data signature.
struct InventoryKey : Key<QStringList>
{
};

template<class T>
struct ItemKey;

// One item's key of an item key, read through the item key's clamp when it has one. Only an item
// key names one, so every key stays a key of the table.
template<class T>
class NamedKey
{
public:
    using Value = T;
    QString name() const { return m_path; }
    const T& def() const { return m_def; }
    T clamped(const T& value) const { return m_clamp ? m_clamp(value) : value; }

private:
    friend struct ItemKey<T>;
    NamedKey(QString path, const T& def, T (*clamp)(T)) : m_path(std::move(path)), m_def(def), m_clamp(clamp) {}
    QString m_path;
    T m_def;
    T (*m_clamp)(T);
};

// A key per item of a kind ("Plants/%1/GrowthBonus"): %1 (and %2) in the pattern name the item.
// The clamp, when given, holds every value read within what the logic accepts.
template<class T>
struct ItemKey
{
    using Value = T;
    const char* pattern;
    T def;
    T (*clamp)(T) = nullptr;

    NamedKey<T> at(const QString& item) const { return at(item, def); }
    // The item's key read as `fallback` while absent, for kinds whose items differ in their default.
    NamedKey<T> at(const QString& item, const T& fallback) const
    {
        return {QString::fromLatin1(pattern).arg(item), fallback, clamp};
    }
    NamedKey<T> at(int item, const QString& sub) const
    {
        return {QString::fromLatin1(pattern).arg(item).arg(sub), def, clamp};
    }
};

// A day counter: a count that belongs to the day its date key holds.
struct DayCounter
{
    Key<int> count;
    Key<QDate> date;
    // The day kept as "yyyy-MM-dd" text rather than as a date value, as an older counter has it.
    bool textDate = false;
};

// An enumeration is stored as its number, as the plain number it replaces was.
template<class T>
T readKey(const QSettings& settings, const Key<T>& key)
{
    if constexpr (std::is_enum_v<T>)
        return key.kept(T(settings.value(key.name(), int(key.def)).toInt()));
    else
        return key.kept(settings.value(key.name(), QVariant::fromValue(key.def)).template value<T>());
}

// Synchronises the settings file the way its owner checks (the store verifies what reached the disk
// and keeps the last good file); a settings object without an owner's check syncs plainly. True
// when the file holds what was written.
bool syncSettingsFile(QSettings& settings);

// A value as the settings file holds it.
template<class T>
QVariant storedForm(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return int(value);
    else
        return QVariant::fromValue(value);
}

template<class T>
void writeKey(QSettings& settings, const Key<T>& key, const typename Key<T>::Value& value)
{
    settings.setValue(key.name(), storedForm(key.kept(value)));
    if (key.sync == Sync::AtOnce)
        syncSettingsFile(settings);
}

template<class T>
T readKey(const QSettings& settings, const SignalledKey<T>& key)
{
    return readKey(settings, key.key());
}

template<class T>
T readKey(const QSettings& settings, const NamedKey<T>& key)
{
    return key.clamped(settings.value(key.name(), QVariant::fromValue(key.def())).template value<T>());
}

template<class T>
void writeKey(QSettings& settings, const NamedKey<T>& key, const typename NamedKey<T>::Value& value)
{
    settings.setValue(key.name(), QVariant::fromValue(value));
}

// Appends `id` to the list under `key` unless it is there; a positive `cap` keeps the newest
// entries only. True when the id was added.
bool appendIdOnce(QSettings& settings, const QString& key, const QString& id, int cap = 0);

// The owner of `settings` installs its check, and removes it (an empty function) before it goes.
void setSettingsFileSync(QSettings& settings, std::function<bool()> sync);

} // namespace Core
