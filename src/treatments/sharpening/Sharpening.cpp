/*
 * Runs the filing of one tooth from the moment the tooth is ready until so few carvable fragments
 * are left that the shape counts as done. Awake ties the fragments to this shape and listens to
 * their breaks; the tooth's ready event then arms them and takes the count. A break comes in
 * through OnDecayPeeled, which lowers the count, finishes the shape if it can, and otherwise tests
 * the fragments that may have lost their support. A fragment that drops in such a test raises its
 * own break and re-enters OnDecayPeeled, so the queue and its flags turn that recursion into a
 * loop.
 */
#include "treatments/sharpening/Sharpening.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "teeth/Tooth.h"
#include "treatments/FragmentBody.h"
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
    // A fragment listed twice among the carvable ones is one fragment: it answers to its first place, and
    // its break takes every place it holds off the count.
    const size_t count = toBePeeledFragments.size();
    // For a list A, B, A the first places become 0, 1, 0 and the places held 2, 1, 0; an empty
    // entry keeps -1 and is skipped below.
    _firstPlace.assign(count, -1);
    std::vector<int> places(count, 0);
    for (size_t i = 0; i < count; ++i) {
        SharpeningFragment* fragment = toBePeeledFragments[i];
        if (fragment == nullptr) continue;
        if (fragment->shape() != this) fragment->SetShape(this, static_cast<int>(i));
        _firstPlace[i] = fragment->placeInShape();
        ++places[static_cast<size_t>(_firstPlace[i])];
    }
    for (size_t i = 0; i < count; ++i) {
        // Only the first place subscribes, so a break is reported once and takes all its places
        // off the count together.
        if (_firstPlace[i] != static_cast<int>(i)) continue;
        Ref<SharpeningFragment> fragment = toBePeeledFragments[i];
        _subscriptions.push_back(
            fragment->Peeled.Subscribe([this, fragment, index = static_cast<int>(i), held = places[i]] {
                OnDecayPeeled(fragment, index, held);
            }));
    }
    for (SharpeningFragment* fragment : toStayFragments) {
        if (fragment == nullptr) continue;
        // A fragment that is also listed as carvable already has this shape and keeps the place it
        // was given above.
        if (fragment->shape() != this) fragment->SetShape(this);
        _subscriptions.push_back(fragment->Peeled.Subscribe(
            [this, peeled = Ref<SharpeningFragment>(fragment)] { OnDecayPeeled(peeled, -1, 0); }));
    }
    _queued.assign(toBePeeledFragments.size(), 0);
    // The _queued flags let an index into the queue only once at a time, so this capacity is
    // enough.
    _islandQueue.reserve(toBePeeledFragments.size());
}

int Sharpening::carvableLeft() const {
    // Counts entries and not distinct fragments, which matches the `places` that OnDecayPeeled
    // subtracts.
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
    // The event is shared by all teeth, so each shape has to pick out its own tooth and issue.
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
    // Counted after the fragments are armed, because EnablePeeling marks them as on again.
    _carvableLeft = carvableLeft();
    _supportFound = false;
    // A shape with no more carvable fragments than may be left over has nothing to wait for: a break would
    // never come, so it is done as soon as its turn comes.
    FinishIfCarved();
}

bool Sharpening::FinishIfCarved() {
    if (_sharpened) return true;
    // With 8 carvable places and 5 accepted as leftover, the third break leaves 5 and finishes the
    // shape.
    if (_carvableLeft > _config->acceptedLeftoverFragmentsAmount) return false;
    Removed.Raise();
    // Must be set before the leftovers are broken off below: each PeelOff re-enters OnDecayPeeled,
    // which then only notes the falling piece and returns.
    _sharpened = true;
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::ShapeChange);
    for (SharpeningFragment* fragment : toBePeeledFragments) {
        if (fragment != nullptr) fragment->PeelOff();
    }
    return true;
}

void Sharpening::Update() {
    FragmentBody::ParkFallen(_falling);
}

void Sharpening::OnDecayPeeled(SharpeningFragment* peeled, int index, int places) {
    // Noted before the early return, so that leftovers broken off by the finish are parked by
    // Update too.
    if (peeled != nullptr) _falling.emplace_back(peeled);
    if (_sharpened || !_canBeCarved) return;
    _carvableLeft -= places;
    if (FinishIfCarved()) return;
    // The first break tests every carvable fragment, since some may have had too little support
    // from the start. Later breaks test only those that leaned on the lost one, and a fragment of
    // the new shape, with index -1, has none.
    if (!_supportFound) {
        FindSupport();
        QueueAll();
    } else if (index >= 0) {
        QueueLeaning(index);
    }
    // A nested call ends here, having queued its work for the loop further up the stack.
    if (_testingIslands) return;
    // Each drop re-enters here and queues those it held up, so a chain of drops clears a whole overhang.
    _testingIslands = true;
    // A drop inside the loop can finish the shape, and then the remaining entries need no test.
    while (!_islandQueue.empty() && !_sharpened) {
        const int queued = _islandQueue.back();
        _islandQueue.pop_back();
        // Cleared before the test, so that the fragment can be queued again when it loses another
        // support later.
        _queued[static_cast<size_t>(queued)] = 0;
        if (SharpeningFragment* fragment = toBePeeledFragments[static_cast<size_t>(queued)])
            fragment->TestForHangingInAir();
    }
    _testingIslands = false;
}

void Sharpening::FindSupport() {
    // The rule is the world's overlap query around each carvable fragment, but asked fragment by fragment
    // the world walks its whole tree for each. The shape knows its own fragments: it meets their spheres
    // itself, through a grid of cells as wide as the farthest reach, and asks the world once for whatever
    // else lies among them.
    _supportFound = true;
    const size_t count = toBePeeledFragments.size();
    _leaning.assign(count, {});
    std::vector<SharpeningFragment::Reach> reaches(count);
    std::vector<int> pieces;
    pieces.reserve(count);
    float cell = 0;
    for (size_t i = 0; i < count; ++i) {
        SharpeningFragment* fragment = toBePeeledFragments[i];
        // Later places are skipped, or a fragment listed twice would count as two supports.
        if (fragment == nullptr || _firstPlace[i] != static_cast<int>(i)) continue;
        reaches[i] = fragment->GetReach();
        pieces.push_back(static_cast<int>(i));
    }
    float widest = 0;
    for (const int i : pieces) widest = Mathf::Max(widest, reaches[static_cast<size_t>(i)].colliderRadius);
    // No test sphere can touch a collider whose centre is farther off than this. With a test
    // radius of 2 and a widest collider of 1 the cell is 3, so a fragment at x = 2.9 in cell 0
    // finds one at x = 5.9 in cell 1, and looking one cell to each side is enough.
    for (const int i : pieces) cell = Mathf::Max(cell, reaches[static_cast<size_t>(i)].radius + widest);
    // The cell is a divisor in the key below, so it has to be above zero.
    if (pieces.empty() || !(cell > 0)) return;

    auto key = [cell](const Vector3& at, int dx, int dy, int dz) {
        // Floor keeps the cells around zero equally wide: -0.5 falls in cell -1 and 0.5 in cell 0.
        // Each axis is cut to 21 bits, so that three fit into one 64-bit key. Far-apart cells may
        // share a key, which the distance check further down sorts out.
        const auto axis = [cell](float value, int shift) {
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(value / cell)) + shift) &
                   0x1fffff;
        };
        return axis(at.x, dx) << 42 | axis(at.y, dy) << 21 | axis(at.z, dz);
    };
    std::unordered_map<std::uint64_t, std::vector<int>> cells;
    cells.reserve(pieces.size());
    Vector3 low = reaches[static_cast<size_t>(pieces.front())].centre;
    Vector3 high = low;
    for (const int i : pieces) {
        const SharpeningFragment::Reach& reach = reaches[static_cast<size_t>(i)];
        low = Vector3::Min(low, reach.centre);
        high = Vector3::Max(high, reach.centre);
        // Filed by the collider's centre, while the lookup starts from the neighbour's test
        // centre, as the two may differ. Pieces already off or not findable by a query hold
        // nothing up.
        if (reach.findable && !toBePeeledFragments[static_cast<size_t>(i)]->IsPeeledOff())
            cells[key(reach.colliderCentre, 0, 0, 0)].push_back(i);
    }

    // Colliders on the fragments' layers that are no fragment of a shape also hold a fragment up.
    int layers = 0;
    for (const int i : pieces) layers |= 1 << toBePeeledFragments[static_cast<size_t>(i)]->gameObject().layer;
    const Vector3 middle = (low + high) * 0.5f;
    std::vector<Collider*> loose;
    // Half the diagonal of the box around the test centres, plus one cell, covers every single
    // test sphere.
    for (Collider* collider : Physics::OverlapSphere(middle, (high - middle).magnitude() + cell, layers)) {
        if (collider->GetComponent<SharpeningFragment>() == nullptr) loose.push_back(collider);
    }

    std::vector<Ref<SharpeningFragment>> support;
    for (const int i : pieces) {
        SharpeningFragment* fragment = toBePeeledFragments[static_cast<size_t>(i)];
        const SharpeningFragment::Reach& reach = reaches[static_cast<size_t>(i)];
        const int mask = 1 << fragment->gameObject().layer;
        support.clear();
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto found = cells.find(key(reach.centre, dx, dy, dz));
                    if (found == cells.end()) continue;
                    for (const int j : found->second) {
                        const SharpeningFragment::Reach& other = reaches[static_cast<size_t>(j)];
                        SharpeningFragment* neighbour = toBePeeledFragments[static_cast<size_t>(j)];
                        if (j == i || (mask & (1 << neighbour->gameObject().layer)) == 0) continue;
                        const float touch = reach.radius + other.colliderRadius;
                        // Compared as squares to spare the root; a collider that exactly touches
                        // the sphere still counts.
                        if ((other.colliderCentre - reach.centre).sqrMagnitude() > touch * touch) continue;
                        support.emplace_back(neighbour);
                    }
                }
            }
        }
        int looseSupport = 0;
        for (Collider* collider : loose) {
            // The loose colliders were gathered for the whole shape and all its layers, so each is
            // tested again against this fragment's own sphere and layer.
            if (Physics::OverlapsSphere(*collider, reach.centre, reach.radius, mask)) ++looseSupport;
        }
        fragment->SetSupport({support.begin(), support.end()}, looseSupport);
    }

    // Walked in order, so that each list is in the order of toBePeeledFragments.
    for (const int i : pieces) {
        // Turns the support lists around: if fragment 4 is held by 7 and 9, then 4 is entered
        // under both, and the break of 7 queues 4 without a search.
        for (SharpeningFragment* holder : toBePeeledFragments[static_cast<size_t>(i)]->support()) {
            const int place = holder != nullptr ? holder->placeInShape() : -1;
            if (place >= 0) _leaning[static_cast<size_t>(place)].push_back(i);
        }
    }
}

void Sharpening::QueueAll() {
    for (size_t i = 0; i < toBePeeledFragments.size(); ++i) {
        SharpeningFragment* fragment = toBePeeledFragments[i];
        // A fragment listed twice is queued at both places; if the first test drops it, the second
        // returns at once.
        if (fragment == nullptr || fragment->IsPeeledOff() || _queued[i] != 0) continue;
        _queued[i] = 1;
        _islandQueue.push_back(static_cast<int>(i));
    }
}

void Sharpening::QueueLeaning(int index) {
    // Relies on FindSupport having sized _leaning, which OnDecayPeeled ensures by calling it at
    // the first break.
    for (const int leaning : _leaning[static_cast<size_t>(index)]) {
        const auto i = static_cast<size_t>(leaning);
        SharpeningFragment* fragment = toBePeeledFragments[i];
        if (fragment == nullptr || fragment->IsPeeledOff() || _queued[i] != 0) continue;
        _queued[i] = 1;
        _islandQueue.push_back(leaning);
    }
}
