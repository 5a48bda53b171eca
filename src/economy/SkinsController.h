#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/SkinType.h"
#include "platform/core/Routine.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Resources.h"

struct SkinsConfig;

// Keeps the skins the player owns and the ones chosen for teeth, gems and the chair: stores them, prices
// the next gold unlock of each kind, runs the unlocks and tells the game which looks to wear.
//
// A gold unlock is paid when it completes, at the price of that moment, and only if the balance covers it:
// a request the balance cannot pay unlocks nothing, and an unlock whose price the balance no longer covers
// when it completes is taken back. Until it is paid it is not stored, so a run that ends in between leaves
// the skin locked and the gold unspent.
class SkinsController : public Component {
public:
    static inline Event<Sprite*> ChairSpriteChanged{"SkinsController.ChairSpriteChanged"};
    static inline Event<const Template*> GemSkinObjectChanged{"SkinsController.GemSkinObjectChanged"};
    static inline Event<> SkinForAdPurchaseCompleted{"SkinsController.SkinForAdPurchaseCompleted"};
    static inline Event<> SkinForAdPurchaseStarted{"SkinsController.SkinForAdPurchaseStarted"};
    static inline Event<SkinType, int> SkinPriceChanged{"SkinsController.SkinPriceChanged"};
    static inline Event<SkinType, int> SkinSelected{"SkinsController.SkinSelected"};
    static inline Event<SkinType, int, int> SkinUnlocked{"SkinsController.SkinUnlocked"};
    static inline Event<SkinType> SkinUnlockingStarted{"SkinsController.SkinUnlockingStarted"};
    static inline Event<Material*> ToothMaterialChanged{"SkinsController.ToothMaterialChanged"};
    static inline Event<SkinType, const std::vector<int>&> UnlockedSkinsChanged{
        "SkinsController.UnlockedSkinsChanged"};

    // The skin of every kind that a rewarded video unlocks; it is never drawn for gold and costs nothing.
    static constexpr int videoSkinId = 8;
    // How long an unlock takes to complete: the shop's roulette runs meanwhile.
    static constexpr float unlockDelay = 1.5f;
    static constexpr float videoUnlockDelay = 3;
    static constexpr const char* videoPlacement = "skin";

    // The controller of the scene, set when it wakes.
    static inline Ref<SkinsController> instance = nullptr;

    static const char* UnlockedKey(SkinType type);
    static const char* SelectedKey(SkinType type);
    // "0;3;5": the ids in order, in decimal, ";" between them.
    static std::string JoinSkinIds(const std::vector<int>& ids);
    // The ids of a stored list that are whole numbers from 0 to lookCount - 1, each once, in order, with id
    // 0 first when it is missing (it is owned from the start); every piece left out is logged under `key`.
    static std::vector<int> ParseSkinIds(std::string_view text, int lookCount, std::string_view key);

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Material* GetCurrentToothMaterial() const;
    const Template* GetCurrentGemObject() const;
    Sprite* GetCurrentChairSprite() const;
    Color GetCurrentGemSpotColor() const;
    // The unlocked ids of a kind, in order of unlocking; empty for None.
    std::vector<int> GetSkinsIds(SkinType type) const;
    int GetCurrentSkinCost(SkinType type) const;
    int GetSelectedSkinId(SkinType type) const;
    // A gold unlock of this kind waits for its completion.
    bool IsUnlocking(SkinType type) const;

    void OnSkinSelectionRequested(SkinType type, int id);
    void OnSkinForAdRequested(SkinType type, int id);
    void OnUnlockRandomSkinRequested(SkinType type);

    void UnlockSkin(SkinType type, int id);
    void DefineSkinsCosts();
    void LoadSkins();
    void SaveTeethSkins();
    void SaveGemsSkins();
    void SaveChairSkins();
    void SaveSelectedSkins();
    void UnlockRandomToothSkin();
    void UnlockRandomGemSkin();
    void UnlockRandomChairSkin();

private:
    Routine DelayedUnlockSkin(SkinType type, int id);
    void CompleteUnlock(SkinType type, int id);
    void TakeBackUnlock(SkinType type, int id, int cost, int balance);
    void UnlockRandomSkin(SkinType type);
    void RaiseLook(SkinType type);
    void SaveSkins(SkinType type);
    std::vector<int>& Unlocked(SkinType type);
    const std::vector<int>& Unlocked(SkinType type) const;
    int& Selected(SkinType type);
    int Selected(SkinType type) const;
    int& Cost(SkinType type);
    bool IsUnlocked(SkinType type, int id) const;
    int LookCount(SkinType type) const;

    SkinsConfig* _config = nullptr;
    std::vector<int> _unlockedTeethSkinIds{0};
    std::vector<int> _unlockedGemsSkinIds{0};
    std::vector<int> _unlockedChairsSkinIds{0};
    int _currentToothSkinId = 0;
    int _currentGemSkinId = 0;
    int _currentChairSkinId = 0;
    int _currentToothSkinCost = 0;
    int _currentGemSkinCost = 0;
    int _currentChairSkinCost = 0;
    // Per kind (indexed by SkinType): the gold unlock waiting for its completion, and the selection it
    // replaced, to go back to if it cannot be paid.
    int _pendingGoldUnlock[4] = {-1, -1, -1, -1};
    int _selectionBeforeUnlock[4] = {0, 0, 0, 0};
    std::vector<Subscription> _subscriptions;
};
