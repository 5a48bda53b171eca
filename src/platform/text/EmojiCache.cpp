/*
 * Maps an emoji and a pixel size to one file path and reads or writes the picture there through
 * PictureFile. The constructor settles whether there is a folder at all; Size, Read and Write test
 * enabled() first and report absent or false without one. Size needs only the header, so a caller
 * can learn the dimensions first and load the pixels with Read later.
 */
#include "platform/text/EmojiCache.h"

#include <system_error>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/PictureFile.h"

namespace {

constexpr PictureFile::Kind kind = {'M', 'O', 'L', 'E', 'M', 'O', 'J', 'I'};

}  // namespace

EmojiCache::EmojiCache(const std::filesystem::path& dataCache) {
    if (dataCache.empty()) return;
    _folder = dataCache / ("emoji-v" + std::to_string(version));
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        Log::Warning("EmojiSprites: no cache at " + _folder.string() + " (" + error.message() + ")");
        // An empty folder is what enabled() tests, so a failed create turns the whole cache off
        // with this one warning.
        _folder.clear();
    }
}

std::filesystem::path EmojiCache::FileFor(const std::string& emojiUtf8, int pixelSize) const {
    std::string name;
    // Two hex digits per byte keep the name plain ASCII and distinct for distinct texts: U+1F600
    // at 64 px gives "f09f9880-64.rgba".
    for (unsigned char c : emojiUtf8) name += fmt::format("{:02x}", c);
    return _folder / fmt::format("{}-{}.rgba", name, pixelSize);
}

std::optional<std::pair<int, int>> EmojiCache::Size(const std::string& emojiUtf8, int pixelSize) const {
    if (!enabled()) return std::nullopt;
    return PictureFile::ReadSize(FileFor(emojiUtf8, pixelSize), kind);
}

std::optional<Texture2D> EmojiCache::Read(const std::string& emojiUtf8, int pixelSize) const {
    if (!enabled()) return std::nullopt;
    const std::filesystem::path file = FileFor(emojiUtf8, pixelSize);
    PictureFile::Picture picture;
    const PictureFile::Fault fault = PictureFile::Read(file, kind, picture);
    // A picture not yet kept is the ordinary case, so it is not logged.
    if (fault == PictureFile::Fault::Missing) return std::nullopt;
    if (fault != PictureFile::Fault::None) {
        Log::Warning(fmt::format("EmojiSprites: the cached picture {} is {}; it is drawn again",
                                 file.string(), PictureFile::Describe(fault)));
        return std::nullopt;
    }
    Texture2D texture(picture.width, picture.height);
    texture.SetPixels(std::move(picture.pixels));
    return texture;
}

bool EmojiCache::Write(const std::string& emojiUtf8, int pixelSize, const Texture2D& texture) const {
    if (!enabled() || texture.width() <= 0 || texture.height() <= 0) return false;
    const std::string problem = PictureFile::Write(FileFor(emojiUtf8, pixelSize), kind, texture.width(),
                                                   texture.height(), texture.pixels());
    if (!problem.empty()) Log::Warning("EmojiSprites: " + problem);
    return problem.empty();
}
