#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

namespace Core {

class DeviceServices;

// The device id, the protected chat-service key and starting with the user's session.
class DeviceKeys
{
public:
    DeviceKeys(QSettings& settings, const DeviceServices& services) : m_settings(settings), m_services(services) {}

    // Made once from the machine id (hashed), else at random, and kept.
    QString deviceId();
    // Stored protected as "enc:" + Base64; a key stored in the clear is protected on first read.
    QString aiApiKey();
    void setAiApiKey(const QString& key);
    void setAutoStart(bool on);
    void applyAutoStart(bool on);
    QString machineGuid() const;
    QByteArray protectBytes(const QByteArray& plain) const;
    QByteArray unprotectBytes(const QByteArray& sealed) const;

private:
    QSettings& m_settings;
    const DeviceServices& m_services;
};

} // namespace Core
