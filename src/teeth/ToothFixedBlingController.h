#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Material;
class Renderer;
class Tooth;

// Flashes a tooth mesh white when its tooth is fixed, fading back to no glow.
class ToothFixedBlingController : public Component {
public:
    static constexpr float _colorLerpSpeed = 6;

    void Awake() override;
    void Update() override;

    Color currentColor() const { return _currentColor; }

private:
    void OnToothFixed(Tooth* tooth);
    void ApplyColor();

    Ref<Renderer> _mesh;
    Ref<Tooth> _parentTooth;
    Color _currentColor = Color::black;
    // The renderer's own material last given the colour, and that colour.
    Material* _appliedTo = nullptr;
    Color _appliedColor = Color::black;
    std::vector<Subscription> _subscriptions;
};
