/*
 * Gives callers the service that was set, or else one shared silent instance.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/SilentAudio.h"

Audio& Audio::Current() {
    static SilentAudio fallback;
    return _current ? *_current : fallback;
}
