#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class GameObject;
class Renderer;
class Tooth;
class Transform;
struct DeadToothConfig;

// A dead tooth that is pulled out and replaced by a new one. The extractor grips it on touch; from then on
// only the length of the finger's path counts: the first half of the progress pulls the tooth out, it swings
// away and comes back as a new tooth in the current skin, and the second half pushes that one in.
class DeadTooth : public Component {
public:
    static inline Event<float> ProgressChanged{"DeadTooth.ProgressChanged"};
    static inline Event<int> PullStart{"DeadTooth.PullStart"};
    static inline Event<> Pulled{"DeadTooth.Pulled"};
    static inline Event<> Removed{"DeadTooth.Removed"};
    static inline Event<> RemovingStarted{"DeadTooth.RemovingStarted"};
    static inline Event<int> Replaced{"DeadTooth.Replaced"};

    // The extractor as it shows on the tooth while pulling; hidden otherwise.
    Ref<GameObject> extractorView;
    // Set by the tutorial guide: the whole sequence, the wiggle included, waits while it is on.
    bool lockMove_Guide = false;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // The swing of the swap, in the tooth's local units towards the camera; the template fits it to the
    // tooth's size.
    void SetAnimationAmount(float amount) { _animationAmount = amount; }

    bool canBeCleaned() const { return _canBeCleaned; }
    bool removingStarted() const { return _removingStarted; }
    bool isPulled() const { return _isPulled; }
    bool isReplaced() const { return _isReplaced; }
    bool isFixed() const { return _isFixed; }
    bool isSkipped() const { return _isSkipped; }
    float pullingProgress() const { return _pullingProgress; }
    float animationProgress() const { return _animationProgress; }
    float totalProgress() const { return _totalProgress; }

private:
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnSkipRequtested() { _isSkipped = true; }
    void OnLimitReached() { _isSkipped = true; }
    void LockMove(bool guiding) { lockMove_Guide = guiding; }
    void ProgressToothExtraction();
    void MeasureFingerTravel();
    void Pose();
    void WearNewToothMaterial();
    // Hides the extractor, lets the tool go, pays and fixes the tooth's dead-tooth issue, once.
    void FinishExtraction();

    // One dead tooth is gripped at a time: the extractor in hand holds only one, so a second tooth under
    // the same contact must not pull along with the first nor let the tool go when it is done.
    static inline Ref<DeadTooth> _gripped = nullptr;

    DeadToothConfig* _config = nullptr;
    Ref<Tooth> _parentTooth;
    Ref<Transform> _transformCached;
    Ref<Renderer> _renderer;
    Ref<Collider> _collider;
    bool _isFixed = false;
    bool _isReplaced = false;
    bool _isPulled = false;
    bool _canBeCleaned = false;
    float _pullingProgress = 0;
    float _animationProgress = 0;
    float _animationAmount = 5;
    bool _removingStarted = false;
    Vector3 _previousMousePosition;
    bool _hasMousePosition = false;
    float _dragDelta = 0;
    float _totalProgress = 0;
    bool _isSkipped = false;
    // +1 when the gum is above the tooth (top jaw): the tooth comes out downwards; -1 on the bottom jaw.
    float _gumSide = 1;
    std::vector<Subscription> _subscriptions;
};
