#pragma once

namespace App {

// Registers every resource file under resources/ (each *.qrc). They are compiled into the core
// library, and a static library's resources stay unreachable until registered.
void registerBuiltInResources();

} // namespace App
