#pragma once

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ParticleSystem;

// Sparkles over the task row while a decorative task (grills, gems) is in progress. Needs a ParticleSystem
// on its object.
class TaskShineParticles : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<ParticleSystem> _particles;
    Subscription _subscription;
};
