#pragma once

namespace Test {

// Whether a timer's time left (-1 while it rests) stands for `expectedMs`: a coarse timer may fall
// up to 5% either side of its interval.
inline bool nearInterval(int leftMs, int expectedMs)
{
    return leftMs >= 0 && (leftMs > expectedMs ? leftMs - expectedMs : expectedMs - leftMs) <= expectedMs / 20 + 100;
}

} // namespace Test
