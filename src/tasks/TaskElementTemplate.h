#pragma once

// The template of one element of the run-time task row: a 100 × 100 rect placed from the row's left edge,
// with an Image that the row ticks by changing its sprite.
class TaskElementTemplate {
public:
    static constexpr const char* templateName = "TaskElement";

    // Safe to call again: the template is rebuilt in place.
    static void Register();
};
