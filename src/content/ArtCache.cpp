#include "content/ArtCache.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace {

constexpr std::array<char, 8> magic = {'M', 'O', 'L', 'A', 'R', 'A', 'R', 'T'};
constexpr size_t headerBytes = magic.size() + 4 + 4 + 8;

std::filesystem::path& Directory() {
    static auto* directory = new std::filesystem::path();
    return *directory;
}

// Eight bytes a step: a picture is read back at every start, and a byte-wise hash of it would cost more
// than the read.
uint64_t Checksum(const uint8_t* bytes, size_t count) {
    uint64_t hash = 14695981039346656037ull ^ count;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    }
    for (; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

template <typename T>
void Append(std::vector<char>& out, T value) {
    const char* bytes = reinterpret_cast<const char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

template <typename T>
T ReadAt(const std::vector<uint8_t>& data, size_t at) {
    T value;
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

// The pixels kept for the picture, or none when the file is missing or not a good copy of this size.
std::vector<uint8_t> Read(const std::filesystem::path& file, int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    if (static_cast<size_t>(in.tellg()) != headerBytes + bytes) return {};
    std::vector<uint8_t> data(headerBytes + bytes);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!in || std::memcmp(data.data(), magic.data(), magic.size()) != 0) return {};
    if (ReadAt<uint32_t>(data, magic.size()) != static_cast<uint32_t>(width) ||
        ReadAt<uint32_t>(data, magic.size() + 4) != static_cast<uint32_t>(height))
        return {};
    if (ReadAt<uint64_t>(data, magic.size() + 8) != Checksum(data.data() + headerBytes, bytes)) return {};
    data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(headerBytes));
    return data;
}

// Through a temporary file, so a killed run never leaves half a picture under the real name.
void Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& pixels) {
    std::vector<char> out(magic.begin(), magic.end());
    Append(out, static_cast<uint32_t>(width));
    Append(out, static_cast<uint32_t>(height));
    Append(out, Checksum(pixels.data(), pixels.size()));
    out.insert(out.end(), pixels.begin(), pixels.end());
    std::filesystem::path partial = file;
    partial += ".part";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!stream) {
            Log::Warning("ArtCache: cannot write " + partial.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        Log::Warning("ArtCache: cannot keep " + file.string() + " (" + error.message() + ")");
        std::filesystem::remove(partial, error);
    }
}

}  // namespace

void ArtCache::SetDirectory(const std::filesystem::path& dataCache) {
    Directory() = dataCache;
}

std::filesystem::path ArtCache::Folder() {
    if (Directory().empty()) return {};
    return Directory() / ("art-v" + std::to_string(version));
}

std::filesystem::path ArtCache::FileFor(const std::string& name) {
    // Letters, digits and a few marks as they are; anything else as hex, so that no name leaves the folder.
    std::string file;
    for (unsigned char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        file += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02x}", c);
    }
    return Folder() / (file + ".rgba");
}

Texture2D::Painter ArtCache::Kept(std::string name, int width, int height, Texture2D::Painter paint) {
    return [name = std::move(name), width, height, paint = std::move(paint)] {
        const std::filesystem::path folder = Folder();
        if (folder.empty()) return paint();
        const std::filesystem::path file = FileFor(name);
        std::vector<uint8_t> kept = Read(file, width, height);
        if (!kept.empty()) return kept;
        std::vector<uint8_t> pixels = paint();
        if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return pixels;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Warning("ArtCache: no cache at " + folder.string() + " (" + error.message() + ")");
            return pixels;
        }
        Write(file, width, height, pixels);
        return pixels;
    };
}
