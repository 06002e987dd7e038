#pragma once

// The process's own memory, the same on every backend.
namespace Platform {

// Hands memory the process has freed back to the system (after a burst of decoding, say), so the
// resident size follows what is really in use.
void releaseFreedMemory();

// Keeps every thread's allocations in the one heap: a worker that decodes a picture would otherwise
// leave an arena of its own behind, resident long after the pixels moved to the GUI thread. Called
// once, before the first thread starts.
void useOneHeap();

} // namespace Platform
