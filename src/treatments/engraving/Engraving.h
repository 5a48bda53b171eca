#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class EngravingView;
class Material;
class MeshRenderer;
class Tooth;
class Transform;
struct EngravingConfig;

// One pattern engraved on a tooth, fixed once the player accepts it. When the tooth's turn comes it shows
// the pattern its issue names; the gems the player drops land on the tooth's engraving surface.
class Engraving : public Component {
public:
    static inline Event<float> Fixed{"Engraving.Fixed"};

    // Where the pattern is put up.
    Ref<Transform> viewSpawnTramsform;
    // The tooth's engraving surface: its renderer wears the tooth skin, its collider takes the gems, which
    // become its children.
    Ref<Transform> gemCanvasTransform;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    EngravingView* spawnedView() const { return _spawnedView; }

private:
    void OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue);
    void OnAcceptRequested();
    void OnResetRequested();
    void WearToothMaterial(Material* material);

    EngravingConfig* _config = nullptr;
    Ref<Tooth> _parentTooth;
    Ref<EngravingView> _spawnedView;
    Ref<MeshRenderer> _baseMeshRenderer;
    std::vector<Subscription> _subscriptions;
};
