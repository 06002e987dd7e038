#pragma once

#include <QByteArray>
#include <QString>

namespace Core {

// What the settings store needs from the desktop it runs on. The program's frame installs the
// implementation (ConfigManager::setDeviceServices) before the store is first used.
class DeviceServices
{
public:
    virtual ~DeviceServices() = default;

    // The machine's own identity, raw; empty when the machine tells none.
    virtual QString machineGuid() const = 0;
    // Data only the current user can read back; empty on failure.
    virtual QByteArray protect(const QByteArray& plain) const = 0;
    virtual QByteArray unprotect(const QByteArray& sealed) const = 0;
    // Starts the program with the user's session, or stops doing so.
    virtual void applyAutoStart(bool on) const = 0;
};

} // namespace Core
