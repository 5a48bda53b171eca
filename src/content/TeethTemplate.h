#pragma once

// The clients' teeth sets, registered as templates: "Teeth_Human" and "Teeth_Animal" (larger canines).
// Each is a Teeth root with the four quadrant groups and the 28 teeth on two arches, every tooth with its
// healthy view, a marker view per issue kind, a glow when fixed and a sparkle.
class TeethTemplate {
public:
    static constexpr const char* human = "Teeth_Human";
    static constexpr const char* animal = "Teeth_Animal";
    static constexpr int teethPerGroup = 7;
    static constexpr int issueViewCount = 10;

    // Registers (again, by name) both templates; needs ClientArt's materials when they are built.
    static void Register();
};
