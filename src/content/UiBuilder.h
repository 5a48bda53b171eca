#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextAnchor.h"

class GameObject;
class Image;
class RectTransform;
class Text;

// Small helpers for laying out the game's screens in code, in units of the 1080 × 1920 reference canvas.
class UiBuilder {
public:
    // A child rect anchored at one point of its parent (anchor 0..1 on both axes), offset from it.
    static RectTransform& Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size);
    // A child rect stretched over its whole parent.
    static RectTransform& Stretch(GameObject& parent, std::string name);
    static Image& AddImage(RectTransform& rect, const Color& color, bool raycastTarget = true);
    static Text& AddText(RectTransform& rect, std::string text, int fontSize, const Color& color,
                         TextAnchor alignment = TextAnchor::MiddleCenter);
    // A window over the whole canvas. It starts closed: invisible and letting touches through until it opens.
    static GameObject& WindowObject(GameObject& canvas, std::string name);
    // A coloured button with a centred white label.
    static RectTransform& LabelledButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 position,
                                         Vector2 size, const Color& color, std::string label, int fontSize);
};
