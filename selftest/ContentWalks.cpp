// The downloadable-content walks: whether every food and toy picture the shop shows is found and
// decodes, and where the daily content library read its packs from. Both only report.
#include "selftest/LateWalks.h"

#include "companion/DailyContentLibrary.h"
#include "companion/FoodCatalog.h"
#include "companion/ToyCatalog.h"
#include "content/ArtStore.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"

#include <QDir>
#include <QPixmap>

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QStringList shopPicturePaths()
{
    QStringList paths;
    for (const FoodItem& food : FoodCatalog::all()) {
        if (!food.icon.isEmpty())
            paths << food.icon;
        paths << QStringLiteral(":/products/food_%1_preview.png").arg(food.id);
    }
    for (const ToyDef* toy : ToyCatalog::all()) {
        if (!toy->icon.isEmpty())
            paths << toy->icon;
    }
    return paths;
}

} // namespace

void spikeArt(MainWindow*)
{
    const auto* store = Core::ArtStore::instance();
    logInfo(LogCategory::SpikeArt, QStringLiteral("catalog entries=%1 MB_ART_DIR=%2")
                                       .arg(store->entries().size())
                                       .arg(Env::text(Env::ArtDir)));
    const QStringList paths = shopPicturePaths();
    int good = 0;
    for (const QString& path : paths) {
        const QString local = store->resolvePath(path);
        QString verdict;
        if (!local.isEmpty() && !QPixmap(local).isNull()) {
            verdict = QStringLiteral("OK");
            ++good;
        } else {
            verdict = store->contains(path) ? QStringLiteral("LOAD-FAIL") : QStringLiteral("MISSING");
        }
        logInfo(LogCategory::SpikeArt, QStringLiteral("%1 -> %2  %3").arg(path, local, verdict));
    }
    logInfo(LogCategory::SpikeArt,
            QStringLiteral("total=%1 ok=%2 bad=%3").arg(paths.size()).arg(good).arg(paths.size() - good));
}

void spikeContent(MainWindow*)
{
    const QString bundled = DailyContentLibrary::programContentDir();
    logInfo(LogCategory::SpikeContent, QStringLiteral("bundled=%1").arg(bundled.isEmpty() ? QStringLiteral("-") : bundled));
    const QString user = DailyContentLibrary::userContentDir();
    logInfo(LogCategory::SpikeContent,
            QStringLiteral("user=%1 exists=%2").arg(user, flag(!user.isEmpty() && QDir(user).exists())));
    for (const PackReport& report : DailyContentLibrary::packReports()) {
        logInfo(LogCategory::SpikeContent, QStringLiteral("%1 fromUser=%2 shadowed=%3 userOnly=%4 fellBack=%5 dir=%6")
                                               .arg(report.file, flag(report.fromUser), flag(report.shadowed),
                                                    flag(report.userOnly), flag(report.fellBack), report.dir));
    }
    const QString version = DailyContentLibrary::packVersion();
    logInfo(LogCategory::SpikeContent, QStringLiteral("total items=%1 packVersion=%2 errors=[%3]")
                                           .arg(DailyContentLibrary::items().size())
                                           .arg(version.isEmpty() ? QStringLiteral("-") : version,
                                                DailyContentLibrary::loadErrors().join(QLatin1Char(','))));
}
