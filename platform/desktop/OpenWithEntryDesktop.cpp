#include "platform/OpenWithEntry.h"

#include "core/FileIo.h"
#include "platform/Backends.h"
#include "platform/desktop/DesktopEntry.h"

#include <QStandardPaths>

#include <algorithm>

namespace Platform {

namespace {
class OpenWithDesktop final : public OpenWithBackend
{
public:
    void writeEntry(const QString& program, const QString& name) override
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/applications");
        Core::FileIo::writeFileAtomic(folder + QLatin1Char('/') + openWithEntryFileName(),
                                      openWithEntryText(program, name).toUtf8(), Core::FileIo::kNotReadBack);
    }
};
} // namespace

namespace {
// xdg-open runs the Exec line's first word as the program, quotes and all: a path that needs no
// quoting under the desktop entry rules (and no doubled "%") goes bare. Only gio runs the rest.
bool needsQuoting(const QString& program)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`%");
    return std::any_of(program.cbegin(), program.cend(), [](QChar c) { return reserved.contains(c); });
}
} // namespace

QString openWithEntryText(const QString& program, const QString& name)
{
    const QString exec =
        needsQuoting(program) ? DesktopEntry::quotedExecArgument(program, DesktopEntry::Percent::Doubled) : program;
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=") + name + QStringLiteral("\nExec=") + exec
           + QStringLiteral(" --add-app %f\nMimeType=application/octet-stream;inode/directory;\nNoDisplay=true\n");
}

QString openWithEntryFileName()
{
    return QStringLiteral("mossbell-addapp.desktop");
}

OpenWithBackend& desktopOpenWith()
{
    static OpenWithDesktop backend;
    return backend;
}

} // namespace Platform
