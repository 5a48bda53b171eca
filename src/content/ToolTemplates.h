#pragma once

// The nine dental tools, registered as templates under the names the tools controller loads ("Pivot_Drill"
// to "Pivot_Suction"). Each is a mover at the centre of the arches with an aiming circle, a model carrying
// the Tool, its kinematic body and its trigger capsule on the "Tool" layer, a head at the tip that the
// rotation swapper turns, and the particles that play while the tool works.
class ToolTemplates {
public:
    // Distance from the mover to the tip along the mover's -z, where the front teeth are.
    static constexpr float reach = 0.17f;
    // Radius of the contact volume until the tool's record sets it.
    static constexpr float contactRadius = 0.012f;

    // The scene's cable: a rope of jointed links drawn as a tube, with a clip at its end.
    static constexpr const char* ropeTemplateName = "ToolRope";

    // Registers (again, by name) all nine templates, with their materials and the aiming circle's sprite.
    static void Register();
};
