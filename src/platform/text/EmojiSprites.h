#pragma once

#include <filesystem>
#include <string>

class Sprite;

// Colour sprites of single emoji, drawn from the colour emoji font and kept for the process, for images
// that show an emoji (a client's mood, a reward). A sprite's pixels are made when it is first shown, from
// the cache folder's picture or drawn again: most emoji asked for at the start are not on screen yet.
class EmojiSprites {
public:
    // pixelSize is the font size the emoji matches, in pixels. Never null; without the emoji font (or for
    // text it cannot draw) the sprite has no texture, which an Image draws as a plain rect.
    static const Sprite* Get(const std::string& emojiUtf8, int pixelSize);

    // The data directory's cache folder: pictures drawn from then on are kept there for the next run, and
    // read back instead of drawn. Empty (the default, as in headless runs) keeps nothing.
    static void SetCacheDirectory(const std::filesystem::path& dataCache);

    // On by default. A run that shows nothing turns it off before its first emoji: every sprite then has
    // no texture, as without the emoji font, and no emoji is drawn or read.
    static void SetDrawing(bool drawing);
};
