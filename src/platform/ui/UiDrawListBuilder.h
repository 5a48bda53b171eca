#pragma once

#include "platform/math/Color.h"
#include "platform/text/TextRasterizer.h"

class FontLibrary;
class Image;
class Text;
class UiDrawList;

// Turns the root canvases' graphics into the frame's UiDrawList: images as textured quads (cut by their
// fill), labels as quads of rendered text, tinted by canvas groups and by a Selectable on the same object.
// It owns the text textures the list points at, so it must outlive the list's drawing.
class UiDrawListBuilder {
public:
    // Labels use FontLibrary::Shared().
    UiDrawListBuilder();
    explicit UiDrawListBuilder(FontLibrary& fonts);

    // Replaces the list's contents with this frame's interface, first drawn first.
    void Build(UiDrawList& list);

    TextRasterizer& textRasterizer() { return _text; }

private:
    void AddImage(UiDrawList& list, const Image& image, const Color& color);
    void AddText(UiDrawList& list, const Text& text, const Color& color);

    TextRasterizer _text;
};
