/*
 * Turns the skins controller's events into shown and hidden parts of one tile, and turns a press
 * into a static event carrying the tile's kind and id. The tile decides nothing about ownership:
 * it keeps only a copy of the last announced answer. Each handler first drops events meant for
 * other kinds or tiles.
 */
#include "economy/SkinWidget.h"

#include <algorithm>

#include "economy/OpenShopButton.h"
#include "economy/SkinsConfig.h"
#include "economy/SkinsController.h"
#include "flow/Window.h"
#include "monetization/UIAds.h"
#include "monetization/ZorAdsManager.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void SkinWidget::Inject(Container& container) {
    _config = container.Resolve<SkinsConfig>();
}

void SkinWidget::Awake() {
    _button = GetComponent<Button>();
    if (_button == nullptr) {
        Log::Error("SkinWidget " + name() + ": no Button on its object");
    } else {
        _subscriptions.push_back(_button->onClick.Subscribe([this] { OnPressed(); }));
    }
    _subscriptions.push_back(SkinsController::UnlockedSkinsChanged.Subscribe(
        [this](SkinType kind, const std::vector<int>& ids) { OnUnlockedSkinsChanged(kind, ids); }));
    _subscriptions.push_back(SkinsController::SkinSelected.Subscribe([this](SkinType kind, int selected) {
        if (kind == type) Show(selectedState, selected == id);
    }));
    // Raised for gold unlocks only. The mark is cleared for the length of the unlock delay, and
    // the SkinSelected raised at its end puts it on the right tile.
    _subscriptions.push_back(SkinsController::SkinUnlockingStarted.Subscribe([this](SkinType kind) {
        if (kind == type) Show(selectedState, false);
    }));
    _subscriptions.push_back(
        OpenShopButton::RequestShopWindow.Subscribe([this] { OnShopWindowRequested(); }));
    _parentWindow = GetComponentInParent<Window>();
    if (Window* window = _parentWindow) {
        _subscriptions.push_back(window->Opened.Subscribe([this] {
            if (IsVideoSkin())
                SkinPurchaseLocation.Raise(UIAds::isRewardedAvailable(SkinsController::videoPlacement));
        }));
    }
}

void SkinWidget::Start() {
    if (skinImage != nullptr && _config != nullptr)
        skinImage->SetSprite(_config->GetWidgetSpriteForSkin(type, id));
}

void SkinWidget::OnUnlockedSkinsChanged(SkinType kind, const std::vector<int>& ids) {
    if (kind != type) return;
    // The ids are the kind's whole owned set, not a change to it, so a tile whose id is missing
    // goes back to its locked look.
    _unlocked = std::find(ids.begin(), ids.end(), id) != ids.end();
    if (_unlocked) {
        Show(lockedState, false);
        Show(lockedIcon, false);
        Show(lockedAdState, false);
        Show(lockedAdIcon, false);
        Show(unlockedState, true);
        if (_button != nullptr) _button->interactable = true;
        // A tile hidden while no video was ready shows again once its skin is owned.
        if (!gameObject().activeSelf()) gameObject().SetActive(true);
        return;
    }
    Show(unlockedState, false);
    const bool video = IsVideoSkin();
    Show(lockedState, !video);
    Show(lockedIcon, !video);
    Show(lockedAdState, video);
    Show(lockedAdIcon, video);
    // A locked gold tile cannot be pressed, because gold skins are drawn at random on request; a
    // locked video tile must stay pressable to ask for its video.
    if (_button != nullptr) _button->interactable = video;
    if (video) CheckAds();
}

// Availability can change between visits, so each request for the shop checks it again.
void SkinWidget::OnShopWindowRequested() {
    if (!IsVideoSkin() || _unlocked) return;
    Show(lockedState, false);
    Show(lockedIcon, false);
    Show(lockedAdState, true);
    Show(lockedAdIcon, ZorAdsManager::showADIcon);
    if (_button != nullptr) _button->interactable = true;
    CheckAds();
}

void SkinWidget::CheckAds() {
    gameObject().SetActive(UIAds::isRewardedAvailable(SkinsController::videoPlacement));
}

void SkinWidget::OnPressed() {
    // A gold tile takes this branch even when locked. Its button is off then, and the controller
    // refuses to select a skin that is not owned.
    if (!IsVideoSkin() || _unlocked) {
        RequestSkinSelected.Raise(type, id);
    } else {
        RequestSkinUnlockForRV.Raise(type, id);
    }
}

bool SkinWidget::IsVideoSkin() const {
    return id == SkinsController::videoSkinId;
}

void SkinWidget::Show(const Ref<GameObject>& part, bool shown) {
    if (GameObject* object = part) object->SetActive(shown);
}
