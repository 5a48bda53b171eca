#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Face;
class Transform;

// The root of a spawned teeth set: its four quadrant groups, which hang from the face's jaw pivots once set
// up.
class Teeth : public Component {
public:
    Ref<Transform> topRight;
    Ref<Transform> topLeft;
    Ref<Transform> botLeft;
    Ref<Transform> botRight;

    // The groups keep their local pose under the pivots, so the teeth follow the jaws.
    void SetUp(Face& currentFace);
};
