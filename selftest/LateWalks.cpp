#include "selftest/LateWalks.h"

#include "selftest/WalkReport.h"

void spikePortrait(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePortrait"), false);
}

void spikePhoto(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePhoto"), false);
}

void spikePlantReel(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePlantReel"), false);
}

void spikeHome(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeHome"), false);
}

void spikeYard(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeYard"), false);
}

void spikeFertilize(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFertilize"), false);
}

void spikeWater(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeWater"), false);
}

void spikeNutrient(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeNutrient"), false);
}

void spikeRoom(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeRoom"), false);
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

void spikeRolePanel(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeRolePanel"), false);
}

void spikeFeed(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFeed"), false);
}

void spikeFoodPop(MainWindow*, const QString&)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFoodPop"), false);
}

void spikeFeedFx(MainWindow*, bool, int, double, const QString&, const QString&)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFeedFx"), false);
}

void spikeHideBubble(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeHideBubble"), false);
}

void spikeSnooze(MainWindow*, const QString&)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeSnooze"), false);
}

void spikePaperPlane(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePaperPlane"), false);
}

void spikeExploreFilm(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeExploreFilm"), false);
}

void spikeExplore(MainWindow*, bool)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeExplore"), false);
}

void spikeFood(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFood"), false);
}

void spikeArt(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeArt"), false);
}

void spikeContent(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeContent"), false);
}
