/*
 * Tracks the water blobs of one tooth and marks its water issue as fixed once they have all been
 * sucked. Awake collects the blobs and listens to each, the tooth's ready event enables them, and
 * every sucked blob is counted until Finish reports the end.
 */
#include "treatments/water/Water.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "teeth/Tooth.h"
#include "treatments/water/WaterConfig.h"
#include "treatments/water/WaterFragment.h"

void Water::Inject(Container& container) {
    _config = container.Resolve<WaterConfig>();
}

void Water::Awake() {
    _parentTooth = GetComponentInParent<Tooth>();
    if (_config == nullptr) Log::Error("Water " + name() + ": no WaterConfig bound");
    if (_parentTooth == nullptr) {
        Log::Error("Water " + name() + ": no Tooth on the object or its parents");
        return;
    }
    for (WaterFragment* fragment : gameObject().GetComponentsInChildren<WaterFragment>(true)) {
        _waterFragments.push_back(fragment);
        _subscriptions.push_back(fragment->Sucked.Subscribe([this] { OnWaterSucked(); }));
    }
    _subscriptions.push_back(Tooth::ReadyToClean.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); }));
}

void Water::OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue) {
    // The event is shared by all teeth, so only this tooth's own water issue gets through.
    if (issue != ToothIssueDefinition::SuckWater || tooth != _parentTooth ||
        !tooth->CheckIfAffectedByIssue(ToothIssueDefinition::SuckWater))
        return;
    for (WaterFragment* fragment : _waterFragments) {
        if (fragment != nullptr) fragment->EnableSucking();
    }
    // Water without a blob would wait for a last blob that never comes, and stall the stage.
    if (_waterFragments.empty()) {
        Log::Error("Water " + name() + ": no blobs; the water counts as sucked at once");
        Finish();
    }
}

void Water::OnWaterSucked() {
    if (_removed) return;
    ++_waterSucked;
    // The count relies on each blob reporting once: with three blobs, the third report finishes
    // the water.
    if (_waterSucked == static_cast<int>(_waterFragments.size())) Finish();
}

void Water::Finish() {
    if (_removed) return;
    // Set before the event and the fix, so that a listener leading back here cannot finish the
    // water twice.
    _removed = true;
    Removed.Raise();
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::SuckWater);
}
