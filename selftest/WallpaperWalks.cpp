// The wallpaper walks: the three skinned windows photographed under each named skin, a wallpaper of
// one's own imported or deleted, and one wallpaper asked of the store.
#include "selftest/LateWalks.h"
#include "selftest/SpikeSteps.h"

#include "companion/WallpaperCatalog.h"
#include "content/WallpaperStore.h"
#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"
#include "stats/StatsPanel.h"
#include "tools/FuncWindow.h"
#include "ui/PanelBackgroundPainter.h"
#include "windows/SettingsPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>

namespace {

constexpr int QuitAfterFinishedMs = 300;

void log(const QString& line)
{
    logInfo(LogCategory::SpikeWallpaper, line);
}

QStringList skinNames(const QString& value)
{
    if (value != QLatin1String("all") && value != QLatin1String("mine"))
        return value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const bool mineOnly = value == QLatin1String("mine");
    QStringList names;
    for (const WallpaperDef* wallpaper : WallpaperCatalog::all()) {
        if (!mineOnly || wallpaper->user)
            names << wallpaper->id;
    }
    return names;
}

QString fileTag(const QString& name)
{
    QString tag = name;
    for (QChar& c : tag) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return tag;
}

// Laid out and painted as on the screen, without appearing there.
void showOffscreen(QWidget* window)
{
    window->setAttribute(Qt::WA_DontShowOnScreen, true);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QApplication::processEvents();
}

void grabAndDrop(QWidget* window, const QString& path)
{
    window->grab().save(path, "PNG");
    window->deleteLater();
}

void renderSkin(const QString& name, const QString& folder, const QString& page)
{
    qputenv(Env::WallpaperSpike, name.toLocal8Bit());
    const WallpaperDef* skin = currentPanelSkin();
    log(QStringLiteral("lookup %1 -> %2").arg(name, skin ? skin->id : QStringLiteral("NULL")));
    const QString tag = fileTag(name);

    auto* tools = new FuncWindow(nullptr);
    showOffscreen(tools);
    QString pageTag = QStringLiteral("func");
    if (!page.isEmpty()) {
        const int index = page.toInt();
        tools->switchFeature(index);
        QApplication::processEvents();
        pageTag += QString::number(index);
    }
    grabAndDrop(tools, QStringLiteral("%1/%2_%3.png").arg(folder, tag, pageTag));

    auto* settings = new SettingsPanel(nullptr);
    showOffscreen(settings);
    log(QStringLiteral("settings size=%1x%2 hint=%3x%4")
            .arg(settings->width())
            .arg(settings->height())
            .arg(settings->sizeHint().width())
            .arg(settings->sizeHint().height()));
    grabAndDrop(settings, QStringLiteral("%1/%2_settings.png").arg(folder, tag));

    auto* stats = new StatsPanel(nullptr);
    showOffscreen(stats);
    grabAndDrop(stats, QStringLiteral("%1/%2_stats.png").arg(folder, tag));

    QApplication::processEvents();
    log(QStringLiteral("rendered %1").arg(tag));
}

} // namespace

void spikeWallpaper(MainWindow*)
{
    QString folder = Env::text(Env::WallpaperSpikeDir);
    if (folder.isEmpty())
        folder = SelfTest::outputPath(QStringLiteral("wallpaper_spike"));
    QDir().mkpath(folder);
    const QString page = Env::text(Env::WallpaperSpikePage);
    for (const QString& name : skinNames(Env::text(Env::WallpaperSpike)))
        renderSkin(name, folder, page);
    qunsetenv(Env::WallpaperSpike);
}

void spikeUserWallpaper(MainWindow*)
{
    const QString source = Env::text(Env::UserWallpaperSpike);
    QString id;
    QString error;
    const bool ok = WallpaperCatalog::addUserWallpaper(source, &id, &error);
    log(QStringLiteral("import %1 -> ok=%2 id=%3 err=%4 count=%5")
            .arg(source)
            .arg(ok ? 1 : 0)
            .arg(id, error)
            .arg(WallpaperCatalog::userWallpaperCount()));
}

void spikeUserWallpaperDelete(MainWindow*)
{
    const QString id = Env::text(Env::UserWallpaperDelete);
    const bool ok = WallpaperCatalog::removeUserWallpaper(id);
    log(QStringLiteral("delete %1 -> ok=%2 count=%3").arg(id).arg(ok ? 1 : 0).arg(WallpaperCatalog::userWallpaperCount()));
}

void spikeWallpaperDownload(MainWindow*, const QString& id)
{
    auto* store = Core::WallpaperStore::instance();
    log(QStringLiteral("acquire %1 target=%2").arg(id, store->localPath(id)));
    QObject::connect(store, &Core::WallpaperStore::finished, store,
                     [store, id](const QString& finishedId, bool ok, const QString& reason) {
                         if (finishedId != id)
                             return;
                         log(QStringLiteral("finished %1 ok=%2 reason=%3 onDisk=%4")
                                 .arg(id)
                                 .arg(ok ? 1 : 0)
                                 .arg(reason)
                                 .arg(store->isDownloaded(id) ? 1 : 0));
                         QTimer::singleShot(QuitAfterFinishedMs, QCoreApplication::instance(),
                                            &QCoreApplication::quit);
                     });
    store->acquire(id);
}
