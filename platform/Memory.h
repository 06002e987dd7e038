#pragma once

// The process's own memory, the same on every backend.
namespace Platform {

// Hands memory the process has freed back to the system (after a burst of decoding, say), so the
// resident size follows what is really in use.
void releaseFreedMemory();

} // namespace Platform
