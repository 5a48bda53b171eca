#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/render/Texture2D.h"

// Emoji pictures kept on disk between runs, one file each: drawing a colour emoji costs more than the
// rest of the start together. A file is trusted only when its header, length and checksum agree; anything
// else reads as absent, so the emoji is drawn again and the file rewritten.
class EmojiCache {
public:
    static constexpr int version = 1;

    // The cache folder "emoji-v<version>" inside dataCache; empty clears it (nothing is kept).
    explicit EmojiCache(const std::filesystem::path& dataCache);

    bool enabled() const { return !_folder.empty(); }
    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path FileFor(const std::string& emojiUtf8, int pixelSize) const;

    // The width and height of the picture kept for this emoji, from its header alone; absent when there is
    // none or its header and length disagree. Read tells whether the pixels are good.
    std::optional<std::pair<int, int>> Size(const std::string& emojiUtf8, int pixelSize) const;
    // The picture kept for this emoji; absent when there is none or the file is bad (logged).
    std::optional<Texture2D> Read(const std::string& emojiUtf8, int pixelSize) const;
    // Written through a temporary file, so a killed run never leaves half a picture under the real name.
    bool Write(const std::string& emojiUtf8, int pixelSize, const Texture2D& texture) const;

private:
    std::filesystem::path _folder;
};
