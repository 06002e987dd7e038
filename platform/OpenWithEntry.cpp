#include "platform/OpenWithEntry.h"

#include "platform/Backends.h"

namespace Platform {

void writeOpenWithEntry(const QString& program, const QString& name)
{
    backends().openWith.writeEntry(program, name);
}

} // namespace Platform
