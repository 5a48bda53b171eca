#include "treatments/FragmentBody.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace {
// Below this a fallen fragment is parked whether or not a camera sees it.
constexpr float fallLimit = -20.0f;
// How far below the bottom of the view, in viewport heights, a falling fragment is out of sight: far
// enough that the whole piece has left the screen, not only its centre.
constexpr float belowView = 0.1f;

// A body dropping under gravity goes on dropping: once it is well below the view it does not come back.
bool OutOfSight(const Rigidbody& body, const Vector3& position) {
    if (position.y < fallLimit) return true;
    const Camera* camera = Camera::main();
    if (camera == nullptr || body.velocity().y >= 0.0f) return false;
    const Vector3 viewport = camera->WorldToViewportPoint(position);
    return viewport.z > 0.0f && viewport.y < -belowView;
}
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
    if (!OutOfSight(body, body.position())) return false;
    HoldStill(body);
    body.SetVelocity(Vector3::zero);
    body.SetAngularVelocity(Vector3::zero);
    // Hidden too, so that a camera that moves later never finds it hanging in the air.
    if (MeshRenderer* renderer = body.gameObject().GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    return true;
}
