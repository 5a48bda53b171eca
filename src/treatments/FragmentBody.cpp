#include "treatments/FragmentBody.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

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

void FragmentBody::ParkIfFallen(Rigidbody& body, const Transform& transform) {
    // A body held still is parked already: only a falling one can fall out of the world, and the fragments
    // still on their teeth, most of them, cost no world position each frame.
    if (body.isKinematic) return;
    if (transform.position().y >= fallLimit) return;
    HoldStill(body);
    body.SetVelocity(Vector3::zero);
    body.SetAngularVelocity(Vector3::zero);
}
