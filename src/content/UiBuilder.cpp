#include "content/UiBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

RectTransform& UiBuilder::Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 position,
                                  Vector2 size) {
    GameObject& object = GameObject::Create(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform& UiBuilder::Stretch(GameObject& parent, std::string name) {
    GameObject& object = GameObject::Create(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return rect;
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
    label.raycastTarget = false;
    return label;
}
