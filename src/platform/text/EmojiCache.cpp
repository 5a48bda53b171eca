#include "platform/text/EmojiCache.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace {

constexpr std::array<char, 8> magic = {'M', 'O', 'L', 'E', 'M', 'O', 'J', 'I'};
constexpr size_t headerBytes = magic.size() + 4 + 4 + 8;
// Far above any emoji drawn at a text size; a larger header is a damaged file, not a picture.
constexpr uint32_t largestSide = 2048;

uint64_t Checksum(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

template <typename T>
T ReadAt(const std::vector<char>& data, size_t at) {
    T value;
    std::memcpy(&value, data.data() + at, sizeof value);
    return value;
}

template <typename T>
void Append(std::vector<char>& out, T value) {
    const char* bytes = reinterpret_cast<const char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

}  // namespace

EmojiCache::EmojiCache(const std::filesystem::path& dataCache) {
    if (dataCache.empty()) return;
    _folder = dataCache / ("emoji-v" + std::to_string(version));
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        Log::Warning("EmojiSprites: no cache at " + _folder.string() + " (" + error.message() + ")");
        _folder.clear();
    }
}

std::filesystem::path EmojiCache::FileFor(const std::string& emojiUtf8, int pixelSize) const {
    std::string name;
    for (unsigned char c : emojiUtf8) name += fmt::format("{:02x}", c);
    return _folder / fmt::format("{}-{}.rgba", name, pixelSize);
}

std::optional<std::pair<int, int>> EmojiCache::Size(const std::string& emojiUtf8, int pixelSize) const {
    if (!enabled()) return std::nullopt;
    std::ifstream in(FileFor(emojiUtf8, pixelSize), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff length = in.tellg();
    std::vector<char> header(headerBytes);
    in.seekg(0);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (!in || std::memcmp(header.data(), magic.data(), magic.size()) != 0) return std::nullopt;
    const auto width = ReadAt<uint32_t>(header, magic.size());
    const auto height = ReadAt<uint32_t>(header, magic.size() + 4);
    if (width == 0 || height == 0 || width > largestSide || height > largestSide) return std::nullopt;
    if (static_cast<size_t>(length) != headerBytes + static_cast<size_t>(width) * height * 4)
        return std::nullopt;
    return std::pair<int, int>(static_cast<int>(width), static_cast<int>(height));
}

std::optional<Texture2D> EmojiCache::Read(const std::string& emojiUtf8, int pixelSize) const {
    if (!enabled()) return std::nullopt;
    const std::filesystem::path file = FileFor(emojiUtf8, pixelSize);
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff length = in.tellg();
    std::vector<char> data(length > 0 ? static_cast<size_t>(length) : 0);
    in.seekg(0);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    if (!in) data.clear();
    auto bad = [&](const char* why) {
        Log::Warning(
            fmt::format("EmojiSprites: the cached picture {} is {}; it is drawn again", file.string(), why));
        return std::nullopt;
    };
    if (data.size() < headerBytes || std::memcmp(data.data(), magic.data(), magic.size()) != 0)
        return bad("not a picture of ours");
    const auto width = ReadAt<uint32_t>(data, magic.size());
    const auto height = ReadAt<uint32_t>(data, magic.size() + 4);
    const auto sum = ReadAt<uint64_t>(data, magic.size() + 8);
    if (width == 0 || height == 0 || width > largestSide || height > largestSide) return bad("of no size");
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (data.size() != headerBytes + bytes) return bad("cut short or too long");
    std::vector<uint8_t> pixels(data.begin() + static_cast<std::ptrdiff_t>(headerBytes), data.end());
    if (Checksum(pixels) != sum) return bad("damaged");
    Texture2D texture(static_cast<int>(width), static_cast<int>(height));
    texture.SetPixels(std::move(pixels));
    return texture;
}

bool EmojiCache::Write(const std::string& emojiUtf8, int pixelSize, const Texture2D& texture) const {
    if (!enabled() || texture.width() <= 0 || texture.height() <= 0) return false;
    std::vector<char> out(magic.begin(), magic.end());
    Append(out, static_cast<uint32_t>(texture.width()));
    Append(out, static_cast<uint32_t>(texture.height()));
    Append(out, Checksum(texture.pixels()));
    out.insert(out.end(), texture.pixels().begin(), texture.pixels().end());
    const std::filesystem::path file = FileFor(emojiUtf8, pixelSize);
    std::filesystem::path partial = file;
    partial += ".part";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!stream) {
            Log::Warning("EmojiSprites: cannot write " + partial.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        Log::Warning("EmojiSprites: cannot keep " + file.string() + " (" + error.message() + ")");
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}
