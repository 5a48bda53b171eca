#pragma once

#include "platform/math/Vector3.h"

class GameObject;

// The braces view of one tooth: the blinking placeholder a bracket is glued over, the bracket, and the two
// halves of the wire that reach out towards the brackets of the neighbouring teeth.
class BracesTemplate {
public:
    // Share of the tooth's width the bracket covers.
    static constexpr float bracketShare = 0.48f;

    // Fills `view`, which sits at the centre of a tooth of `toothSize` whose gums are on `gumSide` (+1
    // above, the top jaw; -1 below).
    static void Build(GameObject& view, const Vector3& toothSize, float gumSide);
};
