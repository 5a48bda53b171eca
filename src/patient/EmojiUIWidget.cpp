/*
 * Plays a grow, hold and shrink on its own scale for each emoji sent to its side. Awake hides the
 * bubble and picks the event to follow; the handler then sets the sprite and starts the routine
 * that moves the scale frame by frame.
 */
#include "patient/EmojiUIWidget.h"

#include "patient/EmojisConfig.h"
#include "patient/EmojisController.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void EmojiUIWidget::Inject(Container& container) {
    _config = container.Resolve<EmojisConfig>();
}

void EmojiUIWidget::Awake() {
    _transformCached = &transform();
    _transformCached->SetLocalScale(Vector3::zero);
    // Returning before the subscription lets the handler and the routine use both pointers
    // unchecked.
    if (_config == nullptr || emojiImage == nullptr) {
        Log::Error("EmojiUIWidget " + name() + ": no EmojisConfig or no image; the bubble stays hidden");
        return;
    }
    auto& request = isLeft ? EmojisController::RequesteEmojiOnLeft : EmojisController::RequesteEmojiOnRight;
    _subscription = request.Subscribe([this](Sprite* sprite) { OnEmojiRequested(sprite); });
}

void EmojiUIWidget::OnDestroy() { _subscription = {}; }

void EmojiUIWidget::OnEmojiRequested(Sprite* sprite) {
    emojiImage->SetSprite(sprite);
    StartRoutine(ShowAndHideEmoji());
}

Routine EmojiUIWidget::ShowAndHideEmoji() {
    const float appear = _config->appearAniamtionTime;
    const float stay = _config->stayAnimationTime;
    const float hide = _config->hideAnimationTime;
    const float full = appear + stay + hide;
    float t = 0;
    while (t < full) {
        co_await EndOfFrame();
        t += Time::deltaTime();
        // With times 0.5, 3 and 0.5, full is 4: the scale is 0.5 at t = 0.25, 1 at t = 2, and (4 -
        // 3.75) / 0.5 = 0.5 at t = 3.75.
        const float scale = t < appear ? t / appear : t < appear + stay ? 1.0f : (full - t) / hide;
        _transformCached->SetLocalScale(Vector3::one * scale);
    }
    // The last step can land past full, where the formula goes below zero, so the end is set
    // exactly.
    _transformCached->SetLocalScale(Vector3::zero);
}
