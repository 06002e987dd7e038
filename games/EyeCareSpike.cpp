#include "games/EyeCareSpike.h"

#include "core/EnvironmentOverrides.h"

bool isEyeCareSpike()
{
    return Env::onceSet(Env::EyeCareSpike);
}
