#include "effects/DeleteShredFx.h"

#include "app/Logger.h"

namespace Desktop {

void DeleteShredFx::spawn(const QString& path, int count, const QPoint& point)
{
    logInfo(QStringLiteral("DeleteFx"), QStringLiteral("spawn n=%1 at (%2,%3) %4")
                                            .arg(count).arg(point.x()).arg(point.y()).arg(path));
}

} // namespace Desktop
