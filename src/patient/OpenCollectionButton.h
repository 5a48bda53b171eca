#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// The main menu's way into the client collection. Shown only once the game collects clients, so a player
// of a funnel without the collection never opens an empty one. Needs a Button on its object.
class OpenCollectionButton : public Component {
public:
    static inline Event<> RequestCollectionWindow{"OpenCollectionButton.RequestCollectionWindow"};

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Button> _button;
    std::vector<Subscription> _subscriptions;
};
