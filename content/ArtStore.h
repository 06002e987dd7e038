#pragma once

#include "core/Singleton.h"

#include <QString>

namespace Core {

// The local copies of the shop art downloaded from the program's server (none are downloaded yet).
class ArtStore
{
public:
    static ArtStore* instance();

    // The local file of the downloaded copy of a logical picture path, else the path unchanged;
    // empty for an empty path.
    QString resolvePath(const QString& logicalPath) const;

private:
    friend class Core::Singleton<ArtStore>;
    ArtStore() = default;
};

} // namespace Core
