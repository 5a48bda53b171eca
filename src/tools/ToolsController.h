#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Picks the tool for the current cleaning stage and switches it on once its activation has filled up.
class ToolsController : public Component {
public:
    static inline Event<bool> Activated{"ToolsController.Activated"};
    static inline Event<float> ActivationProgressChanged{"ToolsController.ActivationProgressChanged"};
};
