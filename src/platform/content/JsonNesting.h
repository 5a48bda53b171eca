#pragma once

#include <cstddef>
#include <string_view>

// How deeply a JSON text nests its arrays and objects, found by a scan of the text alone: the parser, and
// anything that walks the parsed value, recurse once per level, and a file of a few hundred kilobytes of
// brackets would run them out of stack.
class JsonNesting {
public:
    // Deeper than any record the game reads, far below what the stack holds.
    static constexpr std::size_t maxDepth = 64;

    // The deepest level of the text; the scan stops once it passes `limit` (and answers limit + 1).
    static std::size_t Depth(std::string_view text, std::size_t limit = maxDepth);
    static bool TooDeep(std::string_view text) { return Depth(text) > maxDepth; }
};
