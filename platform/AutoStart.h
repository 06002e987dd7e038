#pragma once

#include <QString>

// Starting the program when the user logs on: the registry stand-in's Run value "mossbell" (the
// quoted native program path), and on the real desktop also the XDG autostart entry
// (~/.config/autostart/mossbell.desktop). The simulated desktop never touches the XDG folder.
namespace Platform::AutoStart {

inline constexpr char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char ValueName[] = "mossbell";

// On with an empty path does nothing; off removes whatever is there.
void apply(bool on, const QString& programPath);

QString desktopEntryPath();

} // namespace Platform::AutoStart

namespace Platform {

// The desktop's own log-on entry, kept beside the Run value.
class AutoStartBackend
{
public:
    virtual ~AutoStartBackend() = default;
    // Writes the entry starting `programPath`, or removes it when off.
    virtual void applyDesktopEntry(bool on, const QString& programPath) = 0;
};

} // namespace Platform
