#pragma once

class DoubleGoldButton;
class GameObject;
class Scene;
class SkipLevelButton;

// Puts the rewarded offers on the screens: the skip button in the gameplay window, and on the
// stage-finished window the multiply button with its switch. Both carry the video badge of rewarded
// buttons. Their pictures ("UI_DoubleGoldDefault", "UI_DoubleGoldBonus", "UI_SkipLevel") are painted and
// registered on first use.
class OffersBuilder {
public:
    static constexpr const char* skipButtonName = "SkipLevelButton";
    static constexpr const char* multiplyButtonName = "DoubleGoldButton";
    static constexpr const char* multiplyToggleName = "DoubleRewardToggle";
    static constexpr const char* defaultSprite = "UI_DoubleGoldDefault";
    static constexpr const char* bonusSprite = "UI_DoubleGoldBonus";
    static constexpr const char* skipSprite = "UI_SkipLevel";

    // The stage-level ad hook on an object of its own.
    static void AddAdsController(Scene& scene);
    // On the "Gameplay" window object.
    static SkipLevelButton& AddSkipButton(GameObject& hud);
    // Inside the finish window's reward slot, under the stage gold; the caption goes on the button.
    static DoubleGoldButton& AddMultiplyOffer(GameObject& rewardSlot);

    // The pictures; safe to call again.
    static void RegisterResources();
};
