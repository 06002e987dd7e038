#include "effects/DeleteShredFx.h"

#include "core/Logger.h"

namespace Desktop {

QImage DeleteShredFx::renderOffscreen(const QPoint&, const QString&, int, int)
{
    // The effect's painting comes with the effect overlays; until then a frame is empty.
    QImage frame(240, 240, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    return frame;
}

void DeleteShredFx::spawn(const QString&, int count, const QPoint& at)
{
    logInfo(LogCategory::DeleteFx, QStringLiteral("spawn count=%1 at %2,%3").arg(count).arg(at.x()).arg(at.y()));
}

} // namespace Desktop
