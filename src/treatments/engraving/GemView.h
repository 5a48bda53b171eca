#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class MeshRenderer;
class SphereCollider;
class Transform;
struct EngravingConfig;

// A gem set in a tooth: its model flies in from in front of its place and settles there.
class GemView : public Component {
public:
    static inline Event<> Attached{"GemView.Attached"};

    // The gem's model.
    Ref<MeshRenderer> attachedView;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    EngravingConfig* _config = nullptr;
    Ref<Transform> _gemTransform;
    Ref<SphereCollider> _collider;
};
