#pragma once

#include <QString>

// The desktop's "Open with" entry that starts the program with `--add-app` and the chosen file or
// folder. The desktop backend writes it to the user's applications folder; the sim backend records
// nothing on disk.
namespace Platform {

void writeOpenWithEntry(const QString& program, const QString& name);

// The entry's text for `program`: its Exec line runs under the desktop entry rules (gio) and
// under xdg-open's own reading, which splits at blanks and takes no quotes.
QString openWithEntryText(const QString& program, const QString& name);
// The entry's file name in the applications folder, as the desktop's handlers name it.
QString openWithEntryFileName();

class OpenWithBackend
{
public:
    virtual ~OpenWithBackend() = default;
    virtual void writeEntry(const QString& program, const QString& name) = 0;
};

} // namespace Platform
