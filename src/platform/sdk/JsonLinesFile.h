#pragma once

#include <filesystem>
#include <string_view>

// An append-only file of one JSON object a line (the statistics and analytics records). A process killed
// in the middle of an append can leave a last line without its end; the next start cuts it off, so that
// the next record does not join it.
class JsonLinesFile {
public:
    // Cuts the file back to the end of its last whole line, with a warning naming the file and what was
    // dropped; nothing when the file is whole or absent. False when a torn line could not be cut off.
    static bool DropTornLine(const std::filesystem::path& file);
    // Appends `line` and its end in one write. False when it could not be written whole.
    static bool Append(const std::filesystem::path& file, std::string_view line);
};
