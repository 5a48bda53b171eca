/*
 * Overwrites the anchors, pivot, size and position of its direct children that have a
 * RectTransform at each LateUpdate, so values set on them elsewhere do not last.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

void GridLayoutGroup::LateUpdate() { Arrange(); }

void GridLayoutGroup::Arrange() {
    const int columns = std::max(1, constraintCount);
    const float rowWidth = cellSize.x * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1);
    int index = 0;
    for (Transform* child : transform().children()) {
        auto* rect = child->gameObject().GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const int column = index % columns;
        const int row = index / columns;
        rect->anchorMin = Vector2(0.5f, 1);
        rect->anchorMax = Vector2(0.5f, 1);
        rect->pivot = Vector2(0.5f, 1);
        rect->sizeDelta = cellSize;
        // With 3 columns of 100 and a spacing of 10, rowWidth is 320 and the columns centre on
        // -110, 0 and 110.
        rect->anchoredPosition = Vector2(-rowWidth * 0.5f + cellSize.x * 0.5f + (cellSize.x + spacing.x) * column,
                                         -(cellSize.y + spacing.y) * row);
        // Children without a rect never get here, so they leave no empty cell.
        ++index;
    }
}
