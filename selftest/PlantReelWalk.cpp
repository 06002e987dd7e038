#include "selftest/LateWalks.h"

#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "effects/PlantReel.h"

namespace {
constexpr int DefaultFrameMs = 1200;
} // namespace

void spikePlantReel(MainWindow*)
{
    const QString value = QString::fromLocal8Bit(Env::bytes(Env::PlantReel)).trimmed();
    const QStringList parts = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QString id = parts.value(0).trimmed();
    QString action;
    const int at = id.indexOf(QLatin1Char('@'));
    if (at > 0) {
        action = id.mid(at + 1).trimmed();
        id = id.left(at);
    }
    int intervalMs = parts.size() >= 2 ? parts.at(1).trimmed().toInt() : 0;
    if (intervalMs <= 0)
        intervalMs = DefaultFrameMs;
    Desktop::PlantReel* reel = Desktop::PlantReel::open(id, intervalMs, nullptr, action);
    if (!reel) {
        logInfo(LogCategory::PlantReel, QStringLiteral("cannot open reel for '%1' (see log above)").arg(value));
        return;
    }
    reel->show();
    reel->raise();
    reel->activateWindow();
}
