/*
 * Runs the engraving of one tooth, driven by events. When the tooth is ready, its issue argument
 * picks a pattern template, which is spawned as the view; accepting reports the view's accuracy
 * and marks the issue fixed, and resetting destroys the gems on the canvas. The accept and reset
 * events are static and reach every Engraving, so each handler first checks whether its own tooth
 * is concerned. The spawned view is the shared state: it blocks a second spawn and decides whether
 * there is anything to score or wipe.
 */
#include "treatments/engraving/Engraving.h"

#include <string>

#include "economy/SkinsController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"
#include "teeth/Tooth.h"
#include "treatments/engraving/EngravingButtonAccept.h"
#include "treatments/engraving/EngravingButtonReset.h"
#include "treatments/engraving/EngravingConfig.h"
#include "treatments/engraving/EngravingView.h"

void Engraving::Inject(Container& container) {
    _config = container.Resolve<EngravingConfig>();
}

void Engraving::Awake() {
    _parentTooth = GetComponentInParent<Tooth>();
    if (gemCanvasTransform != nullptr)
        _baseMeshRenderer = gemCanvasTransform->gameObject().GetComponent<MeshRenderer>();
    if (_config == nullptr) {
        Log::Error("Engraving " + name() + ": no EngravingConfig bound");
        return;
    }
    if (_parentTooth == nullptr) {
        Log::Error("Engraving " + name() + ": no Tooth on the object or its parents");
        return;
    }
    // Subscribed only after the config and the tooth are known, so OnToothReadyToClean can use
    // _config without a check.
    _subscriptions.push_back(Tooth::ReadyToClean.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); }));
    _subscriptions.push_back(
        EngravingButtonAccept::EngravingAcceptRequested.Subscribe([this] { OnAcceptRequested(); }));
    _subscriptions.push_back(
        EngravingButtonReset::EngravingResetRequested.Subscribe([this] { OnResetRequested(); }));
    _subscriptions.push_back(SkinsController::ToothMaterialChanged.Subscribe(
        [this](Material* material) { WearToothMaterial(material); }));
}

// ToothMaterialChanged tells only of later changes, so the material already chosen is fetched
// here.
void Engraving::Start() {
    if (SkinsController* skins = SkinsController::instance)
        WearToothMaterial(skins->GetCurrentToothMaterial());
}

void Engraving::WearToothMaterial(Material* material) {
    if (_baseMeshRenderer == nullptr || material == nullptr) return;
    _baseMeshRenderer->SetSharedMaterial(material);
}

void Engraving::OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue) {
    // The event names one tooth, so the others drop out here. A view already up also ends it, so a
    // repeated signal does not stack a second pattern.
    if (issue != ToothIssueDefinition::Engravings || tooth != _parentTooth ||
        !tooth->CheckIfAffectedByIssue(ToothIssueDefinition::Engravings) || _spawnedView != nullptr)
        return;
    const std::string id = tooth->GetArgsForIssue(ToothIssueDefinition::Engravings);
    const Template* view = _config->GetView(id);
    if (view == nullptr) {
        Log::Error("Engraving on tooth " + std::to_string(tooth->toothId) + ": no pattern \"" + id +
                   "\" in the catalogue");
        return;
    }
    Transform* parent = viewSpawnTramsform != nullptr ? viewSpawnTramsform.get() : &transform();
    GameObject& spawned = Instantiate(*view, parent);
    _spawnedView = spawned.GetComponent<EngravingView>();
    if (_spawnedView == nullptr) {
        Log::Error("Engraving: pattern \"" + id + "\" has no EngravingView");
        // _spawnedView is still null here, so the useless object is removed and accepting later
        // takes the path for a missing pattern.
        Destroy(spawned);
        return;
    }
    // The bottom teeth stand upside down to the top ones, and so do their patterns.
    if (tooth->toothId > 30) spawned.transform().SetLocalRotation(Quaternion::Euler(0, 0, 180));
}

void Engraving::OnAcceptRequested() {
    if (_parentTooth == nullptr || !_parentTooth->CheckIfAffectedByIssue(ToothIssueDefinition::Engravings))
        return;
    if (_spawnedView == nullptr) {
        // A tooth whose pattern is missing has nothing to score, but its issue must not hold the stage for
        // good: it is fixed with the others, and reports no accuracy.
        if (_parentTooth->IsReadyToClean()) _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Engravings);
        return;
    }
    _spawnedView->HidePlaceholders();
    // The score goes out before the tooth is marked fixed: EngraveController averages only what
    // has arrived when the stage changes, so a score raised after that would miss its stage.
    Fixed.Raise(_spawnedView->TotalAccuracy());
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Engravings);
}

void Engraving::OnResetRequested() {
    if (_spawnedView == nullptr || gemCanvasTransform == nullptr) return;
    // Only the gems go. The view stays up, and its GemSpots hear the same event and clear their
    // own scores.
    for (Transform* gem : gemCanvasTransform->children()) Destroy(gem->gameObject());
}
