/*
 * Casts a ray from the tool each frame and sets a gem where it meets the engraving canvas.
 * Switching the tool opens or closes the gate and fetches the current gem skin; a placed gem
 * restarts the delay and is announced through GemPlaced, which GemSpot scores and
 * EngravingButtonReset answers by sliding in.
 */
#include "treatments/engraving/EngravingToolRaycaster.h"

#include "economy/SkinsController.h"
#include "game/InjectMrg.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"
#include "tools/ToolsController.h"
#include "treatments/engraving/EngravingConfig.h"

void EngravingToolRaycaster::Inject(Container& container) {
    _config = container.Resolve<EngravingConfig>();
}

void EngravingToolRaycaster::Awake() {
    // Tool templates come from the resources, which a scene may build without the record bound.
    if (_config == nullptr && InjectMrg::instance != nullptr) _config = InjectMrg::instance->_engravingConfig;
    if (_config == nullptr) Log::Error("EngravingToolRaycaster " + name() + ": no EngravingConfig");
    _transformCached = &transform();
    _layerMaskCanvas = LayerMask::GetMask({"Canvas_Engraving"});
    _layerMaskGems = LayerMask::GetMask({"Engraving"});
    _subscriptions.push_back(
        ToolsController::Activated.Subscribe([this](bool value) { OnToolActivated(value); }));
}

void EngravingToolRaycaster::OnToolActivated(bool value) {
    _canEngrave = value;
    // Fetched whenever the tool is switched, so a skin chosen in between shows from the next
    // switch.
    if (SkinsController* skins = SkinsController::instance) _gemSkinTemplate = skins->GetCurrentGemObject();
}

void EngravingToolRaycaster::Update() {
    // Runs down even while the tool is off, and restarts only when a gem is set, so a ray that
    // misses is tried again on the next frame.
    _placeGemDelayTimer -= Time::deltaTime();
    if (_placeGemDelayTimer >= 0 || !_canEngrave || _config == nullptr) return;
    const Vector3 origin = _transformCached->position();
    const Vector3 direction = _transformCached->forward();
    // A gem already there takes the ray: the tool held still sets one gem, not a pile.
    if (Physics::Raycast(origin, direction, _config->raycastDistance, _layerMaskGems)) return;
    if (!Physics::Raycast(origin, direction, _hitInfo, _config->raycastDistance, _layerMaskCanvas)) return;
    if (_gemSkinTemplate == nullptr || _hitInfo.collider == nullptr) return;
    // The gem becomes a child of the canvas it hit, which is how Engraving finds the gems to wipe
    // on reset.
    GameObject& gem = Instantiate(*_gemSkinTemplate, &_hitInfo.collider->transform());
    // The gem's forward axis points out of the surface; GemView starts its model along that axis
    // and flies it in. This must come before GemPlaced, as GemSpot measures from the gem's
    // position.
    gem.transform().SetPositionAndRotation(_hitInfo.point,
                                           Quaternion::LookRotation(_hitInfo.normal, Vector3::up));
    _placeGemDelayTimer = _config->gemPlaceDelayTimer;
    GemPlaced.Raise(&gem.transform());
}
