#pragma once

class GameObject;

// The task row of the heads-up display, built in code in units of the 1080 x 1920 reference canvas: three
// slots, each with the icon of its task's kind, the halo that swells while the task is in progress, the
// tick once it is done and the count of teeth still to fix; the caption naming the task in progress above
// them, and the sparkles of the decorative tasks.
class TaskRowBuilder {
public:
    static void Build(GameObject& hud);
};
