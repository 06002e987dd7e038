#pragma once

// The gain 0..1 the games play their sounds at: the audio volume, or 0 with the sound switched off.
double gameSoundGain();
