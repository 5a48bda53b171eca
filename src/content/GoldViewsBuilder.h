#pragma once

class GameObject;

// The gold views of the screens, built in code in units of the 1080 x 1920 reference canvas: the balance
// counter and the layer of floating labels on the heads-up display, and the stage's reward with the
// caption of the multiply offer on the stage-finished window. Each builder registers the gold coin
// sprite ("UI_GoldCoin") and the floating label's template ("GoldFloatingLabel") when they are missing.
class GoldViewsBuilder {
public:
    static constexpr const char* coinSprite = "UI_GoldCoin";
    static constexpr const char* floatingLabelTemplate = "GoldFloatingLabel";

    // On the "Gameplay" window object: the balance at the top right and the layer the floating labels fly
    // from. Call it after the window's other widgets, so that the labels draw above them.
    static void BuildHud(GameObject& hud);
    // Inside the finish window's reward slot: the stage gold with a coin, and the offer's caption below it,
    // or on `multiplyButton` when given.
    static void BuildRewardLabels(GameObject& rewardSlot, GameObject* multiplyButton = nullptr);

    // The coin and the template; safe to call again.
    static void RegisterResources();
};
