#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QVector>

// One firework show as data: its colours, its named bursts and the timeline that fires them. Read by
// the show engine, the overlay and the sound scheduler; copied freely.
namespace Desktop {

// Confetti piece kinds; 0 is a spark.
enum FireworkPieceKind { PieceSpark = 0, PieceStrip = 1, PieceSquiggle = 2, PieceDot = 3, PieceStar = 4 };

struct FireworkLauncher
{
    QString art;             // picture name, without folder or ".png"
    double x = 0.5;          // canvas fraction, or when anchored pet sizes from the foot point
    double h = 0.22;         // canvas fraction, or when anchored pet sizes
    bool enabled = false;    // art is not empty
    bool anchorCharacter = false;
    double tilt = 0.0; // degrees, -80..80
};

struct FireworkBurst
{
    QString shape = QStringLiteral("sphere"); // "ring": one speed; "confetti": paper pieces; others spheres
    int count = 80;
    double speedMin = 1.0; // px per 16 ms frame at scale 1
    double speedMax = 3.0;
    int lifeMin = 800; // ms
    int lifeMax = 1400;
    double gravity = 0.28; // px per frame per frame at scale 1
    double drag = 0.99;    // velocity factor per slice
    double sizeMin = 1.5;
    double sizeMax = 3.0;
    double spread = 1.0; // radians of jitter
    double twinkle = 0.0;
    double spawnRadius = 0.0;
    bool biasDown = false;
    bool hasCone = false;
    double coneMin = 0.0; // degrees; 0 right, positive downward on screen
    double coneMax = 0.0;
    double spin = 0.0; // radians per frame, -1..1
    double elong = 1.0;
    QVector<int> pieces; // FireworkPieceKind values to draw from; empty: strips
    bool valid = false;
};

struct FireworkEvent
{
    int t = 0; // ms from the start
    bool isShell = false;
    QString burst;
    double x = -1.0; // canvas fractions; negative: a random point
    double y = -1.0;
    double shellSpeed = 10.0; // px per frame at scale 1, without launcher
    int fuseMs = 640;
    QString sound; // empty: the scheduler chooses; "none": silent
};

struct FireworkPreset
{
    QString id;
    QString name;
    int durationMs = 3500;
    QColor core = QColor(255, 255, 255, 255);
    QVector<QColor> palette;
    double trail = 0.86; // opacity kept per slice
    QHash<QString, FireworkBurst> bursts;
    QVector<FireworkEvent> timeline; // in the order given
    FireworkLauncher launcher;
    bool valid = false;
    bool local = false; // played at a pet's feet
};

} // namespace Desktop
