#pragma once

#include "core/ConfigManager.h"
#include "core/DecorationOffers.h"
#include "core/DeviceServices.h"
#include "core/Logger.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A throw-away profile for a benchmark: its home and config folders, and the settings store given the
// services the program's frame would give it (the benchmarks read none of them).
namespace Bench {

// Before the application object exists.
inline void useProfile(const QString& root)
{
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/.local/share")).toUtf8());
}

class NoDevice final : public Core::DeviceServices
{
public:
    QString machineGuid() const override { return {}; }
    QByteArray protect(const QByteArray&) const override { return {}; }
    QByteArray unprotect(const QByteArray&) const override { return {}; }
    void applyAutoStart(bool) const override {}
};

class NoOffers final : public Core::DecorationOffers
{
public:
    Offer roomSkin(const QString&) const override { return Offer::Unknown; }
    Offer wallpaper(const QString&) const override { return Offer::Unknown; }
};

// Once the application object exists: the log into the profile, and the settings store.
inline Core::ConfigManager* openSettings(const QString& root)
{
    Logger::instance().setDirectory(root + QStringLiteral("/log"));
    Core::ConfigManager::setDeviceServices(std::make_unique<NoDevice>());
    Core::ConfigManager::setDecorationOffers(std::make_unique<NoOffers>());
    return Core::ConfigManager::instance();
}

} // namespace Bench
