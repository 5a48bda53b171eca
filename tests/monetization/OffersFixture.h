#pragma once

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "content/UiBuilder.h"
#include "flow/Window.h"
#include "platform/events/Subscription.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"

// A canvas in the ads fixture's scene, taps through the pointer, and a journal of the events a test
// listens to, in the order they were raised.
class OffersFixture : public AdsFixture {
protected:
    OffersFixture() { canvas.AddComponent<Canvas>(); }

    // A window of the game, opened and faded in until its Opened.
    GameObject& OpenedWindow(const char* name) {
        GameObject& window = UiBuilder::WindowObject(canvas, name);
        window.GetComponent<Window>()->Open();
        harness.StepSeconds(0.5f);
        return window;
    }

    void Tap(const GameObject& target) {
        harness.input().Press(UiQuery::ScreenCenter(*target.GetComponent<RectTransform>()));
        harness.input().Release();
        harness.Step(2);
    }

    template <class Event>
    void Note(Event& event, std::string name) {
        subscriptions.push_back(event.Subscribe([this, name](auto... args) {
            std::string line = name;
            ((line += std::string(" ") + (args ? "true" : "false")), ...);
            journal.push_back(line);
        }));
    }

    GameObject& canvas = scene.CreateGameObject("Canvas");
    std::vector<std::string> journal;
    std::vector<Subscription> subscriptions;
};
