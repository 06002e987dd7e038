#pragma once

#include "platform/SystemActions.h"

namespace Platform {

// A waited run of a program from its argument list: C locale, no input, standard error dropped,
// standard output kept up to the cap; killed at the timeout. Safe on any thread.
SystemActions::RunResult runWaited(const QString& program, const QStringList& arguments, int timeoutMs);

} // namespace Platform
