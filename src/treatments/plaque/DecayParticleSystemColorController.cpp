#include "treatments/plaque/DecayParticleSystemColorController.h"

#include "platform/log/Log.h"
#include "platform/math/Random.h"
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
    // The start colour holds one colour, so the random pick between the two is drawn here, not per particle.
    _particleSystem->main.startColor = Color::Lerp(color, color * 0.9f, Random::Range(0.0f, 1.0f));
}
