#pragma once

#include "core/DeviceServices.h"

namespace App {

// The settings store's device services on the platform layer: the machine id, the per-user
// protected data and the session autostart of this program's executable.
class PlatformDeviceServices : public Core::DeviceServices
{
public:
    QString machineGuid() const override;
    QByteArray protect(const QByteArray& plain) const override;
    QByteArray unprotect(const QByteArray& sealed) const override;
    void applyAutoStart(bool on) const override;
};

} // namespace App
