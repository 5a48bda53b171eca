#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A picture kept on disk between runs: eight bytes naming what kind of picture it is, its width and
// height, a checksum of its pixels, then the pixels as RGBA. A file is trusted only when all of them
// agree, so a cache built on it reads a damaged or foreign file as absent and makes the picture again.
class PictureFile {
public:
    using Kind = std::array<char, 8>;
    // Far above any picture the game paints; a larger header is a damaged file, not a picture.
    static constexpr uint32_t largestSide = 4096;

    enum class Fault { None, Missing, NotOurs, NoSize, WrongLength, Damaged };
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    };

    // Width and height from the header, when the file's length agrees with them.
    static std::optional<std::pair<int, int>> ReadSize(const std::filesystem::path& file, const Kind& kind);
    // The whole picture into out, or what is wrong with the file.
    static Fault Read(const std::filesystem::path& file, const Kind& kind, Picture& out);
    // Through a temporary file, so a killed run never leaves half a picture under the real name. Empty
    // when kept, else what went wrong, for the caller's log.
    static std::string Write(const std::filesystem::path& file, const Kind& kind, int width, int height,
                             const std::vector<uint8_t>& pixels);

    // How a fault reads in a log line: "the cached picture <file> is <this>".
    static const char* Describe(Fault fault);
};
