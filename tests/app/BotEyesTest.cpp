/*
 * Puts a button on a canvas in an empty scene and checks when the bot counts it as tappable and
 * when it taps one. The first test changes the screen, runs a frame and asks BotEyes for a tap
 * point by name. The second lets AutoplayBot act through a queued finger, frame by frame, while
 * the test plays the part of an ad whose countdown runs out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "AutoplayBot.h"
#include "BotEyes.h"
#include "QueuedBotFinger.h"
#include "content/UiBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

// A canvas with one button, as the bot finds it on screen.
struct ButtonScreen {
    // The members build on one another in this order: the scene comes from the harness, the canvas
    // from the scene, the button from the canvas. Reordering them would use a reference before it
    // is bound.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvas = [this]() -> GameObject& {
        GameObject& object = scene.CreateGameObject("Canvas");
        object.AddComponent<Canvas>();
        return object;
    }();
    RectTransform& button = UiBuilder::LabelledButton(canvas, "StartGameButton", {0.5f, 0.2f}, {0, 0},
                                                      {400, 150}, Color::green, "开始", 60);
};

TEST(BotEyesTest, AButtonIsTappableOnlyWhenATapThereWouldReachIt) {
    struct Case {
        const char* name;
        std::function<void(ButtonScreen&)> arrange;
        bool tappable;
    };
    const Case cases[] = {
        {"shown", [](ButtonScreen&) {}, true},
        {"covered by a panel",
         [](ButtonScreen& s) {
             // Made after the button, so it comes later among the canvas's children and lies over
             // it. Half transparent, it leaves the button visible but out of reach.
             UiBuilder::AddImage(UiBuilder::Stretch(s.canvas, "Cover"), Color(0, 0, 0, 0.5f));
         },
         false},
        {"still fading in",
         [](ButtonScreen& s) { s.button.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f; }, false},
        {"in a group that takes no touches",
         [](ButtonScreen& s) { s.button.gameObject().AddComponent<CanvasGroup>().interactable = false; },
         false},
        {"switched off",
         [](ButtonScreen& s) { s.button.gameObject().GetComponent<Button>()->interactable = false; }, false},
        {"hidden", [](ButtonScreen& s) { s.button.gameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        // A new screen for each case, so one case's change cannot carry over into the next.
        ButtonScreen screen;
        c.arrange(screen);
        screen.harness.Step();
        EXPECT_EQ(BotEyes().Tappable("StartGameButton").has_value(), c.tappable) << c.name;
    }
}

TEST(BotEyesTest, TheBotClosesAnAdOnlyOnceItsCountdownIsOver) {
    ButtonScreen screen;
    RectTransform& panel = UiBuilder::Stretch(screen.canvas, "Ad");
    UiBuilder::AddImage(panel, Color(0, 0, 0, 0.9f));
    GameObject& ad = panel.gameObject();
    Text& countdown = UiBuilder::AddText(
        UiBuilder::Element(ad, "AdCountdown", {0.5f, 0.5f}, {0, 0}, {600, 200}), "3", 120, Color::white);
    RectTransform& close = UiBuilder::LabelledButton(ad, "AdCloseButton", {1, 1}, {-150, -110}, {240, 120},
                                                     Color::gray, "Close", 44);
    int closes = 0;
    // Hiding the panel takes the close button away with it, so a further tap has nothing to land
    // on.
    Subscription closing = close.gameObject().GetComponent<Button>()->onClick.Subscribe([&] {
        ++closes;
        ad.SetActive(false);
    });
    screen.harness.Step();

    AutoplayBot bot(0, std::cout);
    QueuedBotFinger finger(screen.harness.input());
    // The bot acts before each frame, on the screen as the frame before left it.
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            bot.Drive(finger);
            screen.harness.Step();
        }
    };
    // The close button is on screen all through these 60 frames, 20 for each number, so the
    // countdown's text is the one thing that changes before the tap is wanted.
    for (const char* seconds : {"3", "2", "1"}) {
        countdown.SetText(seconds);
        play(20);
    }
    EXPECT_EQ(closes, 0) << "closed while the countdown ran: the reward would be lost";
    countdown.SetText("Reward earned");
    play(40);
    EXPECT_EQ(closes, 1);
}

}  // namespace
