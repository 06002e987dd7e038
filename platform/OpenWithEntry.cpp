#include "platform/OpenWithEntry.h"

#include "core/FileIo.h"
#include "platform/Platform.h"

#include <QStandardPaths>

namespace Platform {

namespace {
// Desktop entries take a quoted argument with ", `, $ and \ escaped by a backslash, and "%" doubled.
QString quotedExecArgument(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            escaped += QLatin1Char('%');
        escaped += c;
    }
    // The file format itself escapes backslashes once more.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
} // namespace

QString openWithEntryText(const QString& program, const QString& name)
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=") + name
           + QStringLiteral("\nExec=") + quotedExecArgument(program)
           + QStringLiteral(" --add-app %f\nMimeType=application/octet-stream;inode/directory;\nNoDisplay=true\n");
}

void writeOpenWithEntry(const QString& program, const QString& name)
{
    if (isSim())
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/applications");
    Core::FileIo::writeFileAtomic(folder + QStringLiteral("/mossbell-addapp.desktop"),
                                  openWithEntryText(program, name).toUtf8());
}

} // namespace Platform
