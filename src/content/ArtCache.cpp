/*
 * Wraps a painter so that its pixels come from disk when a matching copy exists and are painted
 * and stored when not. SetDirectory has to run before the first painting that should be kept,
 * because Folder, FileFor and the wrapped painter all work from that one shared path. Failures on
 * the way to disk cost a repaint on a later run, never the picture itself.
 */
#include "content/ArtCache.h"

#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/PictureFile.h"

namespace {

constexpr PictureFile::Kind kind = {'M', 'O', 'L', 'A', 'R', 'A', 'R', 'T'};

// Allocated once and never destroyed, so a painter running late in the process still finds it.
std::filesystem::path& Directory() {
    static auto* directory = new std::filesystem::path();
    return *directory;
}

// The pixels kept for the picture, or none when the file is missing or not a good copy of this size.
std::vector<uint8_t> Read(const std::filesystem::path& file, int width, int height) {
    PictureFile::Picture picture;
    if (PictureFile::Read(file, kind, picture) != PictureFile::Fault::None) return {};
    if (picture.width != width || picture.height != height) return {};
    return std::move(picture.pixels);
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
        // "a/b" becomes "a%2fb"; "%" is escaped too, so two names never encode alike.
        file += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02x}", c);
    }
    return Folder() / (file + ".rgba");
}

Texture2D::Painter ArtCache::Kept(std::string name, int width, int height, Texture2D::Painter paint) {
    // The closure owns the name and painter, so it may outlive the call to Kept.
    return [name = std::move(name), width, height, paint = std::move(paint)] {
        const std::filesystem::path folder = Folder();
        if (folder.empty()) return paint();
        const std::filesystem::path file = FileFor(name);
        std::vector<uint8_t> kept = Read(file, width, height);
        if (!kept.empty()) return kept;
        std::vector<uint8_t> pixels = paint();
        // Only a full RGBA buffer is stored, 16384 bytes for 64 by 64; any other result goes back
        // unkept.
        if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return pixels;
        std::error_code error;
        // A folder that already exists is no error here.
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Warning("ArtCache: no cache at " + folder.string() + " (" + error.message() + ")");
            return pixels;
        }
        if (const std::string problem = PictureFile::Write(file, kind, width, height, pixels);
            !problem.empty())
            Log::Warning("ArtCache: " + problem);
        return pixels;
    };
}
