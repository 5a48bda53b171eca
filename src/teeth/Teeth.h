#pragma once

#include "platform/scene/Component.h"

class Face;
class Transform;

// The root of a spawned teeth set: its four quadrant groups, which hang from the face's jaw pivots once set
// up.
class Teeth : public Component {
public:
    Transform* topRight = nullptr;
    Transform* topLeft = nullptr;
    Transform* botLeft = nullptr;
    Transform* botRight = nullptr;

    // The groups keep their local pose under the pivots, so the teeth follow the jaws.
    void SetUp(Face& currentFace);
};
