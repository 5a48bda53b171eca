#include "treatments/sharpening/Sharpening.h"

#include <algorithm>

#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "teeth/Tooth.h"
#include "treatments/sharpening/SharpeningBlinkingMaterialController.h"
#include "treatments/sharpening/SharpeningConfig.h"
#include "treatments/sharpening/SharpeningFragment.h"

void Sharpening::Inject(Container& container) {
    _config = container.Resolve<SharpeningConfig>();
}

void Sharpening::Awake() {
    _parentTooth = GetComponentInParent<Tooth>();
    if (_config == nullptr) {
        Log::Error("Sharpening " + name() + ": no SharpeningConfig bound");
        return;
    }
    if (_parentTooth == nullptr) {
        Log::Error("Sharpening " + name() + ": no Tooth on the object or its parents");
        return;
    }
    _subscriptions.push_back(Tooth::ReadyToClean.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); }));
    _subscriptions.push_back(SharpeningBlinkingMaterialController::BlinkingStarted.Subscribe(
        [this](Material* material) { OnBlinkingStarted(material); }));
    for (auto* list : {&toBePeeledFragments, &toStayFragments}) {
        for (SharpeningFragment* fragment : *list) {
            if (fragment == nullptr) continue;
            fragment->SetShape(this);
            _subscriptions.push_back(fragment->Peeled.Subscribe(
                [this, peeled = Ref<SharpeningFragment>(fragment)] { OnDecayPeeled(peeled); }));
        }
    }
    _queued.assign(toBePeeledFragments.size(), 0);
    _islandQueue.reserve(toBePeeledFragments.size());
}

int Sharpening::carvableLeft() const {
    return static_cast<int>(
        std::count_if(toBePeeledFragments.begin(), toBePeeledFragments.end(),
                      [](SharpeningFragment* f) { return f != nullptr && !f->IsPeeledOff(); }));
}

void Sharpening::OnBlinkingStarted(Material* material) {
    for (SharpeningFragment* fragment : toBePeeledFragments) {
        if (fragment != nullptr) fragment->OverrideMaterial(material);
    }
}

void Sharpening::OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue) {
    if (issue != ToothIssueDefinition::ShapeChange || tooth != _parentTooth ||
        !tooth->CheckIfAffectedByIssue(ToothIssueDefinition::ShapeChange))
        return;
    _canBeCarved = true;
    for (SharpeningFragment* fragment : toStayFragments) {
        if (fragment == nullptr) continue;
        fragment->EnablePeeling(false);
        fragment->MultiplyColliderSize(_config->stayingFragmentsColliderSize);
    }
    for (SharpeningFragment* fragment : toBePeeledFragments) {
        if (fragment != nullptr) fragment->EnablePeeling(true);
    }
    GiveNeighbours();
    // A shape with no more carvable fragments than may be left over has nothing to wait for: a break would
    // never come, so it is done as soon as its turn comes.
    FinishIfCarved();
}

bool Sharpening::FinishIfCarved() {
    if (_sharpened) return true;
    if (carvableLeft() > _config->acceptedLeftoverFragmentsAmount) return false;
    Removed.Raise();
    _sharpened = true;
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::ShapeChange);
    for (SharpeningFragment* fragment : toBePeeledFragments) {
        if (fragment != nullptr) fragment->PeelOff();
    }
    return true;
}

void Sharpening::OnDecayPeeled(SharpeningFragment* peeled) {
    if (_sharpened || !_canBeCarved) return;
    if (FinishIfCarved()) return;
    QueueNeighbours(peeled);
    if (_testingIslands) return;
    // Each drop re-enters here and queues its own neighbours, so a chain of drops clears a whole overhang.
    _testingIslands = true;
    while (!_islandQueue.empty() && !_sharpened) {
        const int index = _islandQueue.back();
        _islandQueue.pop_back();
        _queued[static_cast<size_t>(index)] = 0;
        if (SharpeningFragment* fragment = toBePeeledFragments[static_cast<size_t>(index)])
            fragment->TestForHangingInAir();
    }
    _testingIslands = false;
}

void Sharpening::GiveNeighbours() {
    // The pieces sit still on their tooth, so those within reach of one another now stay so. The reach is
    // taken wide: a neighbour too many only costs a look, one too few sends the test to the world.
    const size_t count = toBePeeledFragments.size();
    std::vector<Vector3> centres(count);
    std::vector<float> radii(count, -1);
    for (size_t i = 0; i < count; ++i) {
        if (SharpeningFragment* fragment = toBePeeledFragments[i]) {
            centres[i] = fragment->SupportCentre();
            radii[i] = fragment->SupportRadius();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (radii[i] < 0) continue;
        std::vector<Ref<SharpeningFragment>> neighbours;
        for (size_t j = 0; j < count; ++j) {
            if (j == i || radii[j] < 0 || toBePeeledFragments[j] == toBePeeledFragments[i]) continue;
            const float reach = 2 * (radii[i] + radii[j]);
            if ((centres[j] - centres[i]).sqrMagnitude() > reach * reach) continue;
            if (std::find(neighbours.begin(), neighbours.end(), toBePeeledFragments[j]) != neighbours.end())
                continue;
            neighbours.emplace_back(toBePeeledFragments[j]);
        }
        toBePeeledFragments[i]->SetNeighbours(std::move(neighbours));
    }
}

void Sharpening::QueueNeighbours(SharpeningFragment* peeled) {
    const bool all = !_testedAll || peeled == nullptr;
    _testedAll = true;
    const Vector3 centre = peeled != nullptr ? peeled->SupportCentre() : Vector3::zero;
    const float reach = peeled != nullptr ? peeled->SupportRadius() : 0;
    for (size_t i = 0; i < toBePeeledFragments.size(); ++i) {
        SharpeningFragment* fragment = toBePeeledFragments[i];
        if (fragment == nullptr || fragment->IsPeeledOff() || _queued[i] != 0) continue;
        if (!all) {
            // The island test's sphere, twice the fragment's radius, touching the lost one's collider.
            const float touch = 2 * fragment->SupportRadius() + reach;
            if ((fragment->SupportCentre() - centre).sqrMagnitude() > touch * touch) continue;
        }
        _queued[i] = 1;
        _islandQueue.push_back(static_cast<int>(i));
    }
}
