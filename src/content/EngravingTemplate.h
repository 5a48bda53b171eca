#pragma once

#include <memory>

#include "platform/math/Vector3.h"

class GameObject;
class Mesh;

// The engraving's pieces built by code: the gem patterns (templates registered under their ids) with their
// spot markers, the engraving view of a tooth, the gems' parts on the gem skin templates, the engraver's
// aiming ray and the accept and reset buttons of the heads-up display.
class EngravingTemplate {
public:
    // The marker a spot shows until a gem sits on it.
    static constexpr const char* spotSprite = "Engraving_Spot";
    // The gem's collider before the record's gem scale: a little over half the gem's width, so that a gem
    // keeps the next one from covering it.
    static constexpr float gemColliderRadius = 0.006f;

    // The spot sprite and the pattern templates.
    static void Register();
    // Fills an engraving view of a tooth of this size; gumSide is +1 on the top jaw, -1 on the bottom.
    static void BuildToothView(GameObject& view, const Vector3& size, float gumSide);
    // Makes a gem skin's template a gem that can be set in a tooth: `stone` is its model, a child of the
    // root at its origin and unscaled.
    static void DressGem(GameObject& root, GameObject& stone, int skinId);
    // The engraver's aiming ray, held out in front of its aiming pivot and pointing along it into the tooth.
    static void AddRaycaster(GameObject& aimingPivot);
    // The accept and reset buttons in their panel, in the lower corners of the heads-up display.
    static void BuildButtons(GameObject& hud);
};
