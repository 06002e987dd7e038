#include "selftest/LateWalks.h"

#include "core/Logger.h"
#include "pets/CompanionHub.h"
#include "selftest/SpikeSteps.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int PortraitShowMs = 6000;
constexpr int PhotoShowMs = 20000;
constexpr int PhotoAfterMs = 600;
// The hub's line-up stands the characters on this fraction of the portrait's height.
constexpr double GroundLine = 0.66;
} // namespace

void spikePortrait(MainWindow*)
{
    Desktop::CompanionHub* hub = Desktop::CompanionHub::instance();
    const QPixmap portrait = hub->buildFamilyPortrait(0);
    logInfo(LogCategory::SpikePortrait,
            portrait.isNull()
                ? QStringLiteral("buildFamilyPortrait: NULL")
                : QStringLiteral("buildFamilyPortrait: %1x%2").arg(portrait.width()).arg(portrait.height()));
    if (!portrait.isNull()) {
        QImage image = portrait.toImage();
        {
            QPainter painter(&image);
            painter.setPen(QPen(QColor(255, 0, 0, 120), 1));
            const int y = int(image.height() * GroundLine);
            painter.drawLine(0, y, image.width(), y);
        }
        const QString path = SelfTest::outputPath(QStringLiteral("portrait.png"));
        logInfo(LogCategory::SpikePortrait,
                image.save(path, "PNG") ? QStringLiteral("wrote ") + path : QStringLiteral("SAVE FAILED"));
    }
    hub->showFamilyPortrait(PortraitShowMs);
}

void spikePhoto(MainWindow*)
{
    Desktop::CompanionHub* hub = Desktop::CompanionHub::instance();
    hub->showFamilyPortrait(PhotoShowMs);
    QTimer::singleShot(PhotoAfterMs, QCoreApplication::instance(), [hub = QPointer<Desktop::CompanionHub>(hub)] {
        if (!hub)
            return;
        logInfo(LogCategory::SpikePhoto, hub->saveFamilyPhoto() ? QStringLiteral("captureFamilyPortrait: OK")
                                                                : QStringLiteral("captureFamilyPortrait: FALSE"));
    });
}
