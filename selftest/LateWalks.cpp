#include "selftest/LateWalks.h"

#include "selftest/WalkReport.h"

void spikeRuler(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeRuler"), false);
}

void spikeUserWallpaper(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeUserWallpaper"), false);
}

void spikeUserWallpaperDelete(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeUserWallpaperDelete"), false);
}

void spikeWallpaper(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeWallpaper"), false);
}

void spikeWallpaperDownload(MainWindow*, const QString&)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeWallpaperDownload"), false);
}

void spikeShop(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeShop"), false);
}

void spikeAmbience(MainWindow*, const QString&)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeAmbience"), false);
}

void spikeAmbienceImport(MainWindow*, const QString&)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeAmbienceImport"), false);
}

void spikePomo(MainWindow*, bool)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePomo"), false);
}

void spikeArt(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeArt"), false);
}

void spikeContent(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeContent"), false);
}

void spikeTaskWin(FuncWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeTaskWin"), false);
}
