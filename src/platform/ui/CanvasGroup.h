#pragma once

#include "platform/scene/Component.h"

class GameObject;

// Fades and disables a whole subtree of the interface at once. Groups on an object and its ancestors
// combine: alphas multiply, interactable and blocksRaycasts must all be true, and a group that ignores
// its parent groups stops the walk up. Disabled groups and groups on inactive objects count for nothing.
class CanvasGroup : public Component {
public:
    ~CanvasGroup() override;

    float alpha = 1.0f;  // read clamped to 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
    // Some group that counts ignores its parent groups. Until one does, a group that blocks no raycasts
    // keeps them off its whole subtree, and a raycast need not look inside it.
    static bool AnyIgnoresParentGroups();

    void OnEnable() override;
    void OnDisable() override;
};
