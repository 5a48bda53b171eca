#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GoldenGrillsFragment;
class Material;
class MeshRenderer;
class Tooth;
struct GoldenGrillsConfig;

// A tooth to be coated in the player's tooth skin. While its turn lasts the tooth blinks; every fragment the
// spray touches flies onto it, and once enough of them are on, the rest follow at once, the issue is fixed,
// and a moment later the fragments give way to the tooth itself in the skin's material.
class GoldenGrills : public Component {
public:
    static inline Event<> ProgressChanged{"GoldenGrills.ProgressChanged"};
    static inline Event<> Removed{"GoldenGrills.Removed"};

    std::vector<Ref<GoldenGrillsFragment>> grillFragments;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    int decaysPeeled() const { return _decaysPeeled; }
    int decaysToPeel() const { return _decaysToPeel; }
    bool cleaned() const { return _cleaned; }
    bool canBeCleaned() const { return _canBeCleaned; }
    bool replaced() const { return _replaced; }
    MeshRenderer* healthyTooth() const { return _healthyTooth; }

private:
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnDecayPeeled();
    // Brings on what is left, pays and fixes the tooth's grill, once.
    void FinishCoating();
    void SwapToSkinnedTooth();

    GoldenGrillsConfig* _config = nullptr;
    Ref<Tooth> _parentTooth;
    Ref<MeshRenderer> _healthyTooth;
    int _decaysPeeled = 0;
    int _decaysToPeel = 0;
    bool _cleaned = false;
    bool _canBeCleaned = false;
    Material* _paintedMaterial = nullptr;
    float _replaceTimer = 0.66f;
    bool _replaced = false;
    bool _isSetUp = false;
    std::vector<Subscription> _subscriptions;
};
