#pragma once

#include <QString>

class FuncWindow;
class MainWindow;

// The late self-test walks: each runs once beside the normal run, given the host window.
void spikePortrait(MainWindow* host);
void spikePhoto(MainWindow* host);
void spikePlantReel(MainWindow* host);
void spikeRuler(MainWindow* host);
void spikeHome(MainWindow* host);
void spikeYard(MainWindow* host);
void spikeFertilize(MainWindow* host);
void spikeWater(MainWindow* host);
void spikeNutrient(MainWindow* host);
void spikeRoom(MainWindow* host);
void spikeUserWallpaper(MainWindow* host);
void spikeUserWallpaperDelete(MainWindow* host);
void spikeWallpaper(MainWindow* host);
void spikeWallpaperDownload(MainWindow* host, const QString& value);
void spikeShop(MainWindow* host);
void spikeRolePanel(MainWindow* host);
void spikeFeed(MainWindow* host);
void spikeFoodPop(MainWindow* host, const QString& foodId);
void spikeFeedFx(MainWindow* host, bool full, int count, double scale, const QString& value, const QString& label);
void spikeHideBubble(MainWindow* host);
void spikeSnooze(MainWindow* host, const QString& value);
void spikeAmbience(MainWindow* host, const QString& value);
void spikeAmbienceImport(MainWindow* host, const QString& value);
void spikePomo(MainWindow* host, bool second);
void spikePaperPlane(MainWindow* host);
void spikeExploreFilm(MainWindow* host);
void spikeExplore(MainWindow* host, bool third);
void spikeFood(MainWindow* host);
void spikeArt(MainWindow* host);
void spikeContent(MainWindow* host);
void spikeDesktopPictures(MainWindow* host);
// Runs with the tools window that start-up created for it.
void spikeTaskWin(FuncWindow* window);
