#pragma once

#include "core/Singleton.h"

#include <QObject>

namespace Core {

// Checks and installs character packages.
class AssetManager : public QObject
{
    Q_OBJECT
public:
    static AssetManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

private:
    friend class Core::Singleton<AssetManager>;
    AssetManager() = default;
};

} // namespace Core
