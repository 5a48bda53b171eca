#pragma once

#include <vector>

#include "game/ClientConfig.h"
#include "game/StageConfig.h"
#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;

// The place where a client's body appears: it swaps the model on every stage spawn request and eases its
// scale as the stage starts and ends. The stress-meter spawner shows the small client of the stress widget.
class ClientsSpawner : public Component {
public:
    bool isMainMenu = true;
    bool isStressMeter = false;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    void SpawnClient(ClientConfig* config);

    GameObject* spawnedClient() const { return _spawnedClient; }
    bool showing() const { return _showing; }

private:
    Routine DestroyAfterDelay(Ref<GameObject> model);
    const Template* PickView(const ClientConfig* config) const;
    void SetScale(float scale);

    std::vector<ClientConfig*>* _allClients = nullptr;
    Ref<Transform> _transformCached;
    Ref<GameObject> _spawnedClient;
    bool _showing = false;
    static constexpr float _maxScale = 10;
    static constexpr float _lerpSpeed = 3;
    std::vector<Subscription> _subscriptions;
};
