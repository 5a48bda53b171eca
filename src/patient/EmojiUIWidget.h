#pragma once

#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
class Transform;
struct EmojisConfig;

// One of the two emoji bubbles beside the client: it pops the emoji the controller sends to its side in,
// holds it, and shrinks it away.
class EmojiUIWidget : public Component {
public:
    void Inject(Container& container) override;
    void Awake() override;
    void OnDestroy() override;

    void OnEmojiRequested(Sprite* sprite);

    Ref<Image> emojiImage;
    bool isLeft = true;

private:
    Routine ShowAndHideEmoji();

    EmojisConfig* _config = nullptr;
    Ref<Transform> _transformCached;
    Subscription _subscription;
};
