#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "support/GameHarness.h"

namespace {

// The raycast places each rect from its parent's as it walks down; what it finds must be what each rect
// says of itself, however deep, stretched, pivoted, turned and scaled the rects are.
TEST(UiRaycastTest, HitsAreTheGraphicsWhoseOwnRectsContainThePointTopmostFirst) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    struct Node {
        int parent;  // index into the nodes made before, -1 for the canvas
        Vector2 anchorMin, anchorMax, pivot, position, size;
        float degrees, scale;
        bool image;
    };
    const std::vector<Node> nodes{
        {-1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 800}, 0, 1, true},
        {0, {0, 0}, {1, 0.5f}, {0, 1}, {40, 20}, {-100, 50}, 30, 1, true},
        {1, {0.2f, 0.2f}, {0.8f, 0.9f}, {1, 0}, {-10, 30}, {20, -40}, -45, 0.7f, true},
        {2, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 90}, 10, 1.6f, true},
        {0, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {250, 250}, 0, 1, false},
        {4, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 90, 0.5f, true},
        {-1, {0, 0}, {0.3f, 1}, {0.5f, 0.5f}, {100, 0}, {0, -300}, -20, 1.2f, true},
    };
    std::vector<GameObject*> made;
    for (const Node& n : nodes) {
        Transform& parent = n.parent < 0 ? canvasObject.transform() : made[n.parent]->transform();
        GameObject& object = scene.CreateGameObject("node", &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = n.anchorMin;
        rect.anchorMax = n.anchorMax;
        rect.pivot = n.pivot;
        rect.anchoredPosition = n.position;
        rect.sizeDelta = n.size;
        object.transform().SetLocalRotation(Quaternion::Euler(0, 0, n.degrees));
        object.transform().SetLocalScale({n.scale, n.scale, 1});
        if (n.image) object.AddComponent<Image>();
        made.push_back(&object);
    }
    harness.Step();

    int hitsSeen = 0;
    for (float x = 0; x <= 1080; x += 36) {
        for (float y = 0; y <= 1920; y += 48) {
            std::vector<const Graphic*> expected;
            for (const Graphic* graphic : Canvas::GraphicsInDrawOrder()) {
                if (RectTransformUtility::RectangleContainsScreenPoint(*graphic->rectTransform(), {x, y}))
                    expected.push_back(graphic);
            }
            std::reverse(expected.begin(), expected.end());
            std::vector<const Graphic*> hits;
            for (const RaycastResult& hit : EventSystem::RaycastAll({x, y})) hits.push_back(hit.graphic);
            ASSERT_EQ(hits, expected) << "at " << x << ", " << y;
            ASSERT_EQ(EventSystem::RaycastTopmost({x, y}).graphic, hits.empty() ? nullptr : hits.front())
                << "at " << x << ", " << y;
            hitsSeen += static_cast<int>(hits.size());
        }
    }
    // The grid meets every rect more than once, overlaps included.
    EXPECT_GT(hitsSeen, 200);
}

// The topmost hit under nested canvas groups must be the first graphic, topmost first, that the point
// falls in and whose groups (CanvasGroup::BlocksRaycasts, asked of the graphic's own object) let raycasts
// through: a group that ignores its parents lets them through again under one that blocks none.
TEST(UiRaycastTest, TopmostHitHonoursEveryCanvasGroupOnTheWayDown) {
    struct Group {
        int node;
        bool blocks, ignoresParents, enabled;
    };
    struct Case {
        const char* name;
        std::vector<Group> groups;
    };
    const std::vector<Case> cases{
        {"no groups", {}},
        {"the top panel blocks none", {{2, false, false, true}}},
        {"under a panel that blocks none, a child ignoring it", {{2, false, false, true}, {3, true, true, true}}},
        {"a child ignoring its parents, but blocking none itself", {{2, true, false, true}, {3, false, true, true}}},
        {"a disabled group", {{2, false, false, false}}},
        {"the whole canvas blocks none", {{0, false, false, true}}},
        {"a group on the graphic's own object", {{1, true, false, true}, {1, false, false, true}}},
        {"ignoring at depth two under two that block none",
         {{0, false, false, true}, {2, false, false, true}, {4, true, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness harness;
        Scene& scene = harness.EmptyScene();
        GameObject& canvasObject = scene.CreateGameObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        // 0: a full panel without a graphic; 1: an image under it; 2: a smaller image over it; 3, 4: images
        // below 2, the second inside the first.
        const int parents[] = {-1, 0, 0, 2, 3};
        const Vector2 sizes[] = {{0, 0}, {-100, -100}, {-400, -600}, {-200, -300}, {-100, -100}};
        std::vector<GameObject*> made;
        for (int i = 0; i < 5; ++i) {
            Transform& parent = parents[i] < 0 ? canvasObject.transform() : made[parents[i]]->transform();
            GameObject& object = scene.CreateGameObject("node", &parent);
            RectTransform& rect = object.AddComponent<RectTransform>();
            rect.anchorMin = {0, 0};
            rect.anchorMax = {1, 1};
            rect.sizeDelta = sizes[i];
            if (i > 0) object.AddComponent<Image>();
            made.push_back(&object);
        }
        for (const Group& g : c.groups) {
            CanvasGroup& group = made[g.node]->AddComponent<CanvasGroup>();
            group.blocksRaycasts = g.blocks;
            group.ignoreParentGroups = g.ignoresParents;
            group.SetEnabled(g.enabled);
        }
        harness.Step();
        for (float x = 0; x <= 1080; x += 60) {
            for (float y = 0; y <= 1920; y += 80) {
                const Graphic* expected = nullptr;
                const std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
                for (auto it = graphics.rbegin(); it != graphics.rend() && expected == nullptr; ++it) {
                    if (RectTransformUtility::RectangleContainsScreenPoint(*(*it)->rectTransform(), {x, y}) &&
                        CanvasGroup::BlocksRaycasts((*it)->gameObject()))
                        expected = *it;
                }
                ASSERT_EQ(EventSystem::RaycastTopmost({x, y}).graphic, expected) << "at " << x << ", " << y;
            }
        }
    }
}

// The topmost hit is found on a copy of the canvases' trees kept from one test to the next: whatever changes
// between two tests, the hit must be the one a fresh walk of the scene finds (RaycastAll's first), and each
// change here moves the hit somewhere, so a copy that missed it would answer with the old one.
TEST(UiRaycastTest, TopmostHitFollowsEveryChangeBetweenTwoTests) {
    struct Made {
        Scene* scene;
        GameObject *canvas, *left, *right, *top, *strip;
        Image *leftImage, *rightImage, *topImage, *stripImage;
    };
    struct Case {
        const char* name;
        void (*change)(Made&);
    };
    const std::vector<Case> cases{
        {"the top image moves", [](Made& m) { m.top->GetComponent<RectTransform>()->anchoredPosition = {300, -400}; }},
        {"the top image is turned and shrunk",
         [](Made& m) {
             m.top->transform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
             m.top->transform().SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"the top image is disabled", [](Made& m) { m.topImage->SetEnabled(false); }},
        {"the top image stops being a target", [](Made& m) { m.topImage->raycastTarget = false; }},
        {"the top object is deactivated", [](Made& m) { m.top->SetActive(false); }},
        {"the top image is destroyed", [](Made& m) { Destroy(*m.topImage); }},
        {"the top object is destroyed", [](Made& m) { Destroy(*m.top); }},
        {"the left panel's group stops blocking",
         [](Made& m) { m.left->GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"the right panel's group is disabled",
         [](Made& m) { m.right->GetComponent<CanvasGroup>()->SetEnabled(false); }},
        {"the left panel is put last", [](Made& m) { m.left->transform().SetAsLastSibling(); }},
        {"the top image moves under the left panel",
         [](Made& m) { m.top->transform().SetParent(&m.left->transform(), false); }},
        {"the top image moves under a plain object",
         [](Made& m) {
             GameObject& plain = m.scene->CreateGameObject("plain", &m.canvas->transform());
             m.top->transform().SetParent(&plain.transform(), false);
         }},
        {"a new image covers the canvas",
         [](Made& m) {
             GameObject& cover = m.scene->CreateGameObject("cover", &m.canvas->transform());
             RectTransform& rect = cover.AddComponent<RectTransform>();
             rect.anchorMin = {0, 0};
             rect.anchorMax = {1, 0.5f};
             rect.sizeDelta = {0, 0};
             cover.AddComponent<Image>();
         }},
        {"the disabled strip is enabled", [](Made& m) { m.stripImage->SetEnabled(true); }},
        {"a canvas above takes the screen",
         [](Made& m) {
             GameObject& above = m.scene->CreateGameObject("above");
             above.AddComponent<Canvas>().sortingOrder = 5;
             GameObject& image = m.scene->CreateGameObject("aboveImage", &above.transform());
             RectTransform& rect = image.AddComponent<RectTransform>();
             rect.sizeDelta = {500, 500};
             image.AddComponent<Image>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness harness;
        Made m{&harness.EmptyScene()};
        m.canvas = &m.scene->CreateGameObject("Canvas");
        m.canvas->AddComponent<Canvas>();
        // Two panels side by side, each an image, the right one under a group that blocks no raycasts; an
        // image over the middle of both, and a disabled strip along the bottom, both above the panels.
        auto make = [&](const char* name, Vector2 min, Vector2 max, Image** image) {
            GameObject& object = m.scene->CreateGameObject(name, &m.canvas->transform());
            RectTransform& rect = object.AddComponent<RectTransform>();
            rect.anchorMin = min;
            rect.anchorMax = max;
            rect.sizeDelta = {0, 0};
            *image = &object.AddComponent<Image>();
            return &object;
        };
        m.left = make("left", {0, 0}, {0.5f, 1}, &m.leftImage);
        m.right = make("right", {0.5f, 0}, {1, 1}, &m.rightImage);
        m.top = make("top", {0.3f, 0.3f}, {0.7f, 0.7f}, &m.topImage);
        m.strip = make("strip", {0, 0}, {1, 0.15f}, &m.stripImage);
        m.stripImage->SetEnabled(false);
        m.left->AddComponent<CanvasGroup>();
        m.right->AddComponent<CanvasGroup>().blocksRaycasts = false;
        harness.Step();

        auto hits = [] {
            std::vector<const Graphic*> found;
            for (float x = 0; x <= 1080; x += 60) {
                for (float y = 0; y <= 1920; y += 80) {
                    const std::vector<RaycastResult> all = EventSystem::RaycastAll({x, y});
                    const Graphic* fresh = all.empty() ? nullptr : all.front().graphic;
                    EXPECT_EQ(EventSystem::RaycastTopmost({x, y}).graphic, fresh) << "at " << x << ", " << y;
                    found.push_back(fresh);
                }
            }
            return found;
        };
        const std::vector<const Graphic*> before = hits();
        c.change(m);
        harness.Step();
        EXPECT_NE(hits(), before) << "the change moved no hit";
    }
}

}  // namespace
