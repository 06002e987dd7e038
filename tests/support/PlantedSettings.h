#pragma once

#include "core/SettingsKeys.h"

#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>

namespace Test {

// Writes keys into a settings file as an earlier run of the program stored them, before a store
// reads the file: through the key table, so a fixture holds each key's real name and form.
class PlantedSettings
{
public:
    explicit PlantedSettings(const QString& iniPath) : m_settings(iniPath, QSettings::IniFormat) {}

    template<class K>
    PlantedSettings& set(const K& key, const typename K::Value& value)
    {
        // The store is not built yet, so nobody listens for a signalled key's change.
        if constexpr (Core::IsSignalled<K>::value)
            m_settings.setValue(key.name(), Core::storedForm(key.kept(value)));
        else
            Core::writeKey(m_settings, key, value);
        return *this;
    }
    // A value as a hand-edited or damaged file holds it, of any type.
    template<class K>
    PlantedSettings& setStored(const K& key, const QVariant& value)
    {
        m_settings.setValue(key.name(), value);
        return *this;
    }
    // Companion slots on the desktop in this order, each with its character.
    PlantedSettings& petSlots(const QList<QPair<int, QString>>& pets)
    {
        QStringList ids;
        for (const auto& [id, pet] : pets) {
            ids.append(QString::number(id));
            set(Core::Keys::slotValue.at(id, QStringLiteral("Pet")), pet);
        }
        set(Core::Keys::slotsMigrated, true);
        return set(Core::Keys::slotList, ids);
    }
    PlantedSettings& slotValue(int id, const QString& name, const QVariant& value)
    {
        return set(Core::Keys::slotValue.at(id, name), value);
    }

private:
    QSettings m_settings;
};

} // namespace Test
