#include "platform/OpenWithEntry.h"

#include "platform/Backends.h"

namespace Platform {

namespace {
// The simulated desktop keeps the add-app verb in the registry stand-in alone.
class OpenWithSim final : public OpenWithBackend
{
public:
    void writeEntry(const QString&, const QString&) override {}
};
} // namespace

OpenWithBackend& simOpenWith()
{
    static OpenWithSim backend;
    return backend;
}

} // namespace Platform
