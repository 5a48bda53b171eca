/*
 * Checks the state that interface widgets keep and report: toggles and their groups, image fill,
 * the version counters of Text and Image, nested canvas groups, and finding objects by name. The
 * fixture supplies an empty scene with one canvas, on which helpers build objects that have a
 * RectTransform and an Image. Most tests call setters and read the result back directly; two send
 * real pointer input through the harness and step frames before looking. Refused values are
 * checked twice, by the unchanged state and by the message in the harness log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiQuery.h"
#include "support/GameHarness.h"

namespace {

// Stands for a game's button component that the scenario runner names by class.
class StartGameButton : public Component {};

class UiWidgetsTest : public ::testing::Test {
protected:
    // With no offset set, the object lies in the middle of its parent; under the canvas that is
    // the point (540, 960) which the toggle test presses.
    GameObject& UiObject(const char* name, Transform* parent = nullptr) {
        GameObject& object =
            scene.CreateGameObject(name, parent != nullptr ? parent : &canvasObject.transform());
        object.AddComponent<RectTransform>().sizeDelta = {200, 200};
        object.AddComponent<Image>();
        return object;
    }

    // The handler holds log by reference, and log is local to the test while the subscription
    // lives in the fixture. No toggle may therefore notify once the test body has returned.
    Toggle& MakeToggle(const char* name, std::vector<std::string>& log) {
        Toggle& toggle = UiObject(name).AddComponent<Toggle>();
        subscriptions.push_back(toggle.onValueChanged.Subscribe(
            [&log, name](bool on) { log.push_back(std::string(name) + (on ? " on" : " off")); }));
        return toggle;
    }

    // Each initializer below uses members declared before it, so keep this order.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    std::vector<Subscription> subscriptions;
};

TEST_F(UiWidgetsTest, ClickFlipsAToggleAndNotifiesWithTheNewValue) {
    std::vector<std::string> log;
    Toggle& toggle = MakeToggle("sound", log);
    // A new toggle starts on, which is why the click turns it off.
    ASSERT_TRUE(toggle.isOn());
    harness.input().Press({540, 960});
    harness.input().Release();
    harness.Step(2);
    EXPECT_FALSE(toggle.isOn());
    // Puts the value back silently, so the single "sound off" entry also proves that this call did
    // not notify.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);  // unchanged: no notification
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"sound off"}));
}

// Both toggles start on, so b is switched off quietly before joining and the group begins with a
// alone. Turning b on must switch a off first; the log fixes that order of notifications.
TEST_F(UiWidgetsTest, GroupKeepsOneToggleOn) {
    std::vector<std::string> log;
    ToggleGroup& group = canvasObject.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", log);
    Toggle& b = MakeToggle("b", log);
    b.SetIsOnWithoutNotify(false);
    a.SetGroup(&group);
    b.SetGroup(&group);

    b.SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a off", "b on"}));
    b.SetIsOn(false);  // the one that is on stays on
    EXPECT_TRUE(b.isOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&b}));

    // Lifts the rule that one toggle stays on, so the same call that was refused above now
    // succeeds.
    group.allowSwitchOff = true;
    b.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiWidgetsTest, GroupDestroyedFirstLeavesItsTogglesUngrouped) {
    std::vector<std::string> log;
    GameObject& holder = scene.CreateGameObject("holder");
    ToggleGroup& group = holder.AddComponent<ToggleGroup>();
    Toggle& toggle = MakeToggle("a", log);
    toggle.SetGroup(&group);
    Destroy(holder);
    harness.Step();
    EXPECT_EQ(toggle.group(), nullptr);
    // A group would refuse to switch off its only active toggle, so this succeeding shows that the
    // destroyed group is no longer consulted.
    toggle.SetIsOn(false);
    EXPECT_FALSE(toggle.isOn());
}

// Out-of-range amounts move to the nearer end of 0 to 1, and the ends themselves are kept. NaN has
// no nearer end, so it is refused and logged.
TEST_F(UiWidgetsTest, FillAmountIsClampedAndBadValuesAreRefused) {
    Image& image = *UiObject("timer").GetComponent<Image>();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    struct Case {
        float given, kept;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        image.SetFillAmount(c.given);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.kept) << "given " << c.given;
    }
    // A value away from 0 and 1, so that a NaN wrongly turned into either end would be noticed.
    image.SetFillAmount(0.5f);
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    EXPECT_TRUE(harness.log().Contains("Image: fill amount is not a number"));

    image.SetFillOrigin(static_cast<int>(Image::Origin360::Left));
    EXPECT_EQ(image.fillOrigin(), 3);
    // Origin 3 was valid for Radial360 but not here, so changing the method resets it to 0 and no
    // invalid origin is left behind.
    image.SetFillMethod(Image::FillMethod::Horizontal);  // has no fourth origin
    EXPECT_EQ(image.fillOrigin(), 0);
    image.SetFillOrigin(2);
    EXPECT_TRUE(harness.log().Contains("Image: fill origin 2 does not exist for this fill method"));
    EXPECT_EQ(image.fillOrigin(), 0);
}

// The version must move when the text, alignment or sprite really changes and stay put when a
// setter gets the current value or a refused one. Only equality is compared, so the size of the
// step is free.
TEST_F(UiWidgetsTest, VersionChangesOnlyWhenWhatIsDrawnChanges) {
    GameObject& object = UiObject("label");
    Text& text = object.AddComponent<Text>();
    Image& image = *object.GetComponent<Image>();
    Sprite tooth("tooth");

    unsigned version = text.version();
    text.SetText("Niveau 3 ✓");
    EXPECT_NE(text.version(), version);
    version = text.version();
    text.SetText("Niveau 3 ✓");
    // These two calls must leave the version alone for different reasons: -4 is refused and
    // logged, and white is already the text's colour.
    text.SetFontSize(-4);
    text.SetColor(Color::white);
    EXPECT_EQ(text.version(), version);
    EXPECT_TRUE(harness.log().Contains("Text: font size must be positive, got -4"));
    text.SetAlignment(TextAnchor::LowerRight);
    EXPECT_NE(text.version(), version);

    version = image.version();
    image.SetSprite(&tooth);
    EXPECT_NE(image.version(), version);
    version = image.version();
    image.SetSprite(&tooth);
    EXPECT_EQ(image.version(), version);
}

// The leaf has no group of its own; its values come from walking up through inner and outer.
// Alphas are clamped and then multiplied: 0.5 * 0.4 = 0.2, while 2.0 and -1.0 count as 1 and 0.
// One enabled group that does not block is enough to stop raycasts, unless the walk ended below
// it.
TEST_F(UiWidgetsTest, NestedCanvasGroupsCombine) {
    struct Case {
        const char* name;
        float outerAlpha, innerAlpha;
        bool outerBlocks, innerIgnoresParents, outerEnabled;
        float alpha;
        bool blocks;
    } cases[] = {
        {"alphas multiply", 0.5f, 0.4f, true, false, true, 0.2f, true},
        {"any group not blocking stops raycasts", 1.0f, 1.0f, false, false, true, 1.0f, false},
        {"ignoring parents stops the walk", 0.5f, 0.4f, false, true, true, 0.4f, true},
        {"a disabled group counts for nothing", 0.5f, 0.4f, false, false, false, 0.4f, true},
        {"alpha is read clamped", 2.0f, -1.0f, true, false, true, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& outer = UiObject("outer");
        GameObject& inner = UiObject("inner", &outer.transform());
        GameObject& leaf = UiObject("leaf", &inner.transform());
        CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
        outerGroup.alpha = c.outerAlpha;
        outerGroup.blocksRaycasts = c.outerBlocks;
        // Set from the same column as blocksRaycasts, so one expected value serves both queries on
        // the leaf.
        outerGroup.interactable = c.outerBlocks;
        outerGroup.SetEnabled(c.outerEnabled);
        CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
        innerGroup.alpha = c.innerAlpha;
        innerGroup.ignoreParentGroups = c.innerIgnoresParents;
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf), c.alpha, 1e-6f);
        EXPECT_EQ(CanvasGroup::BlocksRaycasts(leaf), c.blocks);
        EXPECT_EQ(CanvasGroup::IsInteractable(leaf), c.blocks);
        outer.SetActive(false);
    }
}

// The hidden panel comes first, so a search that ignored activity would return it. Its child is
// inactive only through the parent, which must count as well.
TEST_F(UiWidgetsTest, FindActiveByNameMatchesObjectOrClassNameAndSkipsInactiveObjects) {
    GameObject& hiddenPanel = UiObject("Panel");
    UiObject("Play", &hiddenPanel.transform()).AddComponent<StartGameButton>();
    hiddenPanel.SetActive(false);
    GameObject& shownPanel = UiObject("Panel");
    GameObject& play = UiObject("Play", &shownPanel.transform());
    play.AddComponent<StartGameButton>();
    scene.CreateGameObject("Settings");  // not an interface object: no RectTransform

    EXPECT_EQ(UiQuery::FindActiveByName("Panel"), shownPanel.GetComponent<RectTransform>());
    // Matches by the bare class name, although the class sits in an unnamed namespace.
    EXPECT_EQ(UiQuery::FindActiveByName("StartGameButton"), play.GetComponent<RectTransform>());
    EXPECT_EQ(UiQuery::FindActiveByName("Settings"), nullptr);
    EXPECT_EQ(UiQuery::FindActiveByName("Missing"), nullptr);
}

TEST_F(UiWidgetsTest, TappingTheScreenCentreOfAFoundObjectClicksIt) {
    GameObject& object = UiObject("Continue");
    RectTransform& rect = *object.GetComponent<RectTransform>();
    // Anchor and pivot are both the lower right corner, so the pivot lands at (1080 - 40, 60) =
    // (1040, 60). Unrotated, the 200 unit box would be centred 100 left of and 100 above it, at
    // (940, 160); the rotation swings that centre around the pivot.
    rect.anchorMin = rect.anchorMax = {1, 0};
    rect.pivot = {1, 0};
    rect.anchoredPosition = {-40, 60};
    object.transform().SetLocalEulerAngles({0, 0, 30});
    int clicks = 0;
    Subscription subscription = object.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });

    // The object is named "Continue", so it is its Button component that matches here.
    RectTransform* found = UiQuery::FindActiveByName("Button");
    ASSERT_EQ(found, &rect);
    const Vector2 point = UiQuery::ScreenCenter(*found);
    // The rotated rect's centre, not the centre of its unrotated box (940, 160).
    EXPECT_FALSE(point == Vector2(940, 160));
    harness.input().Press(point);
    harness.input().Release();
    harness.Step(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
