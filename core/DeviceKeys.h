#pragma once

#include "core/SettingsKeys.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

namespace Core {

class DeviceServices;

// The device id, the protected service keys and starting with the user's session.
class DeviceKeys
{
public:
    DeviceKeys(QSettings& settings, const DeviceServices& services) : m_settings(settings), m_services(services) {}

    // Made once from the machine id (hashed), else at random, and kept.
    QString deviceId();
    // The service keys are stored protected as "enc:" + Base64; a key stored in the clear (a
    // deployment's default key among them) is protected on first read.
    QString aiApiKey() { return protectedKey(Keys::aiApiKey); }
    void setAiApiKey(const QString& key) { setProtectedKey(Keys::aiApiKey, key); }
    QString weatherApiKey() { return protectedKey(Keys::weatherApiKey); }
    void setWeatherApiKey(const QString& key) { setProtectedKey(Keys::weatherApiKey, key); }
    QString weatherDefaultKey() { return protectedKey(Keys::weatherDefaultKey); }
    void setAutoStart(bool on);
    void applyAutoStart(bool on);
    QString machineGuid() const;
    QByteArray protectBytes(const QByteArray& plain) const;
    QByteArray unprotectBytes(const QByteArray& sealed) const;

private:
    QString protectedKey(const Key<QString>& key);
    void setProtectedKey(const Key<QString>& key, const QString& value);

    QSettings& m_settings;
    const DeviceServices& m_services;
};

} // namespace Core
