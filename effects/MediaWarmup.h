#pragma once

// A media player's first start does the sound system's one-time set-up on the thread that makes it:
// GStreamer's plugin registry (seconds on a new profile) and its playback elements and libraries,
// which held every pet's frames. Asked for ahead of need, that set-up runs once on a worker thread
// instead, and the player made later on the GUI thread starts at once.
namespace Desktop {

// Starts the warm-up once per process, on the global thread pool; later calls do nothing. Without
// the sound system's libraries it does nothing at all, and without a sound server it waits for a
// call after the server is found.
void warmUpMediaPlayback();

} // namespace Desktop
