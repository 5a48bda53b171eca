#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SpriteRenderer;
class Transform;
struct EngravingConfig;

// One place of a pattern where a gem should go. It scores how close the nearest gem came, from 0 (none
// within the maximum distance) to 1 (within the perfect distance), and hides its marker once it is perfect.
class GemSpot : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    void OnGemPlaced(Transform* gem);
    void ResetSpot();
    void ShowPlaceholder(bool shown);

    float currentAccuracy() const { return _currentAccuracy; }
    bool perfectlyPlaced() const { return _perfectlyPlaced; }
    SpriteRenderer* placeholder() const { return _placeholderSprite; }

private:
    void Recolour();

    EngravingConfig* _config = nullptr;
    Ref<SpriteRenderer> _placeholderSprite;
    Ref<Transform> _transformCached;
    float _currentAccuracy = 0;
    bool _perfectlyPlaced = false;
    std::vector<Subscription> _subscriptions;
};
