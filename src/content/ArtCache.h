#pragma once

#include <filesystem>
#include <string>

#include "platform/render/Texture2D.h"

// The game's painted pictures (icons, cards, skins, the studio's rays) kept on disk between runs, one file
// each in "art-v<version>" under the data directory's cache: a later start reads a picture back instead of
// painting it again. A file is trusted only when its header, size and checksum agree; anything else is
// painted afresh and written again, without a word to the player.
class ArtCache {
public:
    // Bumped whenever a picture's recipe changes, so that stale files are not shown.
    static constexpr int version = 1;

    // The data directory's cache folder; empty (the default, as in headless runs) keeps nothing.
    static void SetDirectory(const std::filesystem::path& dataCache);
    // The folder pictures go to; empty when nothing is kept.
    static std::filesystem::path Folder();
    static std::filesystem::path FileFor(const std::string& name);

    // A painter for Texture2D::SetPainter: the picture kept under this name when there is a good one,
    // otherwise what paint gives, kept for the next run. The folder is looked up when it paints.
    static Texture2D::Painter Kept(std::string name, int width, int height, Texture2D::Painter paint);
};
