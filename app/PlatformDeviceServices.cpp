#include "app/PlatformDeviceServices.h"

#include "platform/AutoStart.h"
#include "platform/MachineId.h"
#include "platform/ProtectedData.h"

#include <QCoreApplication>

namespace App {

QString PlatformDeviceServices::machineGuid() const
{
    return Platform::MachineId::machineGuid();
}

QByteArray PlatformDeviceServices::protect(const QByteArray& plain) const
{
    return Platform::ProtectedData::protect(plain);
}

QByteArray PlatformDeviceServices::unprotect(const QByteArray& sealed) const
{
    return Platform::ProtectedData::unprotect(sealed);
}

void PlatformDeviceServices::applyAutoStart(bool on) const
{
    Platform::AutoStart::apply(on, QCoreApplication::applicationFilePath());
}

} // namespace App
