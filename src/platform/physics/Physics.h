#pragma once

#include <array>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class Collider;
struct PhysicsSettings;

// The physics world's global settings and queries, as Unity's Physics: gravity, the layer collision
// matrix, ray casts and overlap tests. The engine calls Simulate once per fixed step.
class Physics {
public:
    static constexpr int AllLayers = ~0;

    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    // What QueryTriggerInteraction::UseGlobal means; queries hit triggers by default, as in Unity.
    static inline bool queriesHitTriggers = true;

    // The nearest hit along the ray; the direction need not be unit length. A ray that starts inside a
    // collider does not hit that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether OverlapSphere with the same arguments returns this collider, for a caller that already knows
    // which colliders it wants to look at. Exact for a collider of a static or kinematic body, or of none.
    static bool OverlapsSphere(const Collider& collider, const Vector3& position, float radius,
                               int layerMask = AllLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that the given layer touches, as a mask.
    static int GetLayerCollisionMask(int layer);
    // Names the layers and rebuilds the matrix from the settings; bad entries are logged and skipped.
    static void ApplySettings(const PhysicsSettings& settings);

    // One step of the world: bodies follow or drive their transforms, then the trigger callbacks run.
    static void Simulate(float step);
    // Pushes transforms that changed since the last step into the world, so queries see them at once.
    static void SyncTransforms();

    // Colliders currently in the world.
    static int colliderCount();
    // Default gravity and layers, for tests and a second boot.
    static void Reset();

private:
    friend class PhysicsWorld;
    static inline std::array<unsigned, 32> _collisionMasks = [] {
        std::array<unsigned, 32> masks{};
        masks.fill(~0u);
        return masks;
    }();
};
