#pragma once

#include "platform/events/Event.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

// Pops emojis beside the client's face to show how they feel.
class EmojisController : public Component {
public:
    static inline Event<Sprite*> RequesteEmojiOnLeft{"EmojisController.RequesteEmojiOnLeft"};
    static inline Event<Sprite*> RequesteEmojiOnRight{"EmojisController.RequesteEmojiOnRight"};
};
