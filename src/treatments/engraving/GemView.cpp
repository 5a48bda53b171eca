/*
 * Flies a gem's model in to its resting place. Start moves the model off along the local forward
 * axis and sizes it, and Update draws it back to the local origin; the gem object itself stays
 * where it was set.
 */
#include "treatments/engraving/GemView.h"

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/engraving/EngravingConfig.h"

void GemView::Inject(Container& container) {
    _config = container.Resolve<EngravingConfig>();
}

void GemView::Awake() {
    if (attachedView != nullptr) _gemTransform = &attachedView->transform();
    _collider = GetComponent<SphereCollider>();
    if (_gemTransform == nullptr) Log::Error("GemView " + name() + ": no model set in attachedView");
}

void GemView::Start() {
    if (_config != nullptr && _gemTransform != nullptr) {
        // With the defaults, 0.5 away at a speed of 8, the flight takes about 0.06 s.
        _gemTransform->SetLocalPosition(Vector3::forward * _config->gemAppearDistance);
        _gemTransform->SetLocalScale(Vector3::one * _config->gemScale);
    }
    if (_config != nullptr && _collider != nullptr)
        _collider->SetRadius(_collider->radius() * _config->gemScale);
    Attached.Raise();
}

void GemView::Update() {
    if (_config == nullptr || _gemTransform == nullptr) return;
    _gemTransform->SetLocalPosition(Vector3::MoveTowards(_gemTransform->localPosition(), Vector3::zero,
                                                         Time::deltaTime() * _config->gemFlyInSpeed));
}
