/*
 * Moves the four groups of a teeth set from its root to the face's jaw pivots. A missing group or
 * pivot is logged and skips that group alone.
 */
#include "teeth/Teeth.h"

#include <string>

#include "patient/Face.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace {

void Attach(Transform* group, Transform* pivot, const char* groupName, const char* pivotName) {
    if (group == nullptr) {
        Log::Error(std::string("Teeth.SetUp: the teeth set has no ") + groupName + " group");
        return;
    }
    if (pivot == nullptr) {
        Log::Error(std::string("Teeth.SetUp: the face has no ") + pivotName);
        return;
    }
    group->SetParent(pivot, false);
}

}  // namespace

// Afterwards the attached groups no longer hang from this object, so whoever destroys the set must
// destroy them separately.
void Teeth::SetUp(Face& currentFace) {
    Attach(topRight, currentFace.topTeethPivot, "topRight", "topTeethPivot");
    Attach(topLeft, currentFace.topTeethPivot, "topLeft", "topTeethPivot");
    Attach(botLeft, currentFace.botTeethPivot, "botLeft", "botTeethPivot");
    Attach(botRight, currentFace.botTeethPivot, "botRight", "botTeethPivot");
}
