#pragma once

#include "core/Singleton.h"

#include <QObject>

namespace Core {

// Keeps the gallery catalogue of the program's server.
class GalleryManager : public QObject
{
    Q_OBJECT
public:
    static GalleryManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

private:
    friend class Core::Singleton<GalleryManager>;
    GalleryManager() = default;
};

} // namespace Core
