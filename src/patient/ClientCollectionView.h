#pragma once

#include <vector>

#include "patient/ClientsInstaller.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ClientWidget;
struct Template;
class Transform;

// The collection's cards, one per client in the roster's order, each unlocked once its client is met.
class ClientCollectionView : public Component {
public:
    const Template* clientWidgetTemplate = nullptr;

    void Inject(Container& container) override;
    void Awake() override;
    void OnDestroy() override;

    const std::vector<Ref<ClientWidget>>& widgets() const { return _spawnedWidgets; }

private:
    void OnClientsLoaded(const std::vector<ClientConfig*>& unlocked);
    void OnClientUnlocked(const ClientConfig* client);

    const ClientList* _allClients = nullptr;
    std::vector<Ref<ClientWidget>> _spawnedWidgets;
    Ref<Transform> _transformCached;
    std::vector<Subscription> _subscriptions;
};
