#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;

// The publisher's promoted item between stages: shown at every stage request after the first when the
// channel has an enabled push item, and gone at the start or when the player closes it.
class PushHotItemWindow : public Component {
public:
    static constexpr const char* videoListName = "videolist";
    static constexpr const char* adListName = "adlist";

    bool firstRequest = true;
    // The window's panel, inactive while it is not shown; the component stays on an active holder so
    // that it keeps listening.
    Ref<GameObject> window;
    // Where the publisher's item view sits.
    Ref<GameObject> pushItem;
    Ref<Button> closeButton;

    void Awake() override;

    bool shown() const;

private:
    void OnNextStageRequested();
    void Hide();

    std::vector<Subscription> _subscriptions;
};
