#include "app/BuiltInResources.h"

#include <QtGlobal>

// The macro declares the generated registration functions where it stands, so it must not stand in
// a namespace.
static void registerEveryQrc()
{
    Q_INIT_RESOURCE(characters);
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(sites);
    Q_INIT_RESOURCE(weather);
    Q_INIT_RESOURCE(audio);
}

namespace App {

void registerBuiltInResources()
{
    registerEveryQrc();
}

} // namespace App
