/*
 * Keeps one renderer's shared material equal to the selected tooth skin. Awake subscribes to
 * changes, Start asks for the current material, and both paths end in Apply.
 */
#include "economy/ToothSkinMaterialController.h"

#include "economy/SkinsController.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

void ToothSkinMaterialController::Awake() {
    _renderer = GetComponent<Renderer>();
    if (_renderer == nullptr)
        Log::Error("ToothSkinMaterialController on " + name() + ": no renderer on its object");
    _subscriptions.push_back(
        SkinsController::ToothMaterialChanged.Subscribe([this](Material* material) { Apply(material); }));
}

void ToothSkinMaterialController::Start() {
    // The event reports only later changes, so a tooth created after the selection has to fetch
    // the current material itself.
    if (SkinsController* skins = SkinsController::instance) Apply(skins->GetCurrentToothMaterial());
}

void ToothSkinMaterialController::Apply(Material* material) {
    // Without a record the tooth keeps the enamel it was built with.
    if (_renderer == nullptr || material == nullptr || _renderer->sharedMaterial() == material) return;
    _renderer->SetSharedMaterial(material);
}
