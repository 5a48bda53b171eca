#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class HoleFill;
class Renderer;
class Tooth;
struct HoleConfig;

// A carious hole in a tooth that the filling tool drills and fills up.
class Hole : public Component {
public:
    static inline Event<> FillingUp{"Hole.FillingUp"};
    static inline Event<float> ProgressChanged{"Hole.ProgressChanged"};
    static inline Event<> Removed{"Hole.Removed"};

    // The broken tooth model; its second material is the cavity's inside.
    Ref<Renderer> brokenToothRenderer;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override { OnContact(); }
    void OnTriggerStay(Collider& other) override { OnContact(); }

    float cleanAmount() const { return _cleanAmount; }
    bool isCleaned() const { return _isCleaned; }
    bool canBeCleaned() const { return _canBeCleaned; }
    bool removed() const { return _removed; }
    int holesFilledAmount() const { return _holesFilledAmount; }
    const std::vector<Ref<HoleFill>>& holeFills() const { return _holeFills; }

private:
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnContact();
    void OnHoleFilled();
    // Puts the healthy tooth in place of the broken one, pays and fixes the tooth's caries, once.
    void FinishHole();
    float Progress() const;
    void PaintCavity(float cleaned);

    HoleConfig* _config = nullptr;
    Ref<Collider> _collider;
    Ref<Tooth> _parentTooth;
    std::vector<Ref<HoleFill>> _holeFills;
    int _holesFilledAmount = 0;
    bool _removed = false;
    float _cleanAmount = 0;
    bool _isCleaned = false;
    bool _canBeCleaned = false;
    std::vector<Subscription> _subscriptions;
};
