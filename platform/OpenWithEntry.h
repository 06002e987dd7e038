#pragma once

#include <QString>

// The desktop's "Open with" entry that starts the program with `--add-app` and the chosen file or
// folder. The desktop backend writes it to the user's applications folder; the sim backend records
// nothing on disk.
namespace Platform {

void writeOpenWithEntry(const QString& program, const QString& name);

// The entry's text for `program` (quoted and escaped as desktop entries require).
QString openWithEntryText(const QString& program, const QString& name);

class OpenWithBackend
{
public:
    virtual ~OpenWithBackend() = default;
    virtual void writeEntry(const QString& program, const QString& name) = 0;
};

} // namespace Platform
