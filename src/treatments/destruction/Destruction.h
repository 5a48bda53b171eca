#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DestructionFragment;
class Material;
class MeshRenderer;
class Tooth;
struct DestructionConfig;

// A broken part of a tooth, shown whole by its root mesh over the fragments the destroyer knocks off;
// once few enough are left the part is gone.
class Destruction : public Component {
public:
    static inline Event<> Removed{"Destruction.Removed"};

    std::vector<Ref<DestructionFragment>> toBePeeledFragments;
    // The whole broken part, drawn over its fragments.
    Ref<MeshRenderer> rootFragment;

    void Inject(Container& container) override;
    void Awake() override;
    // Parks the fragments that broke off once they have fallen out of the world.
    void Update() override;

    bool destroyed() const { return _destroyed; }
    bool canBeDestroyed() const { return _canBeDestroyed; }
    int fragmentsLeft() const;

private:
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnBlinkingStarted(Material* material);
    void OnDecayPeeled(DestructionFragment* peeled);
    void FinishIfDestroyed();

    DestructionConfig* _config = nullptr;
    Ref<Tooth> _parentTooth;
    bool _destroyed = false;
    bool _canBeDestroyed = false;
    // Broken off and not yet parked: looked at every frame by the part, not each by itself, so that the
    // many still on cost nothing.
    std::vector<Ref<DestructionFragment>> _falling;
    std::vector<Subscription> _subscriptions;
};
