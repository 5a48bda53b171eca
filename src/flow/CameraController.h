#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Moves the camera between the client's face and the mouth, and tells when a wait between shots is over.
class CameraController : public Component {
public:
    static inline Event<> OnWaitingStop{"CameraController.OnWaitingStop"};
};
