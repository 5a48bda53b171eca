#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Material;
class Renderer;

// Dresses a tooth's healthy mesh in the selected tooth skin: from its first frame, and again whenever the
// skin changes, so that the teeth of every new stage and every tooth once fixed wear it.
class ToothSkinMaterialController : public Component {
public:
    void Awake() override;
    void Start() override;

private:
    void Apply(Material* material);

    Ref<Renderer> _renderer;
    std::vector<Subscription> _subscriptions;
};
