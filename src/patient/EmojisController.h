#pragma once

#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

struct EmojisConfig;

// Pops emojis beside the client's face to show how they feel: at the start of a cleaning stage, when a part
// of a tooth that should have stayed is cut away, and at the stage's end. Every emoji passes one gate that
// drops requests for a while after each one shown, so the bubbles never chatter.
class EmojisController : public Component {
public:
    static inline Event<Sprite*> RequesteEmojiOnLeft{"EmojisController.RequesteEmojiOnLeft"};
    static inline Event<Sprite*> RequesteEmojiOnRight{"EmojisController.RequesteEmojiOnRight"};

    void Inject(Container& container) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Shows the emoji on the side away from the tool, unless one was shown too recently.
    void RequesteEmoji(Sprite* sprite);

private:
    Sprite* StartEmoji(ToothIssueDefinition stage) const;
    Sprite* AnyOf(const std::vector<Sprite*>& pool) const;

    EmojisConfig* _config = nullptr;
    bool _showingOnRight = false;
    float _showEmojisDelayTimer = 0;
    std::vector<Subscription> _subscriptions;
};
