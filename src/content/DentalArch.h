#pragma once

#include <vector>

#include "platform/math/Vector3.h"

// The U-shaped line the teeth of one jaw stand on, seen from the camera in front of the mouth: a half
// ellipse with the incisors at the front centre (nearest the camera) and the molars at the back. The
// teeth and the face's gums both follow it, so the gums always sit on the teeth. Positions are in the
// space of the jaw's teeth pivot; +x is the camera's right, which is the client's left.
class DentalArch {
public:
    struct Shape {
        float halfWidth = 0.19f;
        float depth = 0.25f;
        // z of the front centre.
        float frontZ = -0.08f;
    };

    // Half the gap between the biting edges of the two jaws, above and below y = 0.
    static constexpr float biteGap = 0.02f;
    // Height of the gum line above (top) or below (bottom) the biting plane.
    static constexpr float gumLine = 0.125f;
    // Thickness of the gums' roll along that line.
    static constexpr float gumRadius = 0.03f;

    static Shape Top() { return {}; }
    // A little narrower and further back, so the lower teeth close behind the upper ones.
    static Shape Bottom() { return {0.175f, 0.235f, -0.07f}; }

    // The point at angle theta (radians) along the arch: 0 the front centre, pi/2 the back of the
    // camera's right side; negative angles give the mirrored left side.
    static Vector3 Point(const Shape& shape, float theta, float y = 0.0f);
    // Degrees about y that turn an object's -z (its front) to face out of the arch at theta.
    static float Yaw(const Shape& shape, float theta);
    // Angles of the centres of teeth of these widths lined up from the front centre along one side,
    // with `gap` between neighbours. Widths too large for the side are shrunk alike; the widths used are
    // written back.
    static std::vector<float> Place(const Shape& shape, std::vector<float>& widths, float gap);
    // Points of the whole arch at height y, from the back left to the back right.
    static std::vector<Vector3> Path(const Shape& shape, float y, int samplesPerSide);
};
