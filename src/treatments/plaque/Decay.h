#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DecayFragment;
class Tooth;
struct DecayConfig;
struct StageConfig;

// A tooth's plaque layer, scraped away fragment by fragment.
class Decay : public Component {
public:
    static inline Event<Material*> PlaqueMaterialSelected{"Decay.PlaqueMaterialSelected"};
    static inline Event<> Removed{"Decay.Removed"};

    // The outer layer, whose removal counts towards finishing the crust.
    std::vector<Ref<DecayFragment>> frontDecayFragments;
    // Every fragment of the crust, the front ones included.
    std::vector<Ref<DecayFragment>> allDecayFragments;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    int decaysPeeled() const { return _decaysPeeled; }
    int decaysToPeel() const { return _decaysToPeel; }
    bool cleaned() const { return _cleaned; }
    bool canBeCleaned() const { return _canBeCleaned; }

private:
    void PreShatter();
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnStageStarted(int stage, StageConfig* config);
    void OnDecayPeeled();
    // Sweeps off what is left, pays and fixes the tooth's plaque, once.
    void FinishCrust();

    DecayConfig* _config = nullptr;
    Ref<Tooth> _parentTooth;
    int _decaysPeeled = 0;
    int _decaysToPeel = 0;
    bool _cleaned = false;
    bool _canBeCleaned = false;
    bool _isSetUp = false;
    std::vector<Subscription> _subscriptions;
};
