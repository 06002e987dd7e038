#include "content/ArtStore.h"

namespace Core {

ArtStore* ArtStore::instance()
{
    static ArtStore* store = new ArtStore;
    return store;
}

QString ArtStore::resolvePath(const QString& logicalPath) const
{
    return logicalPath;
}

} // namespace Core
