#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

// A label: UTF-8 text in a named font, placed in its rect by the alignment; with bestFit the renderer
// shrinks or grows the size between the min and max sizes so the text fits.
class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text);
    const std::string& font() const { return _font; }
    void SetFont(std::string font);
    int fontSize() const { return _fontSize; }
    // Must be positive.
    void SetFontSize(int size);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    bool bestFit() const { return _bestFit; }
    void SetBestFit(bool bestFit);
    int resizeTextMinSize() const { return _resizeTextMinSize; }
    int resizeTextMaxSize() const { return _resizeTextMaxSize; }
    // 0 < min <= max.
    void SetResizeTextSizes(int minSize, int maxSize);

private:
    std::string _text;
    std::string _font;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _bestFit = false;
    int _resizeTextMinSize = 10;
    int _resizeTextMaxSize = 40;
};
