/*
 * Takes one scene through a chain of changes and, after each, compares what a long-lived BotLookup
 * finds with a fresh UiQuery walk for the same names. The walk is the measure of truth, so the
 * test states no expected object itself. The steps build on one another and must run in the order
 * listed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BotLookup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"
#include "support/GameHarness.h"

namespace {

// No object in the test is called OkButton, so a look for that name can match only through this
// component's class.
class OkButton : public Component {};

// The lookup keeps what it found between looks; after every change to the scene it must still find what
// a walk of the whole scene finds.
TEST(BotLookupTest, FindsWhatAWalkOfTheSceneFindsThroughEveryKindOfChange) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto element = [&](const char* name, GameObject& parent) -> GameObject& {
        GameObject& object = scene.CreateGameObject(name, &parent.transform());
        object.AddComponent<RectTransform>();
        return object;
    };
    GameObject& window = element("Window", canvas);
    GameObject& first = element("Close", window);
    GameObject& panel = element("Panel", canvas);
    // A second Close, after the window's in the order: when the first is hidden or destroyed, the
    // answer has to move on to this one.
    element("Close", panel);
    // Both are filled in by steps of the list and used by later ones, hence the capture by
    // reference.
    GameObject* later = nullptr;
    GameObject* holder = nullptr;

    // Missing is there at no step, so finding nothing must also stay right through the changes.
    const std::vector<const char*> names{"Close", "OkButton", "Panel", "Missing"};
    struct Step {
        const char* change;
        std::function<void()> make;
    };
    const std::vector<Step> steps{
        {"as built", [] {}},
        {"first hidden", [&] { first.SetActive(false); }},
        {"window hidden", [&] { first.SetActive(true); window.SetActive(false); }},
        {"window shown", [&] { window.SetActive(true); }},
        {"a class matches", [&] { panel.AddComponent<OkButton>(); }},
        {"first going away", [&] { Destroy(first); }},
        {"first gone", [&] { harness.Step(); }},
        {"one made later, first in order", [&] { later = &element("Close", canvas); later->transform().SetAsFirstSibling(); }},
        {"moved under the panel", [&] { later->transform().SetParent(&panel.transform()); }},
        // A plain object is walked through: moving it moves what is below it in the order.
        {"a plain holder with one inside, last", [&] {
             // The holder gets no RectTransform, unlike what element makes, yet the Close inside
             // it must still be found in its place.
             holder = &scene.CreateGameObject("Holder", &canvas.transform());
             element("Close", *holder);
         }},
        {"the holder put first", [&] { holder->transform().SetAsFirstSibling(); }},
        {"the holder moved under the panel", [&] { holder->transform().SetParent(&panel.transform()); }},
        {"moved under a plain object put first", [&] {
             GameObject& box = scene.CreateGameObject("Box", &canvas.transform());
             box.transform().SetAsFirstSibling();
             later->transform().SetParent(&box.transform());
         }},
        {"panel's class going away", [&] { Destroy(*panel.GetComponent<OkButton>()); }},
        {"panel going away", [&] { Destroy(panel); }},
        {"a new scene", [&] {
             // Comes last because the other steps work on objects of the first scene. What the
             // lookup kept from there must not be given for the new one.
             Scene& next = harness.EmptyScene();
             GameObject& canvasOfNext = next.CreateGameObject("Canvas");
             next.CreateGameObject("Close", &canvasOfNext.transform()).AddComponent<RectTransform>();
         }},
    };
    // One lookup serves all the steps; a new one for each would have nothing kept that could go
    // stale.
    BotLookup lookup;
    for (const Step& step : steps) {
        // No frame runs between a change and the looks, so a Destroy is checked in the very frame
        // it is called.
        step.make();
        for (const char* name : names) {
            EXPECT_EQ(lookup.FindActive(name), UiQuery::FindActiveByName(name)) << step.change << ": " << name;
        }
    }
}

}  // namespace
