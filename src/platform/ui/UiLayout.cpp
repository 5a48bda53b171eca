/*
 * Builds a child object with a RectTransform in one of two shapes: a box of fixed size hung on one
 * anchor point, or one that takes its size from the parent.
 */
#include "platform/ui/UiLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

RectTransform& UiLayout::Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 position,
                                 Vector2 size) {
    GameObject& object = GameObject::Create(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors equal the parent's size cancels out, so sizeDelta is the rect's whole
    // size.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform& UiLayout::Stretch(GameObject& parent, std::string name) {
    GameObject& object = GameObject::Create(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return rect;
}
