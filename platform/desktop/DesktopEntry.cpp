#include "platform/desktop/DesktopEntry.h"

namespace Platform::DesktopEntry {

QString quotedExecArgument(const QString& text, Percent percent)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        if (percent == Percent::Doubled && c == QLatin1Char('%'))
            escaped += QLatin1Char('%');
        escaped += c;
    }
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace Platform::DesktopEntry
