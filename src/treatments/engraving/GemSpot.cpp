/*
 * Scores one spot of a pattern by the distance to each gem placed. Every spot hears every
 * GemPlaced event and ignores gems beyond the maximum distance; EngravingView reads the resulting
 * accuracy. The reset event puts the spot back to its starting state, with no score and the marker
 * shown.
 */
#include "treatments/engraving/GemSpot.h"

#include "economy/SkinsController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/engraving/EngravingButtonReset.h"
#include "treatments/engraving/EngravingConfig.h"
#include "treatments/engraving/EngravingToolRaycaster.h"

void GemSpot::Inject(Container& container) {
    _config = container.Resolve<EngravingConfig>();
}

void GemSpot::Awake() {
    _placeholderSprite = GetComponentInChildren<SpriteRenderer>(true);
    _transformCached = &transform();
    if (_config == nullptr) Log::Error("GemSpot " + name() + ": no EngravingConfig bound");
    _subscriptions.push_back(SkinsController::SkinSelected.Subscribe([this](SkinType type, int) {
        // The marker is drawn in a colour that reads on the tooth skin.
        if (type == SkinType::Tooth) Recolour();
    }));
    _subscriptions.push_back(
        EngravingToolRaycaster::GemPlaced.Subscribe([this](Transform* gem) { OnGemPlaced(gem); }));
    _subscriptions.push_back(
        EngravingButtonReset::EngravingResetRequested.Subscribe([this] { ResetSpot(); }));
}

void GemSpot::Start() {
    Recolour();
    ResetSpot();
}

void GemSpot::Recolour() {
    if (_placeholderSprite == nullptr) return;
    if (SkinsController* skins = SkinsController::instance)
        _placeholderSprite->color = skins->GetCurrentGemSpotColor();
}

void GemSpot::ShowPlaceholder(bool shown) {
    if (_placeholderSprite != nullptr) _placeholderSprite->SetEnabled(shown);
}

void GemSpot::ResetSpot() {
    _currentAccuracy = 0;
    // Must be cleared along with the score, since OnGemPlaced ignores every gem while it is set.
    _perfectlyPlaced = false;
    ShowPlaceholder(true);
}

void GemSpot::OnGemPlaced(Transform* gem) {
    if (_perfectlyPlaced || gem == nullptr || _config == nullptr) return;
    const float distance = (_transformCached->position() - gem->position()).magnitude();
    if (distance > _config->gemMaximumDistance) return;
    // The range runs backwards, from the maximum distance at 0 to the perfect one at 1. With 0.5
    // and 0.1, a gem 0.3 away scores 0.5, and one closer than 0.1 is clamped to 1.
    const float score = Mathf::Clamp01(
        Mathf::InverseLerp(_config->gemMaximumDistance, _config->gemPerfectDistance, distance));
    // Keeps the best gem so far, so a later, worse one nearby cannot lower the score.
    _currentAccuracy = Mathf::Max(_currentAccuracy, score);
    // The exact comparison works because the clamp yields exactly 1 inside the perfect distance.
    if (_currentAccuracy == 1) {
        ShowPlaceholder(false);
        _perfectlyPlaced = true;
    }
}
