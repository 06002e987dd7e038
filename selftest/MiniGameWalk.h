#pragma once

#include <QString>

class PlayGameView;

// The mini-game walk: a second tools window on its games hub, every game card played in turn by the
// games' own hooks, then the close check; it ends the program.
void spikePlayHub();
// The state line of a game view on card `card`, read from its buttons (2048: its own probe text).
QString spikeGameState(PlayGameView* view, int card);
