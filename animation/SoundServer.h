#pragma once

#include <functional>

// Whether a sound server is there to play to: every place that makes a sound player asks here first.
// Without a server each player Qt makes retries its connection every 30 s for the rest of the run,
// even once deleted, so after a look finds none no player is made until a sound setting changes or
// the user asks for a sound. Players made while a server was there are kept.
namespace Desktop::SoundServer {

// False once a look found no server. Looks on the first call, and again once a sound setting
// differs from what it was at the last look or after lookAgain(); a look that finds none writes one
// log line.
bool allowsPlayers();
// A sound setting was set (perhaps back to what it was) or the user asked for a sound: the next
// player looks for a missing server again.
void lookAgain();

// Replaces the look (tests say "no server" and "server back" with it) and forgets the last one;
// an empty probe restores the platform's: the sound server's socket on the desktop, always there
// on the simulated one.
using Probe = std::function<bool()>;
void setProbe(Probe probe);

} // namespace Desktop::SoundServer
