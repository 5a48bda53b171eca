#pragma once

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

// One font file open in FreeType, read through a descriptor as FreeType asks for bytes rather than mapped
// whole. A mapped font stays resident page by page, and each glyph read pulls in its neighbours with it:
// a few labels of a large CJK or colour emoji font kept megabytes of it in the window. Read this way,
// only the tables FreeType keeps (character map, metrics, glyph offsets) stay, on its heap.
class FontFile {
public:
    // Null, with the reason in `error`, when the file cannot be read or is not a font FreeType knows.
    static std::unique_ptr<FontFile> Open(FT_Library library, const std::string& path, std::string& error);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    FT_Face face() const { return _face; }

private:
    FontFile() = default;
    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                              unsigned long count);
    static void Close(FT_Stream stream);

    // FreeType holds a pointer to it until the face is done.
    FT_StreamRec _stream{};
    FT_Face _face = nullptr;
};
