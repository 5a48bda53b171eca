#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

struct FacesConfig;

// Holds the neck straight: it takes no stress level, so its range stays zero.
class NeckStressMover : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    void SetMaxStressLevel(float) {}

private:
    FacesConfig* _config = nullptr;
    Ref<Transform> _transformCached;
    float _maxStressLevel = 0;
    float _currentStressLevel = 0;
};
