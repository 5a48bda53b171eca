/*
 * Turns HTML hex text into float channels and back. Parsing checks the prefix and length, decodes
 * digits into a local array, and writes the caller's colour only once all of them have proved
 * valid; formatting reduces each channel to a byte first.
 */
#include "platform/math/ColorUtility.h"

#include <fmt/format.h>

namespace {

// Gives -1 for a character that is not a hex digit, which the parser takes as failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the byte within two hex digits. A channel of 0.5 gives 127.5, which rounds
// to the even 128, or "80".
int ToByte(float channel) {
    return Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f);
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view html, Color& color) {
    if (html.empty() || html[0] != '#') return false;
    std::string_view digits = html.substr(1);
    size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return false;
    bool shortForm = count <= 4;
    size_t channels = shortForm ? count : count / 2;
    // Three-channel input never writes the last slot, so alpha stays 1.
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < channels; ++i) {
        int value;
        if (shortForm) {
            int digit = HexDigit(digits[i]);
            if (digit < 0) return false;
            // Multiplying by 17 doubles the digit, as the short form means: 8 becomes 136, the
            // same as "88".
            value = digit * 17;
        } else {
            int high = HexDigit(digits[i * 2]);
            int low = HexDigit(digits[i * 2 + 1]);
            if (high < 0 || low < 0) return false;
            value = high * 16 + low;
        }
        values[i] = static_cast<float>(value) / 255.0f;
    }
    color = {values[0], values[1], values[2], values[3]};
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                       ToByte(color.a));
}
