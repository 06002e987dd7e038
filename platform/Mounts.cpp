#include "platform/Mounts.h"

#include <QFile>

namespace Platform {

namespace {
// Mount points write a space, a tab, a newline and a backslash as three octal digits.
QString mountPoint(const QByteArray& field)
{
    QByteArray decoded;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                decoded.append(char(code));
                i += 3;
                continue;
            }
        }
        decoded.append(field.at(i));
    }
    return QFile::decodeName(decoded);
}
} // namespace

QList<MountEntry> parseMounts(const QByteArray& table)
{
    QList<MountEntry> entries;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 3)
            entries.append({mountPoint(fields.at(1)), fields.at(2)});
    }
    return entries;
}

} // namespace Platform
