/*
 * Takes a cavity through two steps of tool contact: cleaning it out, then filling its spots. The
 * parent tooth's ReadyToClean event opens the gate, and each contact step then adds to the clean
 * amount and recolours the cavity. At full cleaning the child HoleFill spots are released to grow
 * under the same tool. Their Filled events are counted here, and the last one ends the treatment
 * through FinishHole.
 */
#include "treatments/caries/Hole.h"

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "teeth/Tooth.h"
#include "treatments/caries/HoleConfig.h"
#include "treatments/caries/HoleFill.h"

namespace {
// The cavity's inside is the broken model's second material.
constexpr int cavityMaterialIndex = 1;
}  // namespace

void Hole::Inject(Container& container) {
    _config = container.Resolve<HoleConfig>();
}

void Hole::Awake() {
    _collider = GetComponent<Collider>();
    _parentTooth = GetComponentInParent<Tooth>();
    const std::vector<HoleFill*> fills = gameObject().GetComponentsInChildren<HoleFill>(true);
    _holeFills.assign(fills.begin(), fills.end());
    // Both early returns come before the subscriptions, so a hole without a config or tooth never
    // opens its gate, and the later steps can use _config and _parentTooth unchecked.
    if (_config == nullptr) {
        Log::Error("Hole " + name() + ": no HoleConfig bound");
        return;
    }
    if (_parentTooth == nullptr) {
        Log::Error("Hole " + name() + ": no Tooth on the object or its parents");
        return;
    }
    // A template fault, but not one to hold the stage for: such a hole counts as fixed once its turn comes.
    if (_holeFills.empty()) Log::Error("Hole " + name() + ": no HoleFill under the hole");
    _subscriptions.push_back(Tooth::ReadyToClean.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); }));
    for (HoleFill* fill : _holeFills)
        _subscriptions.push_back(fill->Filled.Subscribe([this] { OnHoleFilled(); }));
}

void Hole::Start() {
    if (_config == nullptr) return;
    if (brokenToothRenderer == nullptr) {
        Log::Error("Hole " + name() + ": no brokenToothRenderer set");
        return;
    }
    if (static_cast<int>(brokenToothRenderer->sharedMaterials().size()) <= cavityMaterialIndex) {
        Log::Error("Hole " + name() + ": brokenToothRenderer has no cavity material in slot 1");
        return;
    }
    PaintCavity(0);
}

void Hole::OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue) {
    if (issue != ToothIssueDefinition::Caries || tooth != _parentTooth ||
        !tooth->CheckIfAffectedByIssue(ToothIssueDefinition::Caries))
        return;
    _canBeCleaned = true;
    // Progress is shared out among the spots; with none there is nothing to fill and no removal to wait for.
    if (_holeFills.empty()) {
        ProgressChanged.Raise(1.0f);
        FinishHole();
    }
}

void Hole::OnContact() {
    if (!_canBeCleaned) return;
    // Raised ahead of the cleaned check, so it goes on during the filling step, until FinishHole
    // closes the gate.
    FillingUp.Raise();
    if (_isCleaned) return;
    // Grows by time in contact: at the default cleanSpeed of 0.5, two seconds' worth of physics
    // steps bring it from 0 to 1.
    _cleanAmount = Mathf::Clamp(_cleanAmount + Time::fixedDeltaTime() * _config->cleanSpeed, 0.0f, 1.0f);
    ProgressChanged.Raise(Progress());
    PaintCavity(_cleanAmount);
    if (_cleanAmount >= 1) {
        _isCleaned = true;
        for (HoleFill* fill : _holeFills) fill->MarkAsReady();
    }
}

void Hole::OnHoleFilled() {
    if (_removed) return;
    ++_holesFilledAmount;
    ProgressChanged.Raise(Progress());
    if (_holesFilledAmount != static_cast<int>(_holeFills.size())) return;
    FinishHole();
}

void Hole::FinishHole() {
    // Set before any event goes out, so a repeated or nested call cannot fix the tooth twice.
    if (_removed) return;
    _removed = true;
    if (_collider != nullptr) _collider->SetEnabled(false);
    Removed.Raise();
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Caries);
    if (brokenToothRenderer != nullptr) brokenToothRenderer->gameObject().SetActive(false);
    for (HoleFill* fill : _holeFills) fill->Hide();
    _parentTooth->RequestHealthToothView();
    _canBeCleaned = false;
}

// Cleaning and filling weigh half each: a clean cavity with one of two spots filled gives (1 +
// 0.5) * 0.5 = 0.75. An empty spot list would divide zero by zero, which is why
// OnToothReadyToClean raises 1 itself.
float Hole::Progress() const {
    return (_cleanAmount + static_cast<float>(_holesFilledAmount) / static_cast<float>(_holeFills.size())) *
           0.5f;
}

void Hole::PaintCavity(float cleaned) {
    if (brokenToothRenderer == nullptr) return;
    // Checked again because Start only logs a missing slot, and contacts still lead here.
    if (static_cast<int>(brokenToothRenderer->sharedMaterials().size()) <= cavityMaterialIndex) return;
    Material* cavity = brokenToothRenderer->MaterialAt(cavityMaterialIndex);
    if (cavity != nullptr)
        cavity->SetColor(Color::Lerp(_config->insideBrokenColor, _config->insideCleanedColor, cleaned));
}
