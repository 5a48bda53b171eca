/*
 * Drives the spray from two static events subscribed in Awake. Tool::Working plays or stops the
 * particle system on this object, while SkinsController::SkinSelected looks up a pair of colours
 * and sets it on the systems found among the children. The two paths share no state, so a missing
 * particle system here stops the playing but not the recolouring.
 */
#include "treatments/grills/GoldenerToolWorkingParticleSystemController.h"

#include <string>

#include "economy/SkinType.h"
#include "economy/SkinsConfig.h"
#include "economy/SkinsController.h"
#include "game/InjectMrg.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "tools/Tool.h"

void GoldenerToolWorkingParticleSystemController::Inject(Container& container) {
    _config = container.Resolve<SkinsConfig>();
}

void GoldenerToolWorkingParticleSystemController::Awake() {
    _particleSystem = GetComponent<ParticleSystem>();
    if (_particleSystem == nullptr)
        Log::Error("GoldenerToolWorkingParticleSystemController " + name() + ": no ParticleSystem");
    _subscriptions.push_back(Tool::Working.Subscribe([this](bool working) { OnToolWorking(working); }));
    _subscriptions.push_back(
        SkinsController::SkinSelected.Subscribe([this](SkinType type, int id) { OnSkinSelected(type, id); }));
}

void GoldenerToolWorkingParticleSystemController::OnToolWorking(bool working) {
    if (_particleSystem == nullptr) return;
    // Particles already sprayed live on after a stop.
    if (working) {
        _particleSystem->Play();
    } else {
        _particleSystem->Stop();
    }
}

// Uses the id of a tooth skin as an index into both colour lists. When the config is missing or
// the id does not fit, the colours set before stay.
void GoldenerToolWorkingParticleSystemController::OnSkinSelected(SkinType type, int id) {
    if (type != SkinType::Tooth) return;
    // Falls back to the config held by InjectMrg when none was resolved, and keeps it for later
    // selections.
    if (_config == nullptr && InjectMrg::instance != nullptr) _config = InjectMrg::instance->_skinsConfig;
    if (_config == nullptr) return;
    const auto& starts = _config->teethSprayParticleColorStart;
    const auto& ends = _config->teethSprayParticleColorEnd;
    // Both lists need an entry: with 4 start colours and 3 end colours, id 3 is refused.
    if (id < 0 || id >= static_cast<int>(starts.size()) || id >= static_cast<int>(ends.size())) {
        Log::Error(
            "GoldenerToolWorkingParticleSystemController: SkinsConfig has no spray colours for tooth skin " +
            std::to_string(id));
        return;
    }
    const MinMaxGradient colors(starts[static_cast<size_t>(id)], ends[static_cast<size_t>(id)]);
    for (ParticleSystem* particles : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        particles->main.startColor = colors;
}
