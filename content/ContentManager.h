#pragma once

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
    ContentManager() = default;
};

} // namespace Core
