#include "treatments/FragmentBody.h"

#include <string>

#include "platform/core/Time.h"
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

// The main camera's view, a margin below its bottom, as a plane along the camera's right axis: every
// falling fragment is tested against it each frame, so it is worked out once a frame for the camera's
// pose there rather than through a projection per fragment.
struct SightFloor {
    int frame = -1;
    const Camera* camera = nullptr;
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    Vector3 point;
    Vector3 normal;  // towards the view
    Vector3 forward;

    void Follow(const Camera& eye) {
        const Transform& t = eye.transform();
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        if (frame == Time::frameCount() && camera == &eye && position == cameraPosition &&
            rotation == cameraRotation)
            return;
        frame = Time::frameCount();
        camera = &eye;
        cameraPosition = position;
        cameraRotation = rotation;
        const Ray edge = eye.ViewportPointToRay(Vector3(0.5f, -belowView, 0));
        point = edge.origin;
        forward = t.forward();
        normal = Vector3::Cross(t.right(), edge.direction);
        const Vector3 middle = eye.ViewportToWorldPoint(Vector3(0.5f, 0.5f, eye.nearClipPlane + 1.0f));
        if (Vector3::Dot(normal, middle - point) < 0) normal = -normal;
    }

    bool Below(const Vector3& position) const {
        return Vector3::Dot(forward, position - cameraPosition) > 0.0f &&
               Vector3::Dot(normal, position - point) < 0.0f;
    }
};

// A body dropping under gravity goes on dropping: once it is well below the view it does not come back.
bool OutOfSight(const Rigidbody& body, const Vector3& position) {
    if (position.y < fallLimit) return true;
    const Camera* camera = Camera::main();
    if (camera == nullptr || body.velocity().y >= 0.0f) return false;
    static SightFloor floor;
    floor.Follow(*camera);
    return floor.Below(position);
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
