#include "selftest/LateWalks.h"

#include "core/ConfigManager.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "selftest/SpikeSteps.h"
#include "ui/HomeScene.h"

#include <QPixmap>

namespace {
// The shop's detail pane previews a room at this side.
constexpr int PreviewSide = 200;
constexpr int NestSide = 320;

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}
} // namespace

void spikeRoom(MainWindow*)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString before = config->read(Core::Keys::skinBackground);
    const QString id = QString::fromLocal8Bit(Env::bytes(Env::RoomSpike));

    const QPixmap preview = Desktop::renderRoomPixmap(id, PreviewSide);
    logInfo(LogCategory::SpikeRoom,
            QStringLiteral("preview before unlock: owned=%1 %2")
                .arg(yesNo(config->hasSkin(id)),
                     preview.isNull() ? QStringLiteral("NULL")
                                      : QStringLiteral("pixmap %1x%2").arg(preview.width()).arg(preview.height())));
    if (!preview.isNull()) {
        const QString path = SelfTest::outputPath(QStringLiteral("room_preview.png"));
        logInfo(LogCategory::SpikeRoom,
                preview.save(path, "PNG") ? QStringLiteral("wrote ") + path : QStringLiteral("PREVIEW SAVE FAILED"));
    }

    config->addOwnedSkin(id);
    config->setSkinBackground(id);
    logInfo(LogCategory::SpikeRoom, QStringLiteral("skin=%1 owned=%2").arg(id, yesNo(config->hasSkin(id))));

    const QPixmap nest = Desktop::currentRoomPixmap(NestSide);
    logInfo(LogCategory::SpikeRoom,
            nest.isNull() ? QStringLiteral("renderNestBackground: NULL")
                          : QStringLiteral("renderNestBackground: %1x%2").arg(nest.width()).arg(nest.height()));
    if (!nest.isNull()) {
        const QString path = SelfTest::outputPath(QStringLiteral("room_spike.png"));
        logInfo(LogCategory::SpikeRoom,
                nest.save(path, "PNG") ? QStringLiteral("wrote ") + path : QStringLiteral("SAVE FAILED"));
    }
    config->setSkinBackground(before);
}
