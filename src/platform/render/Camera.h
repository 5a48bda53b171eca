#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Ray.h"
#include "platform/scene/Component.h"

// A view of the scene: looks along its transform's forward (+z) and projects onto the whole screen.
// Screen points are pixels from the bottom-left corner; viewport points run 0..1 the same way; in both, z
// is the distance in front of the camera along its forward. The camera's scale is ignored.
class Camera : public Component {
public:
    ~Camera() override;

    // The first enabled camera marked isMain (Unity's MainCamera tag); with none marked, the first enabled
    // camera; null when no camera is enabled. "First" is in the order they were enabled.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras() { return _enabled; }

    bool isMain = false;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    // Lower depths draw first.
    float depth = 0.0f;

    // Width over height: the screen's unless set.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect() { _aspect = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;

    // World to view space; view space looks down -z, so z is negated relative to the camera's own axes.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // View to clip space, OpenGL depth range.
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, as Unity's; straight ahead for an orthographic camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Forget();

    float _aspect = 0.0f;
    // worldToCameraMatrix for the pose it was last made for: the game and the bot project many points a
    // frame from a camera that moves at most once.
    mutable Vector3 _viewPosition;
    mutable Quaternion _viewRotation;
    mutable Matrix4x4 _worldToCamera;
    mutable bool _viewMade = false;
    // projectionMatrix likewise, for the lens it was made for: making it takes a tangent.
    mutable float _lens[6] = {};
    mutable Matrix4x4 _projection;
    mutable bool _projectionMade = false;
    static inline std::vector<Camera*> _enabled;
};
