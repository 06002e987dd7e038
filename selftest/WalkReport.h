#pragma once

#include <QString>

namespace SelfTest {

// The walks of the scripted self-tests are not built in this version: each one says so in the log.
// An early walk then ends its event loop, so a switch never leaves a process running without purpose.
void reportWalkMissing(const QString& walk, bool endsEventLoop);

} // namespace SelfTest
