#pragma once

#include <cstdint>

// Paces frames to a rate on a fixed grid of deadlines read from a performance counter, so that sleeping in
// whole milliseconds still averages the exact rate. It only says how long to sleep; the window sleeps.
class FrameLimiter {
public:
    static constexpr int defaultFrameRate = 60;

    explicit FrameLimiter(uint64_t countsPerSecond);

    // Called once a frame, after the swap. `framesPerSecond` not positive means the default rate.
    // A frame that ran late costs no sleep; one later than a whole period restarts the grid from now
    // instead of rushing frames to catch up. `vsyncPaces`: the swap waits for a display no faster than the
    // rate; when frames in fact arrive a period apart the swap did the waiting and sleeping again would miss
    // the next refresh. A vsync that does not block (virtual displays) still gets the sleep.
    uint32_t MillisecondsToWait(uint64_t now, int framesPerSecond, bool vsyncPaces = false);

private:
    uint64_t _countsPerSecond;
    uint64_t _deadline = 0;
    uint64_t _frameStart = 0;
    bool _started = false;
};
