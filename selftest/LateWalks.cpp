#include "selftest/LateWalks.h"

#include "selftest/WalkReport.h"

void spikePortrait(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePortrait"), false);
}

void spikePhoto(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePhoto"), false);
}

void spikePlantReel(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePlantReel"), false);
}

void spikeRuler(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeRuler"), false);
}

void spikeHome(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeHome"), false);
}

void spikeYard(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeYard"), false);
}

void spikeFertilize(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFertilize"), false);
}

void spikeWater(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeWater"), false);
}

void spikeNutrient(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeNutrient"), false);
}

void spikeRoom(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeRoom"), false);
}

void spikeUserWallpaper(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeUserWallpaper"), false);
}

void spikeUserWallpaperDelete(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeUserWallpaperDelete"), false);
}

void spikeWallpaper(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeWallpaper"), false);
}

void spikeWallpaperDownload(MainWindow* host, const QString& value)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeWallpaperDownload"), false);
}

void spikeShop(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeShop"), false);
}

void spikeRolePanel(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeRolePanel"), false);
}

void spikeFeed(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFeed"), false);
}

void spikeFoodPop(MainWindow* host, const QString& foodId)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFoodPop"), false);
}

void spikeFeedFx(MainWindow* host, bool full, int count, double scale, const QString& value, const QString& label)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFeedFx"), false);
}

void spikeHideBubble(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeHideBubble"), false);
}

void spikeSnooze(MainWindow* host, const QString& value)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeSnooze"), false);
}

void spikeAmbience(MainWindow* host, const QString& value)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeAmbience"), false);
}

void spikeAmbienceImport(MainWindow* host, const QString& value)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeAmbienceImport"), false);
}

void spikePomo(MainWindow* host, bool second)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePomo"), false);
}

void spikePaperPlane(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePaperPlane"), false);
}

void spikeExploreFilm(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeExploreFilm"), false);
}

void spikeExplore(MainWindow* host, bool third)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeExplore"), false);
}

void spikeFood(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFood"), false);
}

void spikeArt(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeArt"), false);
}

void spikeContent(MainWindow* host)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeContent"), false);
}

void spikeTaskWindow(FuncWindow* window)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeTaskWindow"), false);
}
