#pragma once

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
    AssetManager() = default;
};

} // namespace Core
