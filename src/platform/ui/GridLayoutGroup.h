#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

// Lays its children out in rows of a fixed number of cells, from its top edge down, the rows centred
// across its width; each child's rect takes the cell's size. Children added at run time find their place
// the frame they arrive.
class GridLayoutGroup : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int constraintCount = 1;

    void LateUpdate() override;
    // Places the children now.
    void Arrange();
};
