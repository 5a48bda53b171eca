/*
 * Plays or stops a particle system according to the kind in each cleaning stage announcement. The
 * None announced at the end of the sequence or on a skip stops it as well. Without a
 * ParticleSystem it never subscribes, so the handler can use _particles unchecked.
 */
#include "tasks/TaskShineParticles.h"

#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "teeth/TeethController.h"

void TaskShineParticles::Awake() {
    _particles = GetComponent<ParticleSystem>();
    if (_particles == nullptr) {
        Log::Error("TaskShineParticles " + name() + ": no ParticleSystem on its object");
        return;
    }
    _subscription = TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) {
            if (current == ToothIssueDefinition::GoldenGrill || current == ToothIssueDefinition::Engravings) {
                _particles->Play();
            } else {
                _particles->Stop();
            }
        });
}

void TaskShineParticles::OnDestroy() { _subscription = {}; }
