#include "content/ArtStore.h"

namespace Core {

ArtStore* ArtStore::instance()
{
    return Core::Singleton<ArtStore>::lasting();
}

QString ArtStore::resolvePath(const QString& logicalPath) const
{
    return logicalPath;
}

} // namespace Core
