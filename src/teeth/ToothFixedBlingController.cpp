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

namespace {

// Colour's own == forgives tiny differences; the fade's last steps are that small.
bool Same(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// Once faded out the colour stops changing; it is written again only when it moves or when the renderer
// was given another material (a new skin) that has not had it yet.
void ToothFixedBlingController::ApplyColor() {
    if (_mesh == nullptr) return;
    if (_appliedTo != nullptr && _mesh->sharedMaterial() == _appliedTo && Same(_appliedColor, _currentColor))
        return;
    Material* material = _mesh->material();
    if (material == nullptr) return;
    material->SetColor("_EmissionColor", _currentColor);
    _appliedTo = material;
    _appliedColor = _currentColor;
}
