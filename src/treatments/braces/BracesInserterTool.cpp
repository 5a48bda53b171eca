/*
 * Runs the swing on a timer that goes from 0 to 1. A bracket's Attached event starts it, locking
 * the mover and turning the contact off; Update moves the part out and back, then releases the
 * mover. Activation changes that arrive in between are remembered and applied to the contact at
 * the end.
 */
#include "treatments/braces/BracesInserterTool.h"

#include <cmath>

#include "game/InjectMrg.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tools/ToolMover.h"
#include "tools/ToolsController.h"
#include "treatments/braces/Braces.h"
#include "treatments/braces/BracesConfig.h"

void BracesInserterTool::Inject(Container& container) {
    _config = container.Resolve<BracesConfig>();
}

void BracesInserterTool::Awake() {
    _parentToolMover = GetComponentInParent<ToolMover>();
    if (toolTransform != nullptr) _startingPosition = toolTransform->localPosition();
    _subscriptions.push_back(Braces::Attached.Subscribe([this] { OnAttached(); }));
    _subscriptions.push_back(
        ToolsController::Activated.Subscribe([this](bool activated) { OnToolActivated(activated); }));
}

// Tools are made from their templates outside the container, so the record may come from the registry.
const BracesConfig* BracesInserterTool::Config() {
    // Asked again on each call until a record turns up, so a registry that appears later still
    // serves.
    if (_config == nullptr && InjectMrg::instance != nullptr) _config = InjectMrg::instance->_bracesConfig;
    return _config;
}

void BracesInserterTool::OnAttached() {
    if (_parentToolMover != nullptr) _parentToolMover->LockMovement();
    _swapAnimationTimer = 0;
    _swapping = true;
    if (workingCollider != nullptr) {
        // Read before the contact goes off, as the end of the swing restores this value unless
        // OnToolActivated changes it meanwhile.
        _toolActivated = workingCollider->enabled();
        workingCollider->SetEnabled(false);
    }
    if (attachementBaseObject != nullptr) attachementBaseObject->SetActive(false);
}

void BracesInserterTool::OnToolActivated(bool activated) {
    _toolActivated = activated;
    // The tool itself has just turned its contact on; it stays off until the swing is over.
    if (_swapping && workingCollider != nullptr) workingCollider->SetEnabled(false);
}

void BracesInserterTool::Update() {
    if (!_swapping) return;
    // Without a record the swing still runs, at the record's own defaults, so the tool is never left locked.
    static const BracesConfig defaults;
    const BracesConfig& config = Config() != nullptr ? *Config() : defaults;
    // Clamped so that a long frame still ends the swing at 1, with the part back at its start. At
    // a speed of 2 the swing takes half a second.
    _swapAnimationTimer =
        Mathf::Clamp(_swapAnimationTimer + Time::deltaTime() * config.toolSwapAnimationSpeed, 0.0f, 1.0f);
    if (toolTransform != nullptr) {
        // The sine goes 0, 1, 0: with a distance of 5 the part is 5 units out along both axes when
        // the timer is at 0.5.
        toolTransform->SetLocalPosition(_startingPosition + (Vector3::right + Vector3::back) *
                                                                (std::sin(_swapAnimationTimer * Mathf::PI) *
                                                                 config.toolSwapAnimationDistance));
    }
    if (_swapAnimationTimer >= 0.5f && attachementBaseObject != nullptr)
        attachementBaseObject->SetActive(true);
    if (_swapAnimationTimer >= 1) {
        _swapping = false;
        if (workingCollider != nullptr) workingCollider->SetEnabled(_toolActivated);
        if (_parentToolMover != nullptr) _parentToolMover->UnlockMovement();
    }
}
