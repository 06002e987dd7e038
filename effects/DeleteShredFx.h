#pragma once

#include <QPoint>
#include <QString>

namespace Desktop {

// The shredder effect shown where deleted files went.
class DeleteShredFx
{
public:
    static void spawn(const QString& path, int count, const QPoint& point);
};

} // namespace Desktop
