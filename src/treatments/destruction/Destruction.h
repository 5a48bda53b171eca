#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A broken part of a tooth that is rebuilt piece by piece.
class Destruction : public Component {
public:
    static inline Event<> Removed{"Destruction.Removed"};
};
