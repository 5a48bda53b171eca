/*
 * Reads samples out of a file by frame number and converts them to signed 16 bits. Open gets a
 * descriptor, which the object owns and closes when destroyed. Read turns the frame range into a
 * byte range, fetches it into `_bytes` with pread and converts each kept channel with SampleAt.
 * Each pread names its own offset, so reads may come in any order.
 */
#include "platform/audio/AudioStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

uint32_t GetLittleEndian(const uint8_t* in, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}

// One sample of integer PCM (8-bit unsigned, wider signed) or 32-bit float, as signed 16 bits.
int16_t SampleAt(const uint8_t* in, int bits, bool floating) {
    if (floating) {
        const uint32_t raw = GetLittleEndian(in, 4);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // NaN would pass through the clamp and has no integer to round to, so it and the
        // infinities become silence.
        if (!std::isfinite(value)) value = 0;
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    // Unsigned 8-bit samples centre on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    if (bits == 8) return static_cast<int16_t>((static_cast<int>(in[0]) - 128) * 256);
    // The top two bytes of a wider sample.
    return static_cast<int16_t>(GetLittleEndian(in + bits / 8 - 2, 2));
}

}  // namespace

std::unique_ptr<AudioStream> AudioStream::Open(Layout layout) {
    const int descriptor = ::open(layout.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    return std::unique_ptr<AudioStream>(new AudioStream(descriptor, std::move(layout)));
}

AudioStream::~AudioStream() {
    ::close(_descriptor);
}

size_t AudioStream::Read(uint64_t first, size_t count, int16_t* out) {
    // Also keeps the subtraction below from wrapping around.
    if (first >= _layout.frames) return 0;
    count = static_cast<size_t>(std::min<uint64_t>(count, _layout.frames - first));
    const size_t frameBytes = static_cast<size_t>(_layout.fileChannels) * _layout.bits / 8;
    if (_bytes.size() < count * frameBytes) _bytes.resize(count * frameBytes);
    size_t got = 0;
    const auto at = static_cast<off_t>(_layout.offset + first * frameBytes);
    // pread may return less than was asked, so it repeats until the range is full, the file ends
    // or an error other than an interruption occurs.
    while (got < count * frameBytes) {
        const ssize_t n = ::pread(_descriptor, _bytes.data() + got, count * frameBytes - got,
                                  at + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // A frame cut short is dropped: 10 bytes of 4-byte frames give 2.
    const size_t frames = got / frameBytes;
    const int sampleBytes = _layout.bits / 8;
    for (size_t f = 0; f < frames; ++f) {
        const uint8_t* frame = _bytes.data() + f * frameBytes;
        // Input steps by the file's channels and output by the kept ones, so further channels are
        // skipped.
        for (int c = 0; c < _layout.channels; ++c)
            out[f * _layout.channels + c] = SampleAt(frame + c * sampleBytes, _layout.bits, _layout.floating);
    }
    return frames;
}
