#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Material;
class SharpeningFragment;
class Tooth;
struct SharpeningConfig;

// A tooth whose shape is wrong and is filed back into line: its carvable fragments are ground off around
// the fragments of the new shape, and those that lose the support of their neighbours drop by themselves.
class Sharpening : public Component {
public:
    static inline Event<> Removed{"Sharpening.Removed"};

    // The carvable fragments.
    std::vector<Ref<SharpeningFragment>> toBePeeledFragments;
    // The fragments of the new shape, to be spared.
    std::vector<Ref<SharpeningFragment>> toStayFragments;

    void Inject(Container& container) override;
    void Awake() override;

    bool sharpened() const { return _sharpened; }
    bool canBeCarved() const { return _canBeCarved; }
    int carvableLeft() const;

private:
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnBlinkingStarted(Material* material);
    void OnDecayPeeled(SharpeningFragment* peeled);
    // Tells each carvable fragment which others of the shape are near enough to hold it up.
    void GiveNeighbours();
    // Queues the carvable fragments whose support the loss of `peeled` may have taken away.
    void QueueNeighbours(SharpeningFragment* peeled);
    // True once the shape is done: pays, fixes the tooth's shape and breaks off what carvable is left.
    bool FinishIfCarved();

    SharpeningConfig* _config = nullptr;
    Ref<Tooth> _parentTooth;
    bool _sharpened = false;
    bool _canBeCarved = false;
    // The carvable fragments (indices into toBePeeledFragments) to test for hanging in the air. The first
    // break tests them all; after that only a lost neighbour changes a fragment's support.
    std::vector<int> _islandQueue;
    std::vector<char> _queued;
    bool _testedAll = false;
    // Set while the queue is worked, so that the drops it causes add to it instead of nesting.
    bool _testingIslands = false;
    std::vector<Subscription> _subscriptions;
};
