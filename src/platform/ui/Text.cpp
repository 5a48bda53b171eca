/*
 * Stores the label's properties and calls SetDirty when a value really changes, so setting the
 * same text again costs one comparison. Sizes and alignments out of range are logged and the old
 * value stays.
 */
#include "platform/ui/Text.h"

#include "platform/log/Log.h"

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetDirty();
}

void Text::SetFont(std::string font) {
    if (font == _font) return;
    _font = std::move(font);
    SetDirty();
}

void Text::SetFontSize(int size) {
    if (size <= 0) {
        Log::Error("Text: font size must be positive, got " + std::to_string(size));
        return;
    }
    if (size == _fontSize) return;
    _fontSize = size;
    SetDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    // Relies on the enumerators running without gaps from UpperLeft (0) to LowerRight (8); a cast
    // integer such as 9 is refused.
    if (alignment < TextAnchor::UpperLeft || alignment > TextAnchor::LowerRight) {
        Log::Error("Text: unknown alignment " + std::to_string(static_cast<int>(alignment)));
        return;
    }
    if (alignment == _alignment) return;
    _alignment = alignment;
    SetDirty();
}

void Text::SetBestFit(bool bestFit) {
    if (bestFit == _bestFit) return;
    _bestFit = bestFit;
    SetDirty();
}

void Text::SetResizeTextSizes(int minSize, int maxSize) {
    // Both bounds are checked and stored together, so moving from 10..40 to 50..60 never passes
    // through a min above the max.
    if (minSize <= 0 || maxSize < minSize) {
        Log::Error("Text: best-fit sizes must satisfy 0 < min <= max, got " + std::to_string(minSize) +
                   " and " + std::to_string(maxSize));
        return;
    }
    if (minSize == _resizeTextMinSize && maxSize == _resizeTextMaxSize) return;
    _resizeTextMinSize = minSize;
    _resizeTextMaxSize = maxSize;
    SetDirty();
}
