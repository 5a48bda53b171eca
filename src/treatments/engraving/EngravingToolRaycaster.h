#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

struct EngravingConfig;
struct Template;

// Finds where the engraving tool points on the tooth and sets gems there: along its forward axis, while the
// tool is on, one gem at most every gemPlaceDelayTimer seconds, and never where a gem already is.
class EngravingToolRaycaster : public Component {
public:
    static inline Event<Transform*> GemPlaced{"EngravingToolRaycaster.GemPlaced"};

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    void OnToolActivated(bool value);
    bool canEngrave() const { return _canEngrave; }

private:
    EngravingConfig* _config = nullptr;
    Ref<Transform> _transformCached;
    int _layerMaskCanvas = 0;
    int _layerMaskGems = 0;
    bool _canEngrave = false;
    RaycastHit _hitInfo;
    float _placeGemDelayTimer = 0;
    const Template* _gemSkinTemplate = nullptr;
    std::vector<Subscription> _subscriptions;
};
