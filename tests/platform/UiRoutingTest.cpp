/*
 * Checks how presses, moves, releases and drags reach interface objects: which of several
 * overlapping objects is hit, when a button reports a click, and when a drag begins or takes the
 * click away. The fixture makes an empty scene with one canvas; a test adds boxes, panels and
 * buttons to it, feeds pointer input through the harness and steps frames so that it is handled.
 * Click subscriptions and drag areas write to one shared journal, which is compared as a whole,
 * order included. Canvas offsets are added straight to screen points, so the tests rely on one
 * canvas unit being one pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace {

// File-wide because AddComponent makes a DragArea without arguments, so it is handed no log of its
// own.
std::vector<std::string> journal;

// A drag area as gameplay code writes one: it takes the press and follows the drag.
class DragArea : public Component,
                 public IPointerDownHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { journal.push_back("down"); }
    // Logs the absolute position here and the delta in OnDrag, so a test sees both where the drag
    // started and how far each move went.
    void OnBeginDrag(PointerEventData& e) override { journal.push_back("begin " + e.position.ToString()); }
    void OnDrag(PointerEventData& e) override { journal.push_back("drag " + e.delta.ToString()); }
    void OnEndDrag(PointerEventData&) override { journal.push_back("end"); }
};

class UiRoutingTest : public ::testing::Test {
protected:
    // Tests in one process share the journal, so entries of an earlier test would otherwise show
    // up in the next comparison.
    void SetUp() override { journal.clear(); }

    // A centred square of `size` canvas units at `offset` from the centre, with an Image to be hit.
    GameObject& Box(const char* name, Vector2 offset, float size = 200, Transform* parent = nullptr) {
        // Without a parent the box becomes the last child of the canvas, so boxes made later lie
        // above earlier ones.
        GameObject& object =
            scene.CreateGameObject(name, parent != nullptr ? parent : &canvasObject.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = offset;
        rect.sizeDelta = {size, size};
        object.AddComponent<Image>();
        return object;
    }

    // Covers the whole canvas without drawing anything.
    GameObject& Panel(const char* name) {
        GameObject& object = scene.CreateGameObject(name, &canvasObject.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        // The anchors sit on opposite corners of the parent, so a zero sizeDelta adds nothing to
        // the parent's own size.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return object;
    }

    // A Box whose clicks are journalled as "click <name>". The handler keeps the name pointer, not
    // a copy of the text, so pass a string literal or something else that outlives the button.
    Button& ButtonAt(const char* name, Vector2 offset, Transform* parent = nullptr) {
        Button& button = Box(name, offset, 200, parent).AddComponent<Button>();
        subscriptions.push_back(
            button.onClick.Subscribe([name] { journal.push_back(std::string("click ") + name); }));
        return button;
    }

    // Presses and releases at the same point, then runs two frames, one for each input call, so
    // the click has arrived when this returns.
    void Tap(Vector2 screenPoint) {
        harness.input().Press(screenPoint);
        harness.input().Release();
        harness.Step(2);
    }

    // The order matters: each initializer uses members declared above it, and destruction runs in
    // reverse, so the subscriptions go before the harness.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    std::vector<Subscription> subscriptions;
    const Vector2 centre{540, 960};
};

// On the x axis a covers -100 to 100 and b covers -50 to 150 around the centre. An offset of 30
// lies in both, so sibling order decides; 130 lies in b alone, so b gets it even while a is on
// top.
TEST_F(UiRoutingTest, PressGoesToTheLaterOfTwoOverlappingSiblings) {
    Button& a = ButtonAt("a", {0, 0});
    ButtonAt("b", {50, 0});
    Tap(centre + Vector2(30, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"click b"}));

    journal.clear();
    a.transform().SetAsLastSibling();
    Tap(centre + Vector2(30, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"click a"}));

    journal.clear();
    Tap(centre + Vector2(130, 0));  // only b reaches here
    EXPECT_EQ(journal, (std::vector<std::string>{"click b"}));
}

// Each case puts a button in a fresh holder and, except in the first, a 400 unit blocker added
// after it and so above it. Only a blocker that is enabled, is a raycast target and sits in no
// group that lets raycasts through may swallow the tap.
TEST_F(UiRoutingTest, WhatLiesAboveAButtonDecidesWhetherItIsClicked) {
    enum class Above { Nothing, Blocker, BlockerNotATarget, BlockerInNonBlockingGroup, BlockerDisabled };
    struct Case {
        const char* name;
        Above above;
        bool clicks;
    } cases[] = {
        {"nothing above", Above::Nothing, true},
        {"an image above swallows the press", Above::Blocker, false},
        {"an image that is not a raycast target", Above::BlockerNotATarget, true},
        {"an image in a group that does not block raycasts", Above::BlockerInNonBlockingGroup, true},
        {"a disabled image", Above::BlockerDisabled, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& holder = Panel("holder");
        ButtonAt("button", {0, 0}, &holder.transform());
        if (c.above != Above::Nothing) {
            GameObject& blocker = Box("blocker", {0, 0}, 400, &holder.transform());
            if (c.above == Above::BlockerNotATarget) blocker.GetComponent<Image>()->raycastTarget = false;
            if (c.above == Above::BlockerDisabled) blocker.GetComponent<Image>()->SetEnabled(false);
            if (c.above == Above::BlockerInNonBlockingGroup)
                blocker.AddComponent<CanvasGroup>().blocksRaycasts = false;
        }
        Tap(centre);
        EXPECT_EQ(journal.size(), c.clicks ? 1u : 0u);
        // Hides this case's button, so it cannot take the next case's tap and pass for the new
        // one.
        holder.SetActive(false);
    }
}

// Two buttons share one place, so an empty journal proves two things: the front one did not click,
// and the press did not fall through to the one behind.
TEST_F(UiRoutingTest, ButtonThatCannotBePressedGetsNoClickAndStillCoversWhatIsBehind) {
    ButtonAt("behind", {0, 0});
    GameObject& panel = Panel("panel");
    Button& front = ButtonAt("front", {0, 0}, &panel.transform());

    front.interactable = false;
    Tap(centre);
    EXPECT_TRUE(journal.empty());

    // Made interactable again first, so that the group on the parent is the only thing left that
    // can disable the button.
    front.interactable = true;
    panel.AddComponent<CanvasGroup>().interactable = false;
    Tap(centre);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(front.currentSelectionState(), Selectable::SelectionState::Disabled);
}

// The buttons cover -300 to -100 and 100 to 300 on the x axis, so press and release each land
// squarely on a different one.
TEST_F(UiRoutingTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    ButtonAt("a", {-200, 0});
    ButtonAt("b", {200, 0});
    harness.input().Press(centre + Vector2(-200, 0));
    harness.input().Release(centre + Vector2(200, 0));
    harness.Step(3);
    EXPECT_TRUE(journal.empty());
}

// Steps after every input call so that the state can be read in between. The move to 300 is well
// outside the button's half width of 100.
TEST_F(UiRoutingTest, ButtonLooksPressedOnlyWhileHeldOverIt) {
    Button& button = ButtonAt("button", {0, 0});
    harness.input().Press(centre);
    harness.Step();
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    harness.input().Move(centre + Vector2(300, 0));
    harness.Step();
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
    harness.input().Move(centre);
    harness.Step();
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    harness.input().Release();
    harness.Step();
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(journal, (std::vector<std::string>{"click button"}));  // left and came back before release
}

TEST_F(UiRoutingTest, ButtonHiddenDuringThePressGetsNoClick) {
    Button& button = ButtonAt("button", {0, 0});
    harness.input().Press(centre);
    // The press has to be handled before the button is hidden, or there would be no press in
    // progress to cancel.
    harness.Step();
    button.gameObject().SetActive(false);
    harness.input().Release();
    harness.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(UiRoutingTest, PressedObjectDestroyedBeforeTheReleaseIsForgotten) {
    Button& button = ButtonAt("button", {0, 0});
    harness.input().Press(centre);
    harness.Step();
    // Stops the test here if the press was never recorded; the null check after the destruction
    // would then prove nothing.
    ASSERT_EQ(EventSystem::pointerPress(), &button.gameObject());
    Destroy(button.gameObject());
    // The object is gone after this frame, so button must not be used below. The event system must
    // hold null by now, not a pointer to the destroyed object.
    harness.Step();
    EXPECT_EQ(EventSystem::pointerPress(), nullptr);
    harness.input().Release();
    harness.Step();
    EXPECT_TRUE(journal.empty());
}

// The move past the threshold yields both "begin", at 540 + 20 = 560, and the first "drag". Its
// delta is counted from the previous pointer position, not from the press: 20 - 4 = 16.
TEST_F(UiRoutingTest, DragBeginsPastTheThresholdAndFollowsThePointer) {
    Box("area", {0, 0}, 600).AddComponent<DragArea>();
    harness.input().Press(centre);
    harness.input().Move(centre + Vector2(4, 0));   // within the threshold
    harness.input().Move(centre + Vector2(20, 0));  // past it
    harness.input().Move(centre + Vector2(20, 30));
    harness.input().Release();
    harness.Step(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "begin (560.00, 960.00)", "drag (16.00, 0.00)",
                                                 "drag (0.00, 30.00)", "end"}));
}

// The button takes the press, so the area logs no "down", yet the drag goes up to the area. The
// release at offset 50 is still over the button (half width 100), so only the drag can have
// cancelled the click.
TEST_F(UiRoutingTest, DragTakenByAnAncestorCancelsTheButtonsClick) {
    GameObject& area = Box("area", {0, 0}, 600);
    area.AddComponent<DragArea>();
    Button& button = ButtonAt("button", {0, 0}, &area.transform());
    harness.input().Press(centre);
    harness.input().Move(centre + Vector2(50, 0));
    harness.input().Release();
    harness.Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin (590.00, 960.00)", "drag (50.00, 0.00)", "end"}));
    EXPECT_FALSE(button.isPointerDown());
}

// The three stacked boxes all contain the centre, while "elsewhere" starts 300 units to its right.
// They are made bottom first and must be reported in the reverse order.
TEST_F(UiRoutingTest, RaycastAllListsTargetsTopFirstAndSkipsNonBlockingGroups) {
    GameObject& bottom = Box("bottom", {0, 0}, 400);
    GameObject& middle = Box("middle", {0, 0}, 300);
    GameObject& top = Box("top", {0, 0}, 200);
    Box("elsewhere", {400, 0});
    std::vector<GameObject*> hits;
    for (const RaycastResult& hit : EventSystem::RaycastAll(centre)) hits.push_back(hit.gameObject);
    EXPECT_EQ(hits, (std::vector<GameObject*>{&top, &middle, &bottom}));

    middle.AddComponent<CanvasGroup>().blocksRaycasts = false;
    hits.clear();
    for (const RaycastResult& hit : EventSystem::RaycastAll(centre)) hits.push_back(hit.gameObject);
    EXPECT_EQ(hits, (std::vector<GameObject*>{&top, &bottom}));
}

TEST_F(UiRoutingTest, HigherSortingOrderCanvasIsAboveAndPointerOverUiFollowsTheTargets) {
    GameObject& overlayObject = scene.CreateGameObject("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    ButtonAt("under", {0, 0});
    ButtonAt("over", {0, 0}, &overlayObject.transform());
    // The overlay was created last, so putting it below the first canvas shows that the sorting
    // order outranks creation order.
    overlay.sortingOrder = -1;
    Tap(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"click under"}));
    journal.clear();
    overlay.sortingOrder = 1;
    Tap(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"click over"}));

    harness.input().Move({10, 10});
    harness.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    harness.input().Move(centre);
    harness.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // No frame is stepped after this, so the answer must follow the canvases' present state and
    // not a result kept from the last frame.
    overlay.SetEnabled(false);
    canvas.SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

}  // namespace
