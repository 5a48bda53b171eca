/*
 * Makes interface elements out of platform components. UiLayout does the placing; the helpers here
 * add what turns a rect into a picture, a label, a window or a button. They hand back references,
 * so calls nest: the rect from Element or Stretch goes straight into AddImage or AddText, as
 * LabelledButton does.
 */
#include "content/UiBuilder.h"

#include "flow/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

RectTransform& UiBuilder::Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 position,
                                  Vector2 size) {
    return UiLayout::Element(parent, std::move(name), anchor, position, size);
}

RectTransform& UiBuilder::Stretch(GameObject& parent, std::string name) {
    return UiLayout::Stretch(parent, std::move(name));
}

Image& UiBuilder::AddImage(RectTransform& rect, const Color& color, bool raycastTarget) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(color);
    image.raycastTarget = raycastTarget;
    return image;
}

Text& UiBuilder::AddText(RectTransform& rect, std::string text, int fontSize, const Color& color,
                         TextAnchor alignment) {
    auto& label = rect.gameObject().AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // Labels take no touches, so a press on a button's text goes to the image behind it.
    label.raycastTarget = false;
    return label;
}

GameObject& UiBuilder::WindowObject(GameObject& canvas, std::string name) {
    RectTransform& rect = Stretch(canvas, std::move(name));
    auto& group = rect.gameObject().AddComponent<CanvasGroup>();
    // All three are set together: alpha alone would leave an unseen window that still catches the
    // touches meant for the screen beneath.
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    rect.gameObject().AddComponent<Window>();
    return rect.gameObject();
}

RectTransform& UiBuilder::LabelledButton(GameObject& parent, std::string name, Vector2 anchor,
                                         Vector2 position, Vector2 size, const Color& color,
                                         std::string label, int fontSize) {
    RectTransform& rect = Element(parent, std::move(name), anchor, position, size);
    // The image keeps the default raycastTarget of true and so gives the button its touch area.
    AddImage(rect, color);
    rect.gameObject().AddComponent<Button>();
    // The label's rect covers the whole button, so the centred text stays in the middle at any
    // size.
    AddText(Stretch(rect.gameObject(), "Label"), std::move(label), fontSize, Color::white);
    return rect;
}
