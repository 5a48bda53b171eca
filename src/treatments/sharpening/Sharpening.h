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
    // Parks the fragments that broke off once they have fallen out of the world.
    void Update() override;

    bool sharpened() const { return _sharpened; }
    bool canBeCarved() const { return _canBeCarved; }
    int carvableLeft() const;

private:
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnBlinkingStarted(Material* material);
    // `index` is the first place of a carvable fragment in toBePeeledFragments and `places` the number of
    // places it holds there; -1 and 0 for a fragment of the new shape.
    void OnDecayPeeled(SharpeningFragment* peeled, int index, int places);
    // Finds what holds each carvable fragment up, hands it to the fragment and notes who leans on whom.
    void FindSupport();
    // Queues the carvable fragments whose support the loss of the one first placed at `index` took away.
    void QueueLeaning(int index);
    // Queues every carvable fragment still on, as the first break tests them all.
    void QueueAll();
    // True once the shape is done: pays, fixes the tooth's shape and breaks off what carvable is left.
    bool FinishIfCarved();

    SharpeningConfig* _config = nullptr;
    Ref<Tooth> _parentTooth;
    bool _sharpened = false;
    bool _canBeCarved = false;
    // The carvable fragments (indices into toBePeeledFragments) to test for hanging in the air. The first
    // break tests them all; after that only the loss of a fragment that held it up changes its support.
    std::vector<int> _islandQueue;
    std::vector<char> _queued;
    // Found at the first break, and again at every start of carving.
    bool _supportFound = false;
    // For each carvable fragment, the carvable fragments it holds up; a fragment listed twice in
    // toBePeeledFragments has its list at its first place.
    std::vector<std::vector<int>> _leaning;
    std::vector<int> _firstPlace;
    // Carvable fragments not yet broken off since carving started, counted as toBePeeledFragments does.
    int _carvableLeft = 0;
    // Broken off and not yet parked: looked at every frame by the shape, not each by itself, so that the
    // many still on cost nothing.
    std::vector<Ref<SharpeningFragment>> _falling;
    // Set while the queue is worked, so that the drops it causes add to it instead of nesting.
    bool _testingIslands = false;
    std::vector<Subscription> _subscriptions;
};
