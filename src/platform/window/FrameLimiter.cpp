/*
 * Works out each frame's sleep from a running deadline that normally moves on by one period per
 * call, so what rounding to whole milliseconds cuts off one sleep is made up in the next.
 */
#include "platform/window/FrameLimiter.h"

FrameLimiter::FrameLimiter(uint64_t countsPerSecond)
    : _countsPerSecond(countsPerSecond > 0 ? countsPerSecond : 1) {}

uint32_t FrameLimiter::MillisecondsToWait(uint64_t now, int framesPerSecond, bool vsyncPaces) {
    const int rate = framesPerSecond > 0 ? framesPerSecond : defaultFrameRate;
    const uint64_t period = _countsPerSecond / static_cast<uint64_t>(rate);
    // Time the frame itself took, from the end of the sleep this call asked for last time.
    const bool paced =
        vsyncPaces && _started && now >= _frameStart && now - _frameStart >= period - period / 10;
    _frameStart = now;
    if (paced || !_started || now >= _deadline + period) {
        _started = true;
        _deadline = now + period;
        return 0;
    }
    if (now >= _deadline) {
        _deadline += period;
        return 0;
    }
    // At 1,000,000 counts a second and 60 frames the period is 16666; a first call at 0 and the
    // next at 5000 leave 11666 counts, a sleep of 11 ms.
    const uint64_t remaining = _deadline - now;
    _frameStart = _deadline;
    _deadline += period;
    return static_cast<uint32_t>(remaining * 1000 / _countsPerSecond);
}
