#include "content/GalleryStore.h"

namespace Core {

GalleryStore* GalleryStore::instance()
{
    return Core::Singleton<GalleryStore>::resettable();
}

// No gallery client downloads pictures yet, so none is stored.
QByteArray GalleryStore::readImage(const QString&, bool) const
{
    return {};
}

} // namespace Core
