#include "games/RhythmBeats.h"

#include "games/GamesTexts.h"

#include <algorithm>

namespace RhythmBeats {

namespace {
int g_tuneCounter = 0;
} // namespace

Tune nextTune()
{
    static const QVector<int> melodies[] = {
        {0, 0, 4, 4, 5, 5, 4, 3, 3, 2, 2, 1, 1, 0},
        {2, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1, 2, 2, 1, 1, 0},
        {0, 1, 2, 0, 0, 1, 2, 0, 2, 3, 4, 2, 3, 4},
    };
    const int entry = g_tuneCounter % 3;
    ++g_tuneCounter;
    return {QString::fromUtf8(Texts::RhythmTuneNames[entry]), melodies[entry]};
}

int beatInterval(int tempo)
{
    return (tempo / 2 + 60000) / tempo;
}

void buildBeats(int limitMs, QVector<int>* times, QVector<int>* tempos)
{
    times->clear();
    tempos->clear();
    int tempo = StartTempo;
    for (int t = FirstBeatMs; t <= limitMs; t += beatInterval(tempo)) {
        times->append(t);
        tempos->append(tempo);
        tempo = std::min(StartTempo + 8 * (t / 6000), 160);
    }
}

Verdict judge(int d)
{
    if (d >= -PerfectMs && d <= PerfectMs)
        return Verdict::Perfect;
    if (d < -NearMs)
        return Verdict::Early;
    return Verdict::Near;
}

} // namespace RhythmBeats
