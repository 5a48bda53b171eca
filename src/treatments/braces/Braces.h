#pragma once

#include <string>
#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class GameObject;
class MeshRenderer;
class Tooth;
class Transform;
struct BracesConfig;

// A bracket glued to a tooth, wired to the brackets of its neighbours. Its placeholder blinks while the
// tooth waits for it; one touch attaches it. Once the stage is done the braced tooth eases back into line.
class Braces : public Component {
public:
    static inline Event<> Attached{"Braces.Attached"};
    static inline Event<Braces*, int> RegisterAsNeighbour{"Braces.RegisterAsNeighbour"};

    // The blinking stand-in, the bracket itself and the two halves of the wire, each of which points from
    // this bracket towards a neighbour's.
    Ref<GameObject> placeholderObject;
    Ref<GameObject> baseObject;
    Ref<GameObject> leftWireObject;
    Ref<GameObject> rightWireObject;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    bool CanBeConnected() const { return _attached; }
    // Turns each shown half of the wire towards the matching half of an attached neighbour.
    void AdjustWires();
    // Exchanges the two wire halves once more on the bottom jaw; the game itself never needs it.
    void SwapWires();

    int toothId() const;
    bool canBeCleaned() const { return _canBeCleaned; }
    bool straightening() const { return _fixParentTooth; }
    Braces* leftNeighbour() const { return _leftNeighbour; }
    Braces* rightNeighbour() const { return _rightNeigbour; }
    Transform* leftWireTransform() const { return _leftWireTransform; }
    Transform* rightWireTransform() const { return _rightWireTransform; }

    // The trace names a bracket by its tooth's id.
    void WriteTrace(std::string& out) const;

private:
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnReqisterAsNeighbour(Braces* sender, int id);
    void OnCleaningStageChanged(ToothIssueDefinition current);
    void Attach();
    void Blink();

    const BracesConfig* _config = nullptr;
    Ref<Transform> _leftWireTransform;
    Ref<Transform> _rightWireTransform;
    Ref<MeshRenderer> _placeholderMeshRenderer;
    Ref<Braces> _leftNeighbour;
    Ref<Braces> _rightNeigbour;
    Ref<Tooth> _parentTooth;
    bool _attached = false;
    bool _canBeCleaned = false;
    bool _fixParentTooth = false;
    float _blinkTimer = 0;
    Color _normalPlaceholderColor;
    Color _blinkPlaceholderColor;
    std::vector<Subscription> _subscriptions;
};
