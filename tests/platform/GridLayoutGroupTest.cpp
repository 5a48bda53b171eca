/*
 * Lays out five cells with a GridLayoutGroup and checks where a single harness Step puts them. The
 * settings and children are all in place before that Step, because positions, sizes and anchors
 * are read straight after it.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace {

TEST(GridLayoutGroupTest, ChildrenFillRowsFromTheTopEachRowCentredAcross) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& grid = scene.CreateGameObject("Grid", &canvas.transform());
    grid.AddComponent<RectTransform>().sizeDelta = {400, 400};
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 50};
    layout.spacing = {20, 10};
    layout.constraintCount = 3;
    RectTransform* cells[5];
    for (auto*& cell : cells) cell = &scene.CreateGameObject("Cell", &grid.transform()).AddComponent<RectTransform>();
    // A child without a rect takes no cell.
    scene.CreateGameObject("Plain", &grid.transform());
    harness.Step();

    // Three cells and two gaps span 340: the first cell's middle sits 120 left of the grid's.
    const Vector2 expected[] = {{-120, 0}, {0, 0}, {120, 0}, {-120, -60}, {0, -60}};
    // Columns are 100 + 20 apart and rows 50 + 10, so the second row sits at y -60. Its two cells
    // keep the first two columns, -120 and 0; centred as a pair they would be at -60 and 60.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(cells[i]->anchoredPosition.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(cells[i]->anchoredPosition.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(cells[i]->sizeDelta.x, 100) << i;
        EXPECT_FLOAT_EQ(cells[i]->anchorMin.y, 1) << i;
    }
}

}  // namespace
