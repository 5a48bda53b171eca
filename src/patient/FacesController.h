#pragma once

#include "flow/StageConfig.h"
#include "patient/Face.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Puts the client's face in the chair at the start of each stage.
class FacesController : public Component {
public:
    static inline Event<Face*, StageConfig*> FaceSpawned{"FacesController.FaceSpawned"};
};
