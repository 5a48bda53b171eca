#include "treatments/plaque/DecayParticleSystemColorController.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "treatments/plaque/Decay.h"

void DecayParticleSystemColorController::Awake() {
    _particleSystem = GetComponent<ParticleSystem>();
    if (_particleSystem == nullptr)
        Log::Error("DecayParticleSystemColorController " + name() + ": no ParticleSystem");
    _subscriptions.push_back(Decay::PlaqueMaterialSelected.Subscribe(
        [this](Material* material) { OnPlaqueMaterialSelected(material); }));
}

void DecayParticleSystemColorController::OnPlaqueMaterialSelected(Material* material) {
    if (_particleSystem == nullptr || material == nullptr) return;
    const Color color = material->color();
    // Each chip picks its own shade between the two as it is emitted, from the system's own random
    // sequence, so the tint draws nothing from the game's.
    _particleSystem->main.startColor = MinMaxGradient(color, color * 0.9f);
}
