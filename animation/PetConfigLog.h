#pragma once

#include "core/Logger.h"

namespace Desktop::PetConfigLog {

// The character reader's lines, worded as the toolkit's debug stream words them.
inline LogStream warning()
{
    return LogStream(LogWarning, LogCategory::PetConfig);
}

inline LogStream debug()
{
    return LogStream(LogDebug, LogCategory::PetConfig);
}

} // namespace Desktop::PetConfigLog
