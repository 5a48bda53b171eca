#pragma once

class GameObject;

// Lays out the stage-finished window on the canvas: the verdict banner, the stage number, the progress
// toward the next stage, the slots for the gold reward and the native ad, the buttons with the continue
// button, and the celebration effects.
class FinishWindowBuilder {
public:
    // Names of the children that other screens fill in.
    static constexpr const char* windowName = "StageFinished";
    static constexpr const char* rewardSlotName = "RewardSlot";
    static constexpr const char* nativeAdSlotName = "NativeAdSlot";
    static constexpr const char* buttonsName = "Buttons";
    static constexpr const char* continueButtonName = "ContinueButton";

    // Returns the window's object. Its components wake when the whole window is built.
    static GameObject& Build(GameObject& canvas);
};
