/*
 * Answers ray and sphere queries and keeps the layer collision matrix. A query runs in two stages:
 * Bullet's broadphase tree yields objects whose boxes are near, then each collider is filtered by
 * layer and trigger flag and tested against its own shape. A compound is one entry in the tree, so
 * its children are looked up and tested one by one. Queries do not push changed transforms first;
 * a caller that has just moved something calls SyncTransforms before asking. Matrix changes are
 * written to both layers' rows, then the world refreshes the filters its objects carry.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CompoundBody.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace {

// Far enough for any scene of this game; Bullet's tree walk needs a finite end.
constexpr float longestRay = 1e5f;

// UseGlobal is resolved when a query starts, so one query sees a single answer throughout; a value
// other than Collide or UseGlobal leaves triggers out.
bool HitsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < LayerMask::layerCount) return true;
    Log::Error(std::string("Physics.") + what + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

// Masking to five bits keeps the callers' shifts within 0..31: a layer of 33 reads as 1.
int LayerOf(const Collider& collider) {
    return collider.gameObject().layer & 31;
}

// Walks the broadphase tree along the ray; each candidate is tested exactly against its shape.
class RayQuery : public btBroadphaseRayCallback {
public:
    // The direction must be of unit length, since maxDistance is used both as a distance and as
    // the ray parameter.
    RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, bool triggers,
             std::vector<RaycastHit>* all)
        : _origin(origin),
          _direction(direction),
          _maxDistance(maxDistance),
          _layerMask(layerMask),
          _triggers(triggers),
          _all(all) {
        // Bullet's tree walk reads the inverse direction, the signs and the end of the ray from
        // these base members, so they must be filled before rayTest. An axis the ray does not move
        // along gets a huge inverse instead of a division by zero.
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = maxDistance;
    }

    // Candidates come in tree order, not by distance, and a hit does not shorten the walk: a later
    // one may still be nearer.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (const CompoundBody* compound = CompoundBody::Of(object)) {
            compound->ForEachOnRay(PhysicsWorld::ToBullet(_origin),
                                   PhysicsWorld::ToBullet(_origin + _direction * _maxDistance),
                                   [&](int child) { Test(compound->child(child)); });
            return true;
        }
        Test(static_cast<Collider*>(object.getUserPointer()));
        return true;
    }

    RaycastHit best;
    bool found = false;

private:
    void Test(Collider* collider) {
        // A body without a collider has a null user pointer and cannot be hit.
        if (collider == nullptr) return;
        // Layer and trigger checks come first because they are cheap and spare the exact shape
        // test.
        if ((static_cast<unsigned>(_layerMask) & (1u << LayerOf(*collider))) == 0) return;
        if (collider->isTrigger() && !_triggers) return;
        RaycastHit hit;
        if (!collider->Raycast(_origin, _direction, hit, _maxDistance)) return;
        // When collecting, best and found stay untouched. Otherwise only a strictly nearer hit
        // replaces the best, so the first of two at equal distance stays.
        if (_all != nullptr) {
            _all->push_back(hit);
        } else if (!found || hit.distance < best.distance) {
            best = hit;
            found = true;
        }
    }

    Vector3 _origin;
    Vector3 _direction;
    float _maxDistance;
    int _layerMask;
    bool _triggers;
    // Null to keep just the nearest hit; otherwise the caller's list, which must outlive the
    // query.
    std::vector<RaycastHit>* _all;
};

// The test every candidate of an overlap query is put to.
class SphereTest {
public:
    SphereTest(const Vector3& center, float radius, int layerMask, bool triggers)
        : _center(center), _radius(radius), _layerMask(layerMask), _triggers(triggers) {}

    bool Passes(const Collider& collider, const btBroadphaseProxy& proxy) const {
        if (!Admits(collider)) return false;
        // A collider lies inside its box: one whose box is out of reach is too, and the box costs no
        // transform. The query's own box takes in about twice as many as the sphere does. Only for bodies
        // that Bullet does not move itself: a falling one's pose runs a step ahead of its box.
        const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
        if (object->isStaticOrKinematicObject() &&
            BoxDistanceSquared(proxy.m_aabbMin, proxy.m_aabbMax) > _radius * _radius)
            return false;
        return Reaches(collider);
    }

    // A compound's child, which its compound's tree found near.
    bool PassesChild(const Collider& collider) const { return Admits(collider) && Reaches(collider); }

    const Vector3& center() const { return _center; }
    float radius() const { return _radius; }

private:
    bool Admits(const Collider& collider) const {
        if ((static_cast<unsigned>(_layerMask) & (1u << LayerOf(collider))) == 0) return false;
        return !collider.isTrigger() || _triggers;
    }

    // Comparing squares avoids a root, and equality counts, so a collider that just touches the
    // sphere is found. Squaring would hide a negative radius, which is why the callers refuse one
    // beforehand.
    bool Reaches(const Collider& collider) const {
        return (collider.ClosestPoint(_center) - _center).sqrMagnitude() <= _radius * _radius;
    }

    // Sums the squared gap on each axis, which is 0 where the centre lies between the box's sides.
    // With the centre at x = 0 and a box from 2 to 3, below is 2 and above is -3, so x adds 4.
    float BoxDistanceSquared(const btVector3& min, const btVector3& max) const {
        float sum = 0;
        const float centre[3] = {_center.x, _center.y, _center.z};
        for (int axis = 0; axis < 3; ++axis) {
            const float below = static_cast<float>(min[axis]) - centre[axis];
            const float above = centre[axis] - static_cast<float>(max[axis]);
            const float gap = std::max({below, above, 0.0f});
            sum += gap * gap;
        }
        return sum;
    }

    Vector3 _center;
    float _radius;
    int _layerMask;
    bool _triggers;
};

// Feeds the tree's candidates to a SphereTest and collects those that pass. It holds both by
// reference, so the test and the list must outlive the walk.
class SphereQuery : public btBroadphaseAabbCallback {
public:
    SphereQuery(const SphereTest& test, std::vector<Collider*>& out) : _test(test), _out(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (const CompoundBody* compound = CompoundBody::Of(object)) {
            compound->ForEachNear(PhysicsWorld::ToBullet(_test.center()), _test.radius(), [&](int child) {
                Collider* collider = compound->child(child);
                if (_test.PassesChild(*collider)) _out.push_back(collider);
            });
            return true;
        }
        auto* collider = static_cast<Collider*>(object.getUserPointer());
        if (collider != nullptr && _test.Passes(*collider, *proxy)) _out.push_back(collider);
        return true;
    }

private:
    const SphereTest& _test;
    std::vector<Collider*>& _out;
};

// Shared by all ray casts: `hit` receives the nearest one and is left alone on a miss. With `all`
// given the result is false even when hits were collected, so such a caller reads the list.
bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers, RaycastHit* hit, std::vector<RaycastHit>* all) {
    PhysicsWorld* world = PhysicsWorld::existing();
    const Vector3 unit = direction.normalized();
    // Written as a negation so that a NaN distance is refused too; a direction too short to
    // normalize ends here as well.
    if (world == nullptr || unit == Vector3::zero || !(maxDistance > 0)) return false;
    // The default distance of infinity becomes 100,000 here, which keeps the end point finite.
    const float length = std::min(maxDistance, longestRay);
    RayQuery query(origin, unit, length, layerMask, HitsTriggers(triggers), all);
    world->dynamics().getBroadphase()->rayTest(PhysicsWorld::ToBullet(origin),
                                               PhysicsWorld::ToBullet(origin + unit * length), query);
    if (hit != nullptr && query.found) *hit = query.best;
    return query.found;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return CastRay(origin, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    CastRay(origin, direction, maxDistance, layerMask, triggers, nullptr, &hits);
    // The tree gives hits in no useful order; those at equal distance may come out either way
    // round.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    PhysicsWorld* world = PhysicsWorld::existing();
    // A radius of 0 is allowed and asks about a point; negative and NaN are refused.
    if (world == nullptr || !(radius >= 0)) return found;
    const SphereTest test(position, radius, layerMask, HitsTriggers(triggers));
    SphereQuery query(test, found);
    // The tree is asked with the cube around the sphere: radius 2 at the origin spans -2..2 on
    // each axis. Colliders found just in its corners fail the exact test.
    const Vector3 reach{radius, radius, radius};
    world->dynamics().getBroadphase()->aabbTest(PhysicsWorld::ToBullet(position - reach),
                                                PhysicsWorld::ToBullet(position + reach), query);
    return found;
}

// Reaches the same tests as OverlapSphere without walking the tree, so the checks before them must
// turn away what the walk would not yield.
bool Physics::OverlapsSphere(const Collider& collider, const Vector3& position, float radius, int layerMask,
                             QueryTriggerInteraction triggers) {
    if (PhysicsWorld::existing() == nullptr || !(radius >= 0)) return false;
    // Only what the query's walk of the tree would come to: a collider in the world, with its own entry.
    const btCollisionObject* object = collider._object;
    if (object == nullptr) return false;
    const bool carried = collider._compound != nullptr;
    if (!carried && object->getUserPointer() != &collider) return false;
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    // An object without a shape enters the world with group and mask both 0. A layer that collides
    // with nothing has a mask of 0 too but keeps its group bit, so it can still be found.
    if (proxy == nullptr || (proxy->m_collisionFilterGroup == 0 && proxy->m_collisionFilterMask == 0))
        return false;
    const SphereTest test(position, radius, layerMask, HitsTriggers(triggers));
    // A carried collider skips the box check, because the proxy's box is that of the whole
    // compound.
    return carried ? test.PassesChild(collider) : test.Passes(collider, *proxy);
}

// Both rows change together, since the broadphase filter needs each side to accept the other.
// Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
    auto set = [ignore](unsigned& mask, int bit) {
        mask = ignore ? mask & ~(1u << bit) : mask | (1u << bit);
    };
    set(_collisionMasks[static_cast<size_t>(layer1)], layer2);
    set(_collisionMasks[static_cast<size_t>(layer2)], layer1);
    // Objects carry the mask they entered the world with, so a change reaches them only when they
    // are put in again.
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->RefreshFilters();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision"))
        return false;
    // One row is enough, as every write keeps the matrix symmetric.
    return (_collisionMasks[static_cast<size_t>(layer1)] & (1u << layer2)) == 0;
}

int Physics::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
    return static_cast<int>(_collisionMasks[static_cast<size_t>(layer)]);
}

// Names must be in place before the pairs, which are looked up by name. Earlier names and
// IgnoreLayerCollision calls are discarded.
void Physics::ApplySettings(const PhysicsSettings& settings) {
    const std::string where = "PhysicsSettings " + settings.assetName + ": ";
    LayerMask::ResetNames();
    for (size_t i = 0; i < settings.layers.size(); ++i) {
        if (i >= static_cast<size_t>(LayerMask::layerCount)) {
            Log::Error(where + "more than 32 layers; the rest are ignored");
            break;
        }
        const std::string& name = settings.layers[i];
        // An empty entry leaves its layer as the reset did, so layer 0 stays "Default".
        if (name.empty()) continue;
        const int existing = LayerMask::NameToLayer(name);
        // Finding the name at its own index is fine, as with "Default" at 0. "Default" at 3 is
        // refused while layer 0 still has it, but accepted if entry 0 renamed that layer.
        if (existing >= 0 && existing != static_cast<int>(i)) {
            Log::Error(where + "layer \"" + name + "\" is named twice; layer " + std::to_string(i) +
                       " stays unnamed");
            continue;
        }
        LayerMask::_names[i] = name;
    }
    _collisionMasks.fill(~0u);
    for (const LayerPair& pair : settings.ignoredPairs) {
        const int a = LayerMask::NameToLayer(pair.a);
        const int b = LayerMask::NameToLayer(pair.b);
        if (a < 0 || b < 0) {
            Log::Error(where + "ignored pair names an unknown layer \"" + (a < 0 ? pair.a : pair.b) + "\"");
            continue;
        }
        _collisionMasks[static_cast<size_t>(a)] &= ~(1u << b);
        _collisionMasks[static_cast<size_t>(b)] &= ~(1u << a);
    }
    // Refreshed once after all pairs, as it goes through every object in the world.
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->RefreshFilters();
}

void Physics::Simulate(float step) {
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->Step(step);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::existing()) world->SyncTransforms();
}

int Physics::colliderCount() {
    PhysicsWorld* world = PhysicsWorld::existing();
    return world != nullptr ? world->colliderCount() : 0;
}

// The settings are restored in any case, but the world is deleted only if it holds no colliders,
// bodies or joints; otherwise it stays and a warning is logged.
void Physics::Reset() {
    gravity = {0.0f, -9.81f, 0.0f};
    queriesHitTriggers = true;
    _collisionMasks.fill(~0u);
    LayerMask::ResetNames();
    PhysicsWorld::ResetIfEmpty();
}
