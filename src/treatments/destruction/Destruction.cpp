/*
 * Runs the removal of a tooth's broken part, fragment by fragment. ReadyToClean enables peeling,
 * each fragment's Peeled event leads to a recount, and once few enough remain the part is finished
 * and the rest are peeled off too. Broken-off fragments go into a list that is handed over every
 * frame for parking. Separately, the blink controller's event puts one shared material on the
 * fragments and the root mesh.
 */
#include "treatments/destruction/Destruction.h"

#include <algorithm>

#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "teeth/Tooth.h"
#include "treatments/FragmentBody.h"
#include "treatments/destruction/DestructionBlinkMaterialController.h"
#include "treatments/destruction/DestructionConfig.h"
#include "treatments/destruction/DestructionFragment.h"

void Destruction::Inject(Container& container) {
    _config = container.Resolve<DestructionConfig>();
}

void Destruction::Awake() {
    _parentTooth = GetComponentInParent<Tooth>();
    // Without a config or tooth nothing is subscribed, so the handlers below can rely on both.
    if (_config == nullptr) {
        Log::Error("Destruction " + name() + ": no DestructionConfig bound");
        return;
    }
    if (_parentTooth == nullptr) {
        Log::Error("Destruction " + name() + ": no Tooth on the object or its parents");
        return;
    }
    _subscriptions.push_back(Tooth::ReadyToClean.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); }));
    _subscriptions.push_back(DestructionBlinkMaterialController::BlinkingStarted.Subscribe(
        [this](Material* material) { OnBlinkingStarted(material); }));
    // Peeled carries no argument, so each subscription captures its own fragment to tell the
    // handler which one broke off.
    for (DestructionFragment* fragment : toBePeeledFragments) {
        if (fragment != nullptr)
            _subscriptions.push_back(fragment->Peeled.Subscribe(
                [this, peeled = Ref<DestructionFragment>(fragment)] { OnDecayPeeled(peeled); }));
    }
}

void Destruction::Update() {
    FragmentBody::ParkFallen(_falling);
}

// Counted afresh from the fragments' own state, so there is no counter to keep in step; empty
// slots don't count as left.
int Destruction::fragmentsLeft() const {
    return static_cast<int>(
        std::count_if(toBePeeledFragments.begin(), toBePeeledFragments.end(),
                      [](DestructionFragment* f) { return f != nullptr && !f->IsPeeledOff(); }));
}

void Destruction::OnBlinkingStarted(Material* material) {
    for (DestructionFragment* fragment : toBePeeledFragments) {
        if (fragment != nullptr) fragment->OverrideMaterial(material);
    }
    if (rootFragment != nullptr) rootFragment->SetSharedMaterial(material);
}

void Destruction::OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue) {
    if (issue != ToothIssueDefinition::Destruction || tooth != _parentTooth ||
        !tooth->CheckIfAffectedByIssue(ToothIssueDefinition::Destruction))
        return;
    _canBeDestroyed = true;
    for (DestructionFragment* fragment : toBePeeledFragments) {
        if (fragment != nullptr) fragment->EnablePeeling();
    }
    // A part with no more fragments than may be left over would wait for a break that never comes.
    FinishIfDestroyed();
}

void Destruction::OnDecayPeeled(DestructionFragment* peeled) {
    // Recorded before the early return, so that fragments reported after the part is finished are
    // still parked.
    if (peeled != nullptr) _falling.emplace_back(peeled);
    if (_destroyed || !_canBeDestroyed) return;
    FinishIfDestroyed();
}

void Destruction::FinishIfDestroyed() {
    // The limit is inclusive: with ten fragments and two accepted as leftovers, the part finishes
    // when the eighth comes off.
    if (_destroyed || fragmentsLeft() > _config->acceptedLeftoverFragmentsAmount) return;
    Removed.Raise();
    if (rootFragment != nullptr) rootFragment->SetEnabled(false);
    // Must be set before the loop below: a Peeled event raised during it then stops at the check
    // in OnDecayPeeled instead of finishing again.
    _destroyed = true;
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Destruction);
    for (DestructionFragment* fragment : toBePeeledFragments) {
        if (fragment != nullptr) fragment->PeelOff();
    }
}
