#pragma once

#include <QObject>
#include <QString>

namespace Core {

// The shop art kept on this machine: answers where the file for a logical art path (":/...") is.
class ArtStore : public QObject
{
    Q_OBJECT
public:
    static ArtStore* instance();

    // Empty for an empty path; the local file of a downloaded copy when there is one; else the path.
    QString resolvePath(const QString& logicalPath) const;

private:
    ArtStore() = default;
};

} // namespace Core
