#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ParticleSystem;
enum class SkinType;
struct SkinsConfig;

// The goldener's spray: it flows while the tool works, in the colours of the selected tooth skin.
class GoldenerToolWorkingParticleSystemController : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;

private:
    void OnToolWorking(bool working);
    void OnSkinSelected(SkinType type, int id);

    SkinsConfig* _config = nullptr;
    Ref<ParticleSystem> _particleSystem;
    std::vector<Subscription> _subscriptions;
};
