#pragma once

#include <QString>

// The pieces of the XDG desktop entries the desktop backend writes.
namespace Platform::DesktopEntry {

// Whether a "%" in the argument is doubled so it is not read as a field code.
enum class Percent { Kept, Doubled };

// `text` as one quoted Exec argument: ", `, $ and \ escaped by a backslash, then the escaping of
// the value itself (so a backslash ends up doubled twice).
QString quotedExecArgument(const QString& text, Percent percent);

} // namespace Platform::DesktopEntry
