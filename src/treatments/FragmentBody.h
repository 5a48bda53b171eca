#pragma once

#include <string_view>

class Rigidbody;

// The physics body every treatment's fragment sits on: held still on its tooth until it breaks off, then
// falling, and parked once it has fallen out of sight so that it costs nothing while it falls for ever.
class FragmentBody {
public:
    static void HoldStill(Rigidbody& body);
    // A fragment's body as it wakes: held still, or an error naming the fragment when it has none.
    static void HoldStillOnWaking(Rigidbody* body, std::string_view fragment);
    // Holds a falling body still again, hidden, once it has dropped below the main camera's view, or below
    // the world's floor when no camera looks; true when it is held still.
    static bool ParkIfFallen(Rigidbody& body);
};
