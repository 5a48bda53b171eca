#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

class Material;
class ParticleSystem;

// Tints the plaque particles with the crust colour drawn last.
class DecayParticleSystemColorController : public Component {
public:
    void Awake() override;

private:
    void OnPlaqueMaterialSelected(Material* material);

    ParticleSystem* _particleSystem = nullptr;
    std::vector<Subscription> _subscriptions;
};
