#pragma once

#include <QString>
#include <QVector>

// The rhythm game's tunes, beat grid and tap verdicts, free of widgets.
namespace RhythmBeats {

// One tune: its name and its notes, 0..14 the white keys from C4 up (7 is C5).
struct Tune
{
    QString name;
    QVector<int> melody;
};

enum class Verdict { Perfect, Near, Early };

constexpr int FirstBeatMs = 750;
constexpr int StartTempo = 80;
constexpr int PerfectMs = 90;
constexpr int NearMs = 180;

// The next of the three tunes in turn; one counter for every rhythm view of the process.
Tune nextTune();
// 60000 / tempo, rounded.
int beatInterval(int tempo);
// Beat times from 750 ms up to `limitMs`, each with the tempo of the interval that leads to it: 80
// at first, 8 more every whole 6 s, at most 160.
void buildBeats(int limitMs, QVector<int>* times, QVector<int>* tempos);
// A tap `d` ms after its beat (negative before it) that has not been missed yet.
Verdict judge(int d);

} // namespace RhythmBeats
