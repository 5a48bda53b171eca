/*
 * Tracks the enabled cameras in one shared list and converts points between world, viewport and
 * screen space. A world point goes through the view matrix, the projection matrix and the divide
 * by w; the way back is worked out from the transform and lens directly, without inverting either
 * matrix. The screen variants wrap the viewport ones with the pixel size. Both matrices are cached
 * in mutable members by const methods, so calls on one camera from several threads need outside
 * locking.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/math/Vector4.h"
#include "platform/scene/Transform.h"

// The list holds raw pointers, so a camera has to leave it before its memory goes, even if it was
// not disabled first.
Camera::~Camera() {
    Forget();
}

void Camera::OnEnable() {
    // A repeated enable adds nothing and keeps the camera's place, on which main() depends for its
    // order.
    if (std::find(_enabled.begin(), _enabled.end(), this) == _enabled.end()) _enabled.push_back(this);
}

void Camera::OnDisable() {
    Forget();
}

void Camera::Forget() {
    std::erase(_enabled, this);
}

Camera* Camera::main() {
    for (Camera* camera : _enabled) {
        if (camera->isMain) return camera;
    }
    return _enabled.empty() ? nullptr : _enabled.front();
}

float Camera::aspect() const {
    // Zero in _aspect means that the screen decides, and it is asked again at each call rather
    // than stored.
    return _aspect > 0.0f ? _aspect
                          : static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

void Camera::SetAspect(float value) {
    // Negated so that NaN is refused along with zero and negatives; the earlier aspect stays.
    if (!(value > 0.0f)) {
        Log::Error(fmt::format("Camera on '{}' cannot have aspect {}", name(), value));
        return;
    }
    _aspect = value;
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Vector3 position = transform().position();
    const Quaternion rotation = transform().rotation();
    // Exactly the same pose, not a near one: the matrix must be the one made from it.
    const bool same = _viewMade && position.x == _viewPosition.x && position.y == _viewPosition.y &&
                      position.z == _viewPosition.z && rotation.x == _viewRotation.x &&
                      rotation.y == _viewRotation.y && rotation.z == _viewRotation.z && rotation.w == _viewRotation.w;
    if (!same) {
        const Matrix4x4 cameraToWorld = Matrix4x4::TRS(position, rotation, Vector3::one);
        // The flip comes after the inverse, in camera space: a point 5 units in front ends up at z
        // = -5.
        _worldToCamera = Matrix4x4::Scale(Vector3(1, 1, -1)) * cameraToWorld.inverse();
        _viewPosition = position;
        _viewRotation = rotation;
        _viewMade = true;
    }
    return _worldToCamera;
}

Matrix4x4 Camera::projectionMatrix() const {
    // Uses aspect() rather than _aspect, so a resized screen changes the key and the matrix is
    // made again.
    const float lens[6] = {orthographic ? 1.0f : 0.0f, fieldOfView, aspect(), nearClipPlane, farClipPlane,
                           orthographicSize};
    // Compared bit for bit: the same bits make the same matrix.
    if (_projectionMade && std::memcmp(lens, _lens, sizeof lens) == 0) return _projection;
    if (orthographic) {
        // Size 5 with aspect 2 spans -10..10 across and -5..5 up.
        float halfWidth = orthographicSize * lens[2];
        _projection = Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                                       farClipPlane);
    } else {
        _projection = Matrix4x4::Perspective(fieldOfView, lens[2], nearClipPlane, farClipPlane);
    }
    std::memcpy(_lens, lens, sizeof lens);
    _projectionMade = true;
    return _projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // A point in the camera's own plane has no projection; keep the sign and avoid dividing by zero.
    float w = Mathf::Abs(clip.w) < 1e-7f ? (clip.w < 0 ? -1e-7f : 1e-7f) : clip.w;
    // Maps -1..1 to 0..1, so the centre lands on 0.5. The z is a distance, not a depth value, and
    // turns negative behind the camera, where a perspective x and y come out mirrored: check z
    // before using them.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float ndcX = viewport.x * 2.0f - 1.0f;
    float ndcY = viewport.y * 2.0f - 1.0f;
    // In perspective the visible height grows with distance: at 60 degrees and z = 10 the half
    // height is 10 * tan(30°), about 5.77.
    float halfHeight =
        orthographic ? orthographicSize : viewport.z * Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 local{ndcX * halfHeight * aspect(), ndcY * halfHeight, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // A perspective camera needs a near plane other than 0 here: at 0 this point is the camera's
    // own position and the ray below has no direction.
    Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
    if (orthographic) return Ray(nearPoint, transform().forward());
    return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}
