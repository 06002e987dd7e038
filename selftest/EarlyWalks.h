#pragma once

// The early self-test walks: each replaces the normal run of the program.
void spikeFireworkPresets();
void spikeFireworkFrames();
void spikeFireworkLive();
void spikeSoundPlay();
void spikeSoundOnce();
void spikeSoundDevice();
void spikeSoundCues();
void spikeSoundProbe();
void spikeSoundLive();
void spikeReminderSound();
void spikeEyeCare();
void spikeDiary();
void spikeRulerUi();
void spikeToolBar();
void spikeUpdate();
