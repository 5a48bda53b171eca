#pragma once

#include <string>

#include "platform/events/TraceValue.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

// Scene objects and transforms appear in the event trace by their object's name, as components do. Found by
// argument-dependent lookup from the trace writer, so an event header that carries them includes this.
inline void WriteTraceValue(std::string& out, const GameObject& object) {
    WriteTraceString(out, object.name);
}
inline void WriteTraceValue(std::string& out, const Transform& transform) {
    WriteTraceString(out, transform.gameObject().name);
}
