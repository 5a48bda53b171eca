#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Tooth;
class WaterFragment;
struct WaterConfig;

// The water left in the mouth by a tooth, in blobs that the suction tool sucks away one touch each; the
// issue is fixed by the last of them.
class Water : public Component {
public:
    static inline Event<> Removed{"Water.Removed"};

    void Inject(Container& container) override;
    void Awake() override;

    const std::vector<Ref<WaterFragment>>& waterFragments() const { return _waterFragments; }
    int waterSucked() const { return _waterSucked; }
    bool removed() const { return _removed; }

private:
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnWaterSucked();
    void Finish();

    WaterConfig* _config = nullptr;
    Ref<Tooth> _parentTooth;
    std::vector<Ref<WaterFragment>> _waterFragments;
    int _waterSucked = 0;
    bool _removed = false;
    std::vector<Subscription> _subscriptions;
};
