#pragma once

#include "core/Singleton.h"

#include <QObject>

namespace Core {

// Keeps the catalogue of downloadable content packs.
class ContentManager : public QObject
{
    Q_OBJECT
public:
    static ContentManager* instance();

    // Called once by start-up, in the order of the service starts.
    void start();

private:
    friend class Core::Singleton<ContentManager>;
    ContentManager() = default;
};

} // namespace Core
