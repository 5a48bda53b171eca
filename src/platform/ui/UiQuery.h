#pragma once

#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

class Component;
class RectTransform;

// Finds interface objects the way a player would point at them: for tests, the scenario runner and the bot.
class UiQuery {
public:
    // The first active object with a RectTransform, in the active scene's hierarchy order (depth-first,
    // children in order), whose name is the text or that has a component whose class is named so
    // (without namespaces, e.g. "StartGameButton"); nullptr when there is none.
    static RectTransform* FindActiveByName(std::string_view name);
    // The screen point at the centre of the rect as drawn.
    static Vector2 ScreenCenter(const RectTransform& rect);
    // The component's class name, demangled, without namespaces.
    static const std::string& ClassName(const Component& component);
};
