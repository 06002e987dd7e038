#include "platform/GlobalInput.h"

#include "platform/Backends.h"

namespace Platform::Input {

Installed install(const Sink& sink)
{
    return backends().input.install(sink);
}

void uninstall()
{
    backends().input.uninstall();
}

} // namespace Platform::Input
