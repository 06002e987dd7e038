#include "platform/PetWindowFlags.h"

#include "platform/Backends.h"

namespace Platform {

namespace {
// The simulated desktop blends alpha itself.
class PetWindowSim final : public PetWindowBackend
{
public:
    bool composites() override { return true; }
};
} // namespace

PetWindowBackend& simPetWindow()
{
    static PetWindowSim backend;
    return backend;
}

} // namespace Platform
