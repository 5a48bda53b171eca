#pragma once

class Rigidbody;
class Transform;

// The physics body every treatment's fragment sits on: held still on its tooth until it breaks off, then
// falling, and parked once it has fallen out of the world so that it does not fall for ever.
class FragmentBody {
public:
    static void HoldStill(Rigidbody& body);
    // Holds a fallen body still again once it is below the world's floor.
    static void ParkIfFallen(Rigidbody& body, const Transform& transform);
};
