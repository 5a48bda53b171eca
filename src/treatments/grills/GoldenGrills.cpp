#include "treatments/grills/GoldenGrills.h"

#include <cmath>

#include "economy/SkinsController.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "teeth/Tooth.h"
#include "treatments/grills/GoldenGrillsConfig.h"
#include "treatments/grills/GoldenGrillsFragment.h"

void GoldenGrills::Inject(Container& container) {
    _config = container.Resolve<GoldenGrillsConfig>();
}

void GoldenGrills::Awake() {
    _parentTooth = GetComponentInParent<Tooth>();
    if (_config == nullptr) {
        Log::Error("GoldenGrills " + name() + ": no GoldenGrillsConfig bound");
        return;
    }
    if (_parentTooth == nullptr) {
        Log::Error("GoldenGrills " + name() + ": no Tooth on the object or its parents");
        return;
    }
    _subscriptions.push_back(Tooth::ReadyToClean.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); }));
    for (GoldenGrillsFragment* fragment : grillFragments) {
        if (fragment == nullptr) continue;
        _subscriptions.push_back(fragment->Peeled.Subscribe([this] { OnDecayPeeled(); }));
    }
}

void GoldenGrills::Start() {
    if (_config == nullptr || _parentTooth == nullptr) return;
    if (GameObject* healthy = _parentTooth->GetHealthToothObject())
        _healthyTooth = healthy->GetComponentInChildren<MeshRenderer>(true);
    if (_healthyTooth == nullptr) Log::Error("GoldenGrills " + name() + ": the tooth has no healthy mesh");
    _replaceTimer = _config->replaceToothTimer;
    if (_healthyTooth != nullptr) {
        if (Material* own = _healthyTooth->material()) own->SetColor(_config->blinkWhiteColor);
    }
    _decaysToPeel = 0;
    for (GoldenGrillsFragment* fragment : grillFragments) {
        if (fragment != nullptr && !fragment->IsPainted()) ++_decaysToPeel;
    }
    if (SkinsController* skins = SkinsController::instance)
        _paintedMaterial = skins->GetCurrentToothMaterial();
    _isSetUp = true;
    // The first cleaning stage is opened in the frame the teeth are built, before this runs.
    if (_canBeCleaned && _decaysToPeel == 0) FinishCoating();
}

void GoldenGrills::OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue) {
    if (issue != ToothIssueDefinition::GoldenGrill || tooth != _parentTooth ||
        !tooth->CheckIfAffectedByIssue(ToothIssueDefinition::GoldenGrill))
        return;
    _canBeCleaned = true;
    for (GoldenGrillsFragment* fragment : grillFragments) {
        if (fragment != nullptr) fragment->EnablePeeling();
    }
    // A grill with nothing to coat would never see a fragment come on and would hold the stage for good, so
    // it is done as soon as its turn comes.
    if (_isSetUp && _decaysToPeel == 0) FinishCoating();
}

void GoldenGrills::OnDecayPeeled() {
    if (_decaysToPeel == 0) return;
    ++_decaysPeeled;
    if (static_cast<float>(_decaysPeeled) / static_cast<float>(_decaysToPeel) <
        _config->requiredProcentagePainted) {
        ProgressChanged.Raise();
        return;
    }
    FinishCoating();
}

void GoldenGrills::FinishCoating() {
    // The sweep re-enters OnDecayPeeled through the Peeled of each fragment still off; the first re-entry
    // finishes the coating, so the outer call must not finish it again.
    for (GoldenGrillsFragment* fragment : grillFragments) {
        if (fragment != nullptr) fragment->SprayIn();
    }
    if (_cleaned) return;
    _cleaned = true;
    Removed.Raise();
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::GoldenGrill);
}

void GoldenGrills::Update() {
    if (_replaced || _config == nullptr) return;
    if (_canBeCleaned && _healthyTooth != nullptr) {
        const float t = std::sin(Time::time() * _config->blinkFrequency) * 0.5f + 0.5f;
        // Looked up every frame: a skin put on the tooth meanwhile replaces the copy the blink was painting.
        if (Material* own = _healthyTooth->material())
            own->SetColor(Color::Lerp(_config->blinkWhiteColor, _config->blinkBlueColor, t));
    }
    if (!_cleaned) return;
    _replaceTimer -= Time::deltaTime();
    if (_replaceTimer <= 0) SwapToSkinnedTooth();
}

void GoldenGrills::SwapToSkinnedTooth() {
    for (GoldenGrillsFragment* fragment : grillFragments) {
        if (fragment != nullptr) fragment->Hide();
    }
    if (_healthyTooth != nullptr && _paintedMaterial != nullptr)
        _healthyTooth->SetSharedMaterial(_paintedMaterial);
    _replaced = true;
}
