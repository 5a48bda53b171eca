/*
 * Stores a picture as one block, a fixed header followed by raw pixels, and checks it in stages
 * when it is read back. ReadHeader does the cheap checks for both readers: the kind, the sides,
 * then the file length. ReadSize stops there, so it can accept a file whose pixels are damaged;
 * Read goes on to load the pixels and compare their checksum. Numbers are copied in the machine's
 * own byte order, so Write and the readers must agree on it.
 */
#include "platform/render/PictureFile.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace {

// 24 bytes: kind at 0, width at 8, height at 12, checksum at 16. ReadHeader's offsets and Write's
// order of appends must change together with this.
constexpr size_t headerBytes = sizeof(PictureFile::Kind) + 4 + 4 + 8;

// Eight bytes a step: pictures are read back at every start, and a byte-wise hash of them would cost
// more than the read.
uint64_t Checksum(const uint8_t* bytes, size_t count) {
    // The length goes into the starting value, so runs of zeros of different lengths start apart.
    uint64_t hash = 14695981039346656037ull ^ count;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        hash = (hash ^ word) * 1099511628211ull;
        // Multiplying carries bits only upwards; the shift brings high bits back down to affect
        // the next step.
        hash ^= hash >> 29;
    }
    // The tail shorter than a word: of 20 bytes, two words cover 16 and this loop takes the last
    // 4.
    for (; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

template <typename T>
T ReadAt(const char* data, size_t at) {
    T value;
    // Copied rather than cast, since the offset may not be aligned for T.
    std::memcpy(&value, data + at, sizeof value);
    return value;
}

template <typename T>
void Append(std::vector<char>& out, T value) {
    const char* bytes = reinterpret_cast<const char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

struct Header {
    PictureFile::Fault fault = PictureFile::Fault::None;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t sum = 0;
};

// Expects a stream opened at its end, because the position there is the file's length. On success
// it leaves the stream at the first pixel, where Read carries on.
Header ReadHeader(std::ifstream& in, const PictureFile::Kind& kind) {
    Header header;
    if (!in) return {PictureFile::Fault::Missing};
    const std::streamoff length = in.tellg();
    char bytes[headerBytes];
    in.seekg(0);
    in.read(bytes, headerBytes);
    if (!in || std::memcmp(bytes, kind.data(), kind.size()) != 0) return {PictureFile::Fault::NotOurs};
    header.width = ReadAt<uint32_t>(bytes, kind.size());
    header.height = ReadAt<uint32_t>(bytes, kind.size() + 4);
    header.sum = ReadAt<uint64_t>(bytes, kind.size() + 8);
    // Limiting the sides first keeps the size sum below small, and keeps Read from allocating a
    // huge buffer for a bad header.
    if (header.width == 0 || header.height == 0 || header.width > PictureFile::largestSide ||
        header.height > PictureFile::largestSide) {
        header.fault = PictureFile::Fault::NoSize;
    } else if (static_cast<size_t>(length) != headerBytes + size_t{header.width} * header.height * 4) {
        header.fault = PictureFile::Fault::WrongLength;
    }
    return header;
}

}  // namespace

std::optional<std::pair<int, int>> PictureFile::ReadSize(const std::filesystem::path& file,
                                                         const Kind& kind) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const Header header = ReadHeader(in, kind);
    if (header.fault != Fault::None) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(header.width), static_cast<int>(header.height));
}

PictureFile::Fault PictureFile::Read(const std::filesystem::path& file, const Kind& kind, Picture& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const Header header = ReadHeader(in, kind);
    if (header.fault != Fault::None) return header.fault;
    std::vector<uint8_t> pixels(size_t{header.width} * header.height * 4);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    if (!in) return Fault::WrongLength;
    if (Checksum(pixels.data(), pixels.size()) != header.sum) return Fault::Damaged;
    // Reached only after every check, so out keeps its old contents on any fault.
    out = {static_cast<int>(header.width), static_cast<int>(header.height), std::move(pixels)};
    return Fault::None;
}

std::string PictureFile::Write(const std::filesystem::path& file, const Kind& kind, int width, int height,
                               const std::vector<uint8_t>& pixels) {
    std::vector<char> out(kind.begin(), kind.end());
    Append(out, static_cast<uint32_t>(width));
    Append(out, static_cast<uint32_t>(height));
    Append(out, Checksum(pixels.data(), pixels.size()));
    out.insert(out.end(), pixels.begin(), pixels.end());
    std::filesystem::path partial = file;
    partial += ".part";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!stream) return "cannot write " + partial.string();
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return "cannot keep " + file.string() + " (" + error.message() + ")";
    }
    return {};
}

const char* PictureFile::Describe(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "good";
        case Fault::Missing:
            return "missing";
        case Fault::NotOurs:
            return "not a picture of ours";
        case Fault::NoSize:
            return "of no size";
        case Fault::WrongLength:
            return "cut short or too long";
        case Fault::Damaged:
            return "damaged";
    }
    return "unreadable";
}
