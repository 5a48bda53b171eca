#include "teeth/ToothFixedBlingController.h"

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "teeth/Tooth.h"

void ToothFixedBlingController::Awake() {
    _parentTooth = GetComponentInParent<Tooth>();
    _mesh = GetComponent<Renderer>();
    _currentColor = Color::black;
    if (_parentTooth == nullptr) Log::Error("ToothFixedBlingController on " + name() + ": no Tooth above it");
    if (_mesh == nullptr)
        Log::Error("ToothFixedBlingController on " + name() + ": no renderer on its object");
    _subscriptions.push_back(Tooth::ToothFixed.Subscribe([this](Tooth* tooth) { OnToothFixed(tooth); }));
}

void ToothFixedBlingController::OnToothFixed(Tooth* tooth) {
    if (tooth == nullptr || tooth != _parentTooth) return;
    _currentColor = Color::white;
    ApplyColor();
}

void ToothFixedBlingController::Update() {
    _currentColor = Color::Lerp(_currentColor, Color::black, Time::deltaTime() * _colorLerpSpeed);
    ApplyColor();
}

void ToothFixedBlingController::ApplyColor() {
    if (_mesh == nullptr) return;
    if (Material* material = _mesh->material()) material->SetColor("_EmissionColor", _currentColor);
}
