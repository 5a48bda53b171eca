#pragma once

#include <string>
#include <utility>

#include "platform/events/TraceValue.h"

// A flat picture drawn in the interface or on a quad, such as an emoji or the chair's skin.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string name) : name(std::move(name)) {}

    std::string name;

    // The trace names a sprite by its name.
    void WriteTrace(std::string& out) const { WriteTraceString(out, name); }
};
