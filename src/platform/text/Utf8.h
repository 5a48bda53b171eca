#pragma once

#include <cstddef>
#include <string_view>

// Text arrives as UTF-8 from content files and the store: each character is handed on with the bytes it
// took, and a byte that starts no valid sequence stands for itself as U+FFFD, so a damaged string still
// lays out, one box per broken byte.
class Utf8 {
public:
    // Calls visit(codepoint, begin, end) for each character, begin and end being its byte offsets.
    template <typename Visit>
    static void ForEach(std::string_view text, Visit visit) {
        size_t i = 0;
        while (i < text.size()) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const int length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
            char32_t value = length == 1   ? lead
                             : length == 2 ? lead & 0x1F
                             : length == 3 ? lead & 0x0F
                                           : lead & 0x07;
            bool valid = length > 0 && i + length <= text.size();
            for (int k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            const size_t end = valid ? i + length : i + 1;
            visit(valid ? value : char32_t{0xFFFD}, i, end);
            i = end;
        }
    }
};
