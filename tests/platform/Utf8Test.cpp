/*
 * Checks that walking a UTF-8 string yields each character with its byte range, and that malformed
 * bytes each yield U+FFFD without swallowing what follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Utf8.h"

namespace {

// One reported character; begin and end are byte offsets, with end one past the last byte.
struct Piece {
    char32_t value;
    size_t begin;
    size_t end;
    bool operator==(const Piece&) const = default;
};

std::vector<Piece> Pieces(std::string_view text) {
    std::vector<Piece> out;
    Utf8::ForEach(text, [&](char32_t value, size_t begin, size_t end) {
        out.push_back({value, begin, end});
    });
    return out;
}

struct Case {
    const char* what;
    std::string text;
    std::vector<Piece> expected;
};

}  // namespace

// In "a\xE5\x85" the lead byte needs two more bytes but gets one, so both bytes are reported
// separately, at 1 to 2 and 2 to 3.
TEST(Utf8, EachCharacterComesWithItsBytesAndABrokenByteStandsForItself) {
    const std::vector<Case> cases = {
        {"ascii", "ab", {{'a', 0, 1}, {'b', 1, 2}}},
        {"two, three and four bytes",
         "\xC3\xA9\xE5\x85\xB3\xF0\x9F\x98\x80",
         {{0xE9, 0, 2}, {0x5173, 2, 5}, {0x1F600, 5, 9}}},
        {"a sequence cut short by the end", "a\xE5\x85", {{'a', 0, 1}, {0xFFFD, 1, 2}, {0xFFFD, 2, 3}}},
        {"a lead byte followed by plain text", "\xE5z", {{0xFFFD, 0, 1}, {'z', 1, 2}}},
        {"a stray continuation byte", "\x80x", {{0xFFFD, 0, 1}, {'x', 1, 2}}},
        {"a byte no sequence starts with", "\xFF", {{0xFFFD, 0, 1}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Pieces(c.text), c.expected);
    }
}
