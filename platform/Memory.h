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

// Gives every large block (a decoded sheet, a read buffer) a mapping of its own that goes back to
// the system the moment it is freed. The allocator would otherwise raise this bound after the first
// large block freed and place later sheets inside the heap, where a released sheet leaves a hole
// that stays resident. Called once, before the first thread starts.
void mapLargeBlocksApart();

} // namespace Platform
