#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CanvasGroup;
class RectTransform;
class Text;
struct GoldConfig;

// One amount of gold flying out of the tool: it pops out to a random point near its start, stays a
// moment, then shrinks and fades away up towards the balance. It goes when the next stage is requested.
class GoldFloatingLabel : public Component {
public:
    // In the spawner's frame, counted from its bottom right corner.
    static constexpr Vector2 finalPosition{-500, 1600};

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    void Setup(Vector2 start, int amount);

    float timer() const { return _timer; }
    Vector2 floatPosition() const { return _floatPosition; }

private:
    const GoldConfig& Config() const;
    void CacheParts();

    GoldConfig* _config = nullptr;
    Ref<RectTransform> _rect;
    Ref<CanvasGroup> _canvasGroup;
    // The number and any shadow copies of it.
    std::vector<Ref<Text>> _labels;
    bool _partsCached = false;
    float _timer = 0;
    Vector2 _floatPosition;
    Vector2 _finalPosition = finalPosition;
    std::vector<Subscription> _subscriptions;
};
