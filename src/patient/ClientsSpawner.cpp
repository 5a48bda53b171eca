#include "patient/ClientsSpawner.h"

#include "flow/StagesController.h"
#include "patient/ClientAnimationController.h"
#include "patient/ClientsInstaller.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float delayedDestroySeconds = 0.15f;

}  // namespace

void ClientsSpawner::Inject(Container& container) {
    _allClients = container.Resolve<ClientList>();
}

void ClientsSpawner::Awake() {
    _transformCached = &transform();
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig* stage) {
        SpawnClient(stage != nullptr ? stage->client : nullptr);
        _showing = true;
        SetScale(1);
    }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { _showing = false; }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool, bool) {
        _showing = true;
        // The chair's client starts its shrink back from full growth. The stress meter's small client never
        // grows: it sits by the bar in the camera's view, which a failed stage (the restart button among
        // others) keeps in place, and ten times its size it would fill the screen over the finish window.
        if (!isStressMeter) SetScale(_maxScale);
    }));
}

void ClientsSpawner::Update() {
    if (isStressMeter) return;
    const float target = _showing ? 1 : _maxScale;
    _transformCached->SetLocalScale(
        Vector3::Lerp(_transformCached->localScale(), Vector3::one * target, Time::deltaTime() * _lerpSpeed));
}

void ClientsSpawner::SetScale(float scale) {
    _transformCached->SetLocalScale(Vector3::one * scale);
}

const Template* ClientsSpawner::PickView(const ClientConfig* config) const {
    if (config != nullptr && config->view != nullptr) return config->view;
    if (_allClients == nullptr || _allClients->empty()) return nullptr;
    const int index = Random::Range(0, static_cast<int>(_allClients->size()));
    const ClientConfig* picked = (*_allClients)[static_cast<size_t>(index)];
    return picked != nullptr ? picked->view : nullptr;
}

void ClientsSpawner::SpawnClient(ClientConfig* config) {
    if (_spawnedClient != nullptr) {
        if (isMainMenu) {
            Destroy(*_spawnedClient);
        } else {
            // Long enough for the leaving model to start its animation.
            StartRoutine(DestroyAfterDelay(_spawnedClient));
        }
        _spawnedClient = nullptr;
    }
    const Template* view = PickView(config);
    if (view == nullptr) {
        Log::Error("ClientsSpawner " + gameObject().name + ": no client body to show");
        return;
    }
    GameObject& model = Instantiate(*view, _transformCached);
    if (auto* animation = model.GetComponentInChildren<ClientAnimationController>(true)) {
        animation->SetAsMainMenu(isMainMenu);
        animation->SetAsStressMeter(isStressMeter);
    }
    _spawnedClient = &model;
}

Routine ClientsSpawner::DestroyAfterDelay(Ref<GameObject> model) {
    co_await WaitSeconds(delayedDestroySeconds);
    // A scene change may have taken the old body already.
    if (model != nullptr) Destroy(*model);
}
