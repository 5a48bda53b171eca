#include "treatments/plaque/Decay.h"

#include "flow/StagesController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "teeth/Tooth.h"
#include "treatments/plaque/DecayConfig.h"
#include "treatments/plaque/DecayFragment.h"

void Decay::Inject(Container& container) {
    _config = container.Resolve<DecayConfig>();
}

void Decay::Awake() {
    _parentTooth = GetComponentInParent<Tooth>();
    if (_config == nullptr) {
        Log::Error("Decay " + name() + ": no DecayConfig bound");
        return;
    }
    if (_parentTooth == nullptr) {
        Log::Error("Decay " + name() + ": no Tooth on the object or its parents");
        return;
    }
    _subscriptions.push_back(Tooth::ReadyToClean.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); }));
    _subscriptions.push_back(StagesController::StageStarted.Subscribe(
        [this](int stage, StageConfig* config) { OnStageStarted(stage, config); }));
    for (DecayFragment* fragment : frontDecayFragments) {
        if (fragment == nullptr) continue;
        _subscriptions.push_back(fragment->Peeled.Subscribe([this] { OnDecayPeeled(); }));
    }
}

void Decay::Start() {
    if (_config == nullptr) return;
    PreShatter();
    _decaysToPeel = 0;
    for (DecayFragment* fragment : frontDecayFragments) {
        if (fragment != nullptr && !fragment->IsPeeledOff()) ++_decaysToPeel;
    }
    _isSetUp = true;
    // The first cleaning stage is opened in the frame the teeth are built, before this runs.
    if (_canBeCleaned && _decaysToPeel == 0) FinishCrust();
}

void Decay::PreShatter() {
    if (Random::Range(0.0f, 1.0f) >= _config->preshateredProbabilty || frontDecayFragments.empty()) return;
    DecayFragment* centre =
        frontDecayFragments[Random::Range(0, static_cast<int>(frontDecayFragments.size()))];
    if (centre == nullptr) return;
    const Vector3 c = centre->transform().position();
    const float radiusSquared = _config->preshateredDistance * _config->preshateredDistance;
    for (DecayFragment* fragment : allDecayFragments) {
        if (fragment != nullptr && (fragment->transform().position() - c).sqrMagnitude() <= radiusSquared)
            fragment->Hide();
    }
}

void Decay::OnStageStarted(int, StageConfig*) {
    if (_config->plaqueMaterials.empty()) {
        Log::Error("Decay " + name() + ": DecayConfig has no plaqueMaterials");
        return;
    }
    Material* material =
        _config->plaqueMaterials[Random::Range(0, static_cast<int>(_config->plaqueMaterials.size()))];
    for (DecayFragment* fragment : allDecayFragments) {
        if (fragment == nullptr) continue;
        if (auto* renderer = fragment->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(material);
    }
    PlaqueMaterialSelected.Raise(material);
}

void Decay::OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue) {
    if (issue != ToothIssueDefinition::Plaque || tooth != _parentTooth ||
        !tooth->CheckIfAffectedByIssue(ToothIssueDefinition::Plaque))
        return;
    _canBeCleaned = true;
    for (DecayFragment* fragment : allDecayFragments) {
        if (fragment != nullptr) fragment->EnablePeeling();
    }
    // A crust whose whole front was shattered away before cleaning has nothing left to count; waiting
    // for a removal would hold the stage for good, so it is done as soon as its turn comes.
    if (_isSetUp && _decaysToPeel == 0) FinishCrust();
}

void Decay::OnDecayPeeled() {
    if (_cleaned || _decaysToPeel == 0) return;
    ++_decaysPeeled;
    if (static_cast<float>(_decaysPeeled) / static_cast<float>(_decaysToPeel) <
        _config->requiredProcentageClean)
        return;
    FinishCrust();
}

void Decay::FinishCrust() {
    if (_cleaned) return;
    // The sweep re-enters OnDecayPeeled through the Peeled of each front fragment still on; the first
    // re-entry finishes the crust, so the outer call must not finish it again.
    for (DecayFragment* fragment : allDecayFragments) {
        if (fragment != nullptr) fragment->PeelOff();
    }
    if (_cleaned) return;
    Removed.Raise();
    _cleaned = true;
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Plaque);
}
