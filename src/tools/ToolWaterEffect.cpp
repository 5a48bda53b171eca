/*
 * Starts the object's particle system on a working event of true and stops it on false.
 */
#include "tools/ToolWaterEffect.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "tools/Tool.h"

void ToolWaterEffect::Awake() {
    _particleSystem = GetComponent<ParticleSystem>();
    // With no particle system nothing subscribes, so the handler needs no null check.
    if (_particleSystem == nullptr) return;
    _subscriptions.push_back(Tool::Working.Subscribe([this](bool working) {
        // Particles already emitted live on after a stop.
        if (working) {
            _particleSystem->Play();
        } else {
            _particleSystem->Stop();
        }
    }));
}
