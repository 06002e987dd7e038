#pragma once

#include "core/Singleton.h"

#include <QObject>

namespace Core {

// Keeps the shop-art catalogue of the program's server.
class ArtManager : public QObject
{
    Q_OBJECT
public:
    static ArtManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

private:
    friend class Core::Singleton<ArtManager>;
    ArtManager() = default;
};

} // namespace Core
