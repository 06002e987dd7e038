#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

namespace Desktop {

// The shredder effect shown when the user deletes files.
class DeleteShredFx
{
public:
    // Builds the effect off screen, advances it to `ms` and returns it painted.
    static QImage renderOffscreen(const QPoint& at, const QString& kind, int count, int ms);
    // Shows the effect on the desktop at `at`.
    static void spawn(const QString& path, int count, const QPoint& at);
};

} // namespace Desktop
