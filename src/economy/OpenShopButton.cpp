/*
 * Passes a click on as the RequestShopWindow event, which ShopWindow listens to, and animates its
 * own transform. ShowUnlockReadyAnimation only sets a flag; Update reads it each frame and either
 * wiggles the button or eases it back to rest.
 */
#include "economy/OpenShopButton.h"

#include <cmath>

#include "game/FeaturesListConfig.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

void OpenShopButton::Inject(Container& container) {
    _featuesConfig = container.Resolve<FeaturesListConfig>();
}

void OpenShopButton::Awake() {
    // Cached before the button check, so without a Button the click is lost but the animation
    // still works.
    _transformCached = &transform();
    _button = GetComponent<Button>();
    if (_button == nullptr) {
        Log::Error("OpenShopButton " + name() + ": no Button on its object");
        return;
    }
    _subscriptions.push_back(_button->onClick.Subscribe([] { RequestShopWindow.Raise(); }));
}

void OpenShopButton::ShowUnlockReadyAnimation(bool isShowing) {
    if (_featuesConfig == nullptr || !_featuesConfig->IsFeatureEnabled(improvedButtonFeature)) return;
    _isAnimating = isShowing;
}

void OpenShopButton::Update() {
    Transform* t = _transformCached;
    if (t == nullptr) return;
    if (_isAnimating) {
        const float wave = std::sin(wiggleSpeed * Time::time());
        t->SetRotation(Quaternion::Euler(0, 0, wiggleAngle * wave));
        // The scale is largest upright and back to 1 at full tilt: a wave of 0 gives 1.1, a wave
        // of 1 or -1 gives 1 at 3 degrees.
        t->SetLocalScale(Vector3::one * Mathf::Lerp(wiggleScale, 1, std::abs(wave)));
        return;
    }
    const float ease = Time::deltaTime() * wiggleSpeed;
    t->SetRotation(Quaternion::Lerp(t->rotation(), Quaternion::identity, ease));
    t->SetLocalScale(Vector3::Lerp(t->localScale(), Vector3::one, ease));
}
