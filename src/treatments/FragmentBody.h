#pragma once

#include <string_view>

class Rigidbody;

// The physics body every treatment's fragment sits on: held still on its tooth until it breaks off, then
// falling, and parked once it has fallen out of the world so that it does not fall for ever.
class FragmentBody {
public:
    static void HoldStill(Rigidbody& body);
    // A fragment's body as it wakes: held still, or an error naming the fragment when it has none.
    static void HoldStillOnWaking(Rigidbody* body, std::string_view fragment);
    // Holds a fallen body still again once it is below the world's floor; true when it is held still.
    static bool ParkIfFallen(Rigidbody& body);
};
