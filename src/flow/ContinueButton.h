#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Image;
class RectTransform;
class Text;
class Window;

// The finished-stage window's button that asks for the next stage. After a failure the next stage is the
// same one again, so its caption then reads as a retry.
class ContinueButton : public Component {
public:
    static inline Event<> RequestNextStage{"ContinueButton.RequestNextStage"};

    // Keys of the text table for its caption after a success and after a failure.
    static constexpr const char* successTextId = "Continue";
    static constexpr const char* failureTextId = "Retry";

    // Heights above the bottom of its parent after a success and after a failure.
    float successPosition = 250;
    float failurePosition = 350;
    // The result of the stage just finished.
    bool success = false;
    int stageId = 0;
    // The player started the double-gold offer in this window.
    bool doubleGoldClick = false;

    // Seconds the button stays hidden once the window's buttons appear.
    static constexpr float hiddenTime = 2;

    void Awake() override;
    void Update() override;

    // The interstitial a click shows: "" for none, "level_fail" or "level_win". None on the first three
    // stages, after the double-gold offer, or for a stage won by a skip.
    const char* InterstitialPlacement() const;

private:
    void OnClick();
    void SetShown(bool shown);
    void ShowInterstitial(const char* placement);

    Ref<Button> _button;
    Ref<Image> _buttonImage;
    Ref<Window> _parentWindow;
    Ref<Text> _label;
    Ref<RectTransform> _transformCached;
    // Clicks count only once this has run out: a second after the window became fully visible.
    float _interactiveTimer = 1;
    bool _usedSkipTage = false;
    std::vector<Subscription> _subscriptions;
};
