#include "treatments/FragmentBody.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Below this a fallen fragment is parked.
constexpr float fallLimit = -20.0f;
}  // namespace

void FragmentBody::HoldStill(Rigidbody& body) {
    body.isKinematic = true;
    body.useGravity = false;
}

void FragmentBody::HoldStillOnWaking(Rigidbody* body, std::string_view fragment) {
    if (body == nullptr) {
        Log::Error(std::string(fragment) + ": no Rigidbody on the fragment");
        return;
    }
    HoldStill(*body);
}

bool FragmentBody::ParkIfFallen(Rigidbody& body) {
    // One held still is parked already, or never fell: only a falling one is looked at, and where the
    // physics world has it, which is its transform's place without a walk up the hierarchy.
    if (body.isKinematic) return true;
    if (body.position().y >= fallLimit) return false;
    HoldStill(body);
    body.SetVelocity(Vector3::zero);
    body.SetAngularVelocity(Vector3::zero);
    return true;
}
