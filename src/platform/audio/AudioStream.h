#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The samples of a WAV file, read a range of frames at a time as signed 16 bits (interleaved when stereo)
// without holding the file: how a clip's samples are read when first played, and how a long one (the
// theme) is played without ever being held whole.
class AudioStream {
public:
    // Where the file keeps its samples and how, as its header says.
    struct Layout {
        std::string path;
        uint64_t offset = 0;
        int fileChannels = 1;
        int bits = 16;  // integer PCM of 8, 16, 24 or 32 bits, or 32-bit float
        bool floating = false;
        int channels = 1;  // kept: the first one or two of the file's
        uint64_t frames = 0;
    };

    // Null when the file cannot be opened.
    static std::unique_ptr<AudioStream> Open(Layout layout);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    const Layout& layout() const { return _layout; }

    // Up to `count` frames from frame `first` into `out` (count × channels samples); fewer at the clip's
    // end or where the file has lost its bytes. Reads from the file, and allocates only when a range is
    // longer than any before.
    size_t Read(uint64_t first, size_t count, int16_t* out);

private:
    AudioStream(int descriptor, Layout layout) : _descriptor(descriptor), _layout(std::move(layout)) {}

    int _descriptor;
    Layout _layout;
    std::vector<uint8_t> _bytes;
};
