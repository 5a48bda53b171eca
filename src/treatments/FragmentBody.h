#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"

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
    // Parks what has fallen out of sight among a treatment's falling fragments and forgets it, and the
    // fragments that are gone; the others keep falling.
    template <class Fragment>
    static void ParkFallen(std::vector<Ref<Fragment>>& falling);
};

template <class Fragment>
void FragmentBody::ParkFallen(std::vector<Ref<Fragment>>& falling) {
    for (size_t i = 0; i < falling.size();) {
        Fragment* fragment = falling[i];
        if (fragment != nullptr && !fragment->ParkIfFallen()) {
            ++i;
            continue;
        }
        falling[i] = falling.back();
        falling.pop_back();
    }
}
