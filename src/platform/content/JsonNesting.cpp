/*
 * Measures JSON nesting in one pass without recursion, skipping strings so that brackets inside
 * them do not count.
 */
#include "platform/content/JsonNesting.h"

std::size_t JsonNesting::Depth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // With limit 2, "[[[" stops at the third bracket and answers 3.
            if (deepest > limit) return limit + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored, or the unsigned count would wrap.
            --depth;
        }
    }
    return deepest;
}
