#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Material;
class ParticleSystem;

// Tints the plaque chips that fly from the drill with the crust colour drawn last.
class DecayParticleSystemColorController : public Component {
public:
    void Awake() override;

private:
    void OnPlaqueMaterialSelected(Material* material);

    Ref<ParticleSystem> _particleSystem;
    std::vector<Subscription> _subscriptions;
};
