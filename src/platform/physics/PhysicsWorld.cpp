#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CompoundBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace {

// Layer matrix, and Unity's rule that a trigger needs a rigidbody on one side: two colliders without a
// rigidbody (the thousands of static fragments) never even pair, nor do two colliders of one body.
class LayerFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
        if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
        const auto& objectA = *static_cast<btCollisionObject*>(proxy0->m_clientObject);
        const auto& objectB = *static_cast<btCollisionObject*>(proxy1->m_clientObject);
        // A compound's colliders each have a body of their own, which nothing else belongs to.
        if (CompoundBody::Of(objectA) != nullptr || CompoundBody::Of(objectB) != nullptr) return true;
        auto* a = static_cast<Collider*>(objectA.getUserPointer());
        auto* b = static_cast<Collider*>(objectB.getUserPointer());
        if (a == nullptr || b == nullptr) return false;
        return a->attachedRigidbody() != b->attachedRigidbody();
    }
};

// Gives each contact manifold Bullet's default breaking distance, relative to the two shapes' sizes, now that
// the global it reads it from is the bounding boxes' padding.
class SizedDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    btPersistentManifold* getNewManifold(const btCollisionObject* body0,
                                         const btCollisionObject* body1) override;
};

// Small objects (fragments of about a hundredth of a unit) need thresholds far below Bullet's defaults,
// which suit objects of a metre.
constexpr float boxMargin = 0.0005f;
constexpr btScalar linearSleepThreshold = 0.01f;
constexpr btScalar angularSleepThreshold = 0.05f;
// Bullet pads every bounding box by gContactBreakingThreshold, 0.02 by default: sized for metres, that is
// several fragments wide (radius 0.003..0.012, 0.01 apart in a crust), so a tool near one crust was paired
// with its neighbours' fragments too, and every pair is tested each step. A millimetre of padding still
// finds whatever touches: pairs are looked for at the step's own poses, and a dynamic body's box spans its
// predicted motion. The tree's own slack for moved boxes (gDbvtMargin) stays Bullet's: the jaws' sway
// moves whole teeth sets every step, and a tighter slack re-inserts every fragment's leaf every step.
constexpr btScalar boundsPadding = 0.001f;
// Bullet's default share of a shape's size within which a contact is kept, which gContactBreakingThreshold
// also sets: kept for the contacts, whatever the padding.
constexpr btScalar contactBreakingShare = 0.02f;
// Bullet's user index 3 is -1 in a new object.
constexpr int onAwakeList = 1;

// Bullet's pools are made whole up front (4,096 of each, 3.6 MB, by default); a busy stage has a few
// hundred touching pairs, and a pool that runs out takes more from the heap rather than failing.
btDefaultCollisionConstructionInfo PooledCollisionInfo() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

btPersistentManifold* SizedDispatcher::getNewManifold(const btCollisionObject* body0,
                                                      const btCollisionObject* body1) {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(body0, body1);
    manifold->setContactBreakingThreshold(
        btMin(body0->getCollisionShape()->getContactBreakingThreshold(contactBreakingShare),
              body1->getCollisionShape()->getContactBreakingThreshold(contactBreakingShare)));
    return manifold;
}

GameObject* BodyObject(const Collider& collider) {
    if (Rigidbody* body = collider.attachedRigidbody()) return &body->gameObject();
    if (Rigidbody* body = collider.GetComponentInParent<Rigidbody>()) return &body->gameObject();
    return nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>(PooledCollisionInfo())),
      _dispatcher(std::make_unique<SizedDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<ShapedBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _filter(std::make_unique<LayerFilter>()) {
    // Process-wide in Bullet, and read whenever a box is updated: set before any object enters.
    gContactBreakingThreshold = boundsPadding;
    _world->setGravity(btVector3(0, 0, 0));  // each body gets its own, so that useGravity can turn it off
    _world->setForceUpdateAllAabbs(false);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    btContactSolverInfo& info = _world->getSolverInfo();
    info.m_splitImpulse = true;
    info.m_splitImpulsePenetrationThreshold = -0.0004f;
    info.m_linearSlop = 0.0001f;
    info.m_numIterations = 20;
    _emptyShape.setMargin(0);
    _gravityApplied = Physics::gravity;
}

PhysicsWorld::~PhysicsWorld() {
    for (CharacterJoint* joint : _joints) DropConstraint(*joint);
    for (auto& compound : _compounds) RemoveObject(compound->body());
}

PhysicsWorld& PhysicsWorld::Get() {
    if (_instance == nullptr) _instance = new PhysicsWorld();
    return *_instance;
}

void PhysicsWorld::ResetIfEmpty() {
    if (_instance == nullptr) return;
    if (!_instance->_colliders.empty() || !_instance->_bodies.empty() || !_instance->_joints.empty()) {
        Log::Warning("Physics: the world still holds objects after a reset; it is kept");
        return;
    }
    delete _instance;
    _instance = nullptr;
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        if (body != nullptr && body->_body != nullptr && !body->_removing) return body;
    }
    return nullptr;
}

Vector3 PhysicsWorld::BodyPoint(const Rigidbody& rigidbody, const Vector3& local) {
    const Transform& t = rigidbody.transform();
    return t.InverseTransformDirection(t.TransformPoint(local) - t.position()) - rigidbody._offset;
}

btTransform PhysicsWorld::CenterPose(const Collider& collider, const Vector3& scale) {
    const Transform& t = collider.transform();
    Quaternion rotation = t.rotation();
    Vector3 center = t.position() + rotation * Vector3::Scale(collider._center, scale);
    return btTransform(ToBullet(rotation), ToBullet(center));
}

void PhysicsWorld::AddObject(btCollisionObject& object, int layer, bool hasShape) {
    const int group = hasShape ? static_cast<int>(1u << layer) : 0;
    const int mask = hasShape ? static_cast<int>(Physics::_collisionMasks[static_cast<size_t>(layer)]) : 0;
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        _world->addRigidBody(body, group, mask);
    } else {
        _world->addCollisionObject(&object, group, mask);
    }
    // What comes in is tested against what is there at least once, even when nothing moves.
    if (object.isStaticOrKinematicObject()) Wake(object);
}

void PhysicsWorld::Wake(btCollisionObject& object) {
    if (!object.isStaticOrKinematicObject()) {
        object.activate(true);
        return;
    }
    object.setUserIndex2(static_cast<int>(_stepSerial));
    object.forceActivationState(DISABLE_DEACTIVATION);
    if (object.getUserIndex3() == onAwakeList) return;
    object.setUserIndex3(onAwakeList);
    _awake.push_back(&object);
}

void PhysicsWorld::RestUnmoved() {
    for (size_t i = 0; i < _awake.size();) {
        btCollisionObject& object = *_awake[i];
        if (object.getUserIndex2() == static_cast<int>(_stepSerial)) {
            ++i;
            continue;
        }
        // Bullet saves no kinematic state for a resting body, so its velocity would stay that of its last
        // move; contacts read it, and at rest it is nothing.
        if (btRigidBody* body = btRigidBody::upcast(&object)) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->setInterpolationWorldTransform(body->getWorldTransform());
        }
        object.forceActivationState(ISLAND_SLEEPING);
        object.setUserIndex3(0);
        _awake[i] = _awake.back();
        _awake.pop_back();
    }
}

void PhysicsWorld::RemoveObject(btCollisionObject& object) {
    if (object.getUserIndex3() == onAwakeList) {
        std::erase(_awake, &object);
        object.setUserIndex3(0);
    }
    if (object.getBroadphaseHandle() == nullptr) return;
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        _world->removeRigidBody(body);
    } else {
        _world->removeCollisionObject(&object);
    }
}

void PhysicsWorld::ApplyMass(Rigidbody& rigidbody) {
    btRigidBody& body = *rigidbody._body;
    if (rigidbody._kinematicApplied) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(rigidbody._massApplied, 1e-7f);
        btVector3 inertia(mass, mass, mass);
        if (rigidbody._primary != nullptr) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
}

void PhysicsWorld::ApplyBodyMode(Rigidbody& rigidbody) {
    btRigidBody& body = *rigidbody._body;
    const bool kinematic = rigidbody.isKinematic;
    rigidbody._kinematicApplied = kinematic;
    rigidbody._massApplied = rigidbody.mass;
    rigidbody._gravityApplied = rigidbody.useGravity;
    ApplyMass(rigidbody);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setGravity(kinematic || !rigidbody.useGravity ? btVector3(0, 0, 0) : ToBullet(Physics::gravity));
    if (!IsLoose(rigidbody)) Enter(rigidbody);
    if (!kinematic) body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
}

void PhysicsWorld::Enter(Rigidbody& rigidbody) {
    // Its compound stands for it in the world.
    if (rigidbody._carried != nullptr) return;
    const int layer = rigidbody._primary != nullptr ? rigidbody._primary->_layer : 0;
    AddObject(*rigidbody._body, layer, rigidbody._primary != nullptr);
}

bool PhysicsWorld::IsLoose(const Rigidbody& rigidbody) {
    return !rigidbody.isKinematic && rigidbody._primary == nullptr && rigidbody._body->getUserIndex() <= 0;
}

void PhysicsWorld::StepLooseBodies(float step) {
    for (Rigidbody* rigidbody : _bodies) {
        btRigidBody& body = *rigidbody->_body;
        const bool inWorld = body.getBroadphaseHandle() != nullptr;
        if (!IsLoose(*rigidbody)) {
            // A joint took hold of it since the last step.
            if (!inWorld) Enter(*rigidbody);
            continue;
        }
        if (inWorld) RemoveObject(body);
        StepLoose(body, step);
    }
}

void PhysicsWorld::StepLoose(btRigidBody& body, float step) {
    // Bullet's order for a body alone in its island: it sleeps the step after it asked to, and a sleeping
    // body is still; gravity and forces go into the velocity before it moves, then they are spent.
    if (body.getActivationState() == WANTS_DEACTIVATION) {
        body.setActivationState(ISLAND_SLEEPING);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (!body.isActive()) {
        body.clearForces();
        return;
    }
    body.applyGravity();
    // Drag is applied as the game's own; Bullet's damping is left at nothing, which its two powers keep.
    if (body.getLinearDamping() > 0 || body.getAngularDamping() > 0) body.applyDamping(step);
    body.setLinearVelocity(body.getLinearVelocity() + body.getTotalForce() * body.getInvMass() * step);
    body.setAngularVelocity(body.getAngularVelocity() +
                            body.getTotalTorque() * body.getInvInertiaTensorWorld() * step);
    btTransform pose;
    body.predictIntegratedTransform(step, pose);
    body.proceedToTransform(pose);
    body.clearForces();
    body.updateDeactivation(step);
    if (body.wantsSleeping()) {
        if (body.getActivationState() == ACTIVE_TAG) body.setActivationState(WANTS_DEACTIVATION);
    } else if (body.getActivationState() != DISABLE_DEACTIVATION) {
        body.setActivationState(ACTIVE_TAG);
    }
}

void PhysicsWorld::Attach(Collider& collider) {
    Rigidbody* rigidbody = FindBody(collider);
    collider._body = rigidbody;
    int layer = collider.gameObject().layer;
    if (layer < 0 || layer >= 32) {
        Log::Error("Physics: " + collider.name() + " is on layer " + std::to_string(layer) +
                   ", outside 0..31; it is treated as on layer 0");
        layer = 0;
    }
    collider._layer = layer;
    const Vector3 scale = collider.transform().lossyScale();
    collider._scale = scale;
    collider._shape = collider.CreateShape(scale);
    const btTransform pose = CenterPose(collider, scale);
    const int triggerFlag = collider._isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;

    if (rigidbody != nullptr && rigidbody->_primary == nullptr && rigidbody->_carried == nullptr &&
        Carries(*rigidbody, collider)) {
        Carry(collider, *rigidbody, layer, pose);
        return;
    }
    if (rigidbody != nullptr && &rigidbody->gameObject() == &collider.gameObject() &&
        rigidbody->_primary == nullptr) {
        btRigidBody& body = *rigidbody->_body;
        RemoveObject(body);
        rigidbody->_primary = &collider;
        rigidbody->_offset = Vector3::Scale(collider._center, scale);
        body.setCollisionShape(collider._shape.get());
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        rigidbody->_poseBehind = false;
        body.setUserPointer(&collider);
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE) |
                               triggerFlag);
        collider._object = &body;
        ApplyBodyMode(*rigidbody);
        return;
    }

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider._shape.get());
    object->setWorldTransform(pose);
    object->setUserPointer(&collider);
    object->setCollisionFlags((rigidbody != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                    : btCollisionObject::CF_STATIC_OBJECT) |
                              triggerFlag);
    collider._object = object.get();
    collider._ownObject = std::move(object);
    AddObject(*collider._object, layer, true);
}

bool PhysicsWorld::Carries(const Rigidbody& rigidbody, const Collider& collider) {
    // Held still: kinematic, placed by its transform rather than driven, and held by no joint.
    return &rigidbody.gameObject() == &collider.gameObject() && rigidbody.isKinematic &&
           rigidbody._kinematicApplied &&
           !rigidbody._hasMovePosition && !rigidbody._hasMoveRotation && rigidbody._body->getUserIndex() <= 0 &&
           !collider._onItsOwn && collider.transform().parent() != nullptr;
}

void PhysicsWorld::Carry(Collider& collider, Rigidbody& rigidbody, int layer, const btTransform& pose) {
    CompoundBody& compound = CompoundFor(*collider.transform().parent(), layer, collider._isTrigger);
    // Where the parent is now: the children already in it are carried there too.
    PlaceCompound(compound);
    collider._childIndex = compound.Add(collider, *collider._shape, pose);
    collider._compound = &compound;
    collider._object = &compound.body();
    rigidbody._carried = &collider;
    // Its own body would only rest in the world, shapeless: it leaves it, and where it is, is asked of its
    // transform.
    RemoveObject(*rigidbody._body);
    rigidbody._poseBehind = true;
    btRigidBody& body = compound.body();
    if (body.getBroadphaseHandle() == nullptr) {
        AddObject(body, layer, true);
    } else {
        _world->updateSingleAabb(&body);
        // Its pairs are looked at again in the coming step, with the new child among them.
        Wake(body);
    }
}

void PhysicsWorld::Uncarry(Collider& collider) {
    CompoundBody& compound = *collider._compound;
    if (Collider* moved = compound.Remove(collider._childIndex)) moved->_childIndex = collider._childIndex;
    collider._compound = nullptr;
    collider._childIndex = -1;
    if (Rigidbody* rigidbody = collider._body) {
        rigidbody->_carried = nullptr;
        if (!rigidbody->_removing && !IsLoose(*rigidbody)) Enter(*rigidbody);
    }
    if (compound.size() == 0) {
        DropCompound(compound);
        return;
    }
    // The children's indices changed: contacts of the coming step are looked for anew, and none of a
    // child that left is kept under the index of another.
    Wake(compound.body());
}

void PhysicsWorld::Reparent(Collider& collider) {
    if (collider._compound != nullptr) Release(collider);
}

void PhysicsWorld::Release(Collider& collider) {
    collider._onItsOwn = true;
    RefreshCollider(collider);
}

CompoundBody& PhysicsWorld::CompoundFor(const Transform& parent, int layer, bool trigger) {
    const CompoundKey key{&parent, layer, trigger};
    auto found = _compoundsByKey.find(key);
    if (found != _compoundsByKey.end()) return *found->second;
    _compounds.push_back(std::make_unique<CompoundBody>(parent, layer, trigger));
    CompoundBody& compound = *_compounds.back();
    _compoundsByKey.emplace(key, &compound);
    return compound;
}

void PhysicsWorld::RetireCompound(CompoundBody& compound) {
    auto found = _compoundsByKey.find({&compound.parent(), compound.layer(), compound.trigger()});
    if (found != _compoundsByKey.end() && found->second == &compound) _compoundsByKey.erase(found);
}

void PhysicsWorld::DropCompound(CompoundBody& compound) {
    RetireCompound(compound);
    RemoveObject(compound.body());
    auto owned = std::find_if(_compounds.begin(), _compounds.end(),
                              [&](const std::unique_ptr<CompoundBody>& c) { return c.get() == &compound; });
    *owned = std::move(_compounds.back());
    _compounds.pop_back();
}

void PhysicsWorld::PlaceCompound(CompoundBody& compound) {
    const btTransform pose = compound.ParentPose();
    if (pose == compound.body().getWorldTransform()) return;
    compound.MoveTo(pose);
    Wake(compound.body());
}

void PhysicsWorld::SyncCompounds() {
    _rescaled.clear();
    for (auto& compound : _compounds) {
        if (compound->parent().lossyScale() == compound->parentScale()) {
            PlaceCompound(*compound);
        } else {
            _rescaled.push_back(compound.get());
        }
    }
    // A parent that changed its scale changed its children's shapes: they go into a compound made anew.
    for (size_t i = 0; i < _rescaled.size(); ++i) {
        CompoundBody& compound = *_rescaled[i];
        RetireCompound(compound);
        std::vector<Collider*> children;
        for (int k = 0; k < compound.size(); ++k) children.push_back(compound.child(k));
        for (Collider* child : children) RefreshCollider(*child);
    }
    _rescaled.clear();
}

void PhysicsWorld::Detach(Collider& collider) {
    if (collider._object == nullptr) return;
    Rigidbody* rigidbody = collider._body;
    if (collider._compound != nullptr) {
        Uncarry(collider);
    } else if (rigidbody != nullptr && rigidbody->_primary == &collider) {
        btRigidBody& body = *rigidbody->_body;
        RemoveObject(body);
        rigidbody->_primary = nullptr;
        const Transform& t = rigidbody->transform();
        body.setCollisionShape(&_emptyShape);
        body.setUserPointer(nullptr);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body.setWorldTransform(btTransform(ToBullet(t.rotation()), ToBullet(t.position())));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        rigidbody->_offset = Vector3::zero;
        if (!rigidbody->_removing) ApplyBodyMode(*rigidbody);
    } else {
        RemoveObject(*collider._ownObject);
        collider._ownObject.reset();
    }
    collider._object = nullptr;
    collider._body = nullptr;
    collider._shape.reset();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._worldIndex >= 0) return;
    collider._serial = ++_nextSerial;
    collider._onItsOwn = false;
    Attach(collider);
    collider._worldIndex = static_cast<int>(_colliders.size());
    _colliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._worldIndex < 0) return;
    std::vector<Collider*> others;
    std::erase_if(_pairs, [&](const Pair& pair) {
        if (pair.a != &collider && pair.b != &collider) return false;
        others.push_back(pair.a == &collider ? pair.b : pair.a);
        return true;
    });
    Detach(collider);
    const size_t index = static_cast<size_t>(collider._worldIndex);
    _colliders[index] = _colliders.back();
    _colliders[index]->_worldIndex = static_cast<int>(index);
    _colliders.pop_back();
    collider._worldIndex = -1;
    for (Collider* other : others) {
        Deliver(Kind::Exit, collider, *other);
        Deliver(Kind::Exit, *other, collider);
    }
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
    if (collider._worldIndex < 0) return;
    Detach(collider);
    Attach(collider);
}

void PhysicsWorld::ResizeCollider(Collider& collider) {
    if (collider._worldIndex < 0 || collider._object == nullptr) return;
    // Carving makes every fragment that stays larger at once: each one goes back into its compound with
    // its new size rather than onto a body of its own.
    if (collider._compound != nullptr) {
        RefreshCollider(collider);
        return;
    }
    btCollisionShape& shape = *collider._shape;
    btVector3 oldMin, oldMax, newMin, newMax;
    shape.getAabb(btTransform::getIdentity(), oldMin, oldMax);
    const bool resized = collider.ResizeShape(shape, collider._scale);
    shape.getAabb(btTransform::getIdentity(), newMin, newMax);
    // One that shrinks is made anew: the broadphase keeps the pairs of larger bounds until its slow
    // clean-up, and a collider added at the default size and then set small would leave thousands.
    const bool shrinks = newMin.x() > oldMin.x() || newMin.y() > oldMin.y() || newMin.z() > oldMin.z() ||
                         newMax.x() < oldMax.x() || newMax.y() < oldMax.y() || newMax.z() < oldMax.z();
    if (!resized || shrinks) {
        RefreshCollider(collider);
        return;
    }
    Rigidbody* rigidbody = collider._body;
    if (rigidbody != nullptr && rigidbody->_primary == &collider && !rigidbody->_kinematicApplied)
        ApplyMass(*rigidbody);
    _world->updateSingleAabb(collider._object);
    Wake(*collider._object);
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody._body != nullptr) return;
    rigidbody._removing = false;
    rigidbody._poseBehind = false;
    const Transform& t = rigidbody.transform();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &_emptyShape, btVector3(1, 1, 1));
    info.m_startWorldTransform = btTransform(ToBullet(t.rotation()), ToBullet(t.position()));
    info.m_linearSleepingThreshold = linearSleepThreshold;
    info.m_angularSleepingThreshold = angularSleepThreshold;
    rigidbody._body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *rigidbody._body;
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setUserPointer(nullptr);
    rigidbody._offset = Vector3::zero;
    rigidbody._primary = nullptr;
    ApplyBodyMode(rigidbody);
    body.setLinearVelocity(ToBullet(rigidbody._pendingVelocity));
    body.setAngularVelocity(ToBullet(rigidbody._pendingAngularVelocity));
    rigidbody._worldIndex = static_cast<int>(_bodies.size());
    _bodies.push_back(&rigidbody);
    // Colliders already in the world below it now belong to it.
    // An enabled collider left out of the world (its object was put away and woken again before it slept)
    // goes back in with the body.
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>()) {
        if (collider->_object == nullptr && collider->_worldIndex >= 0) {
            Attach(*collider);
        } else if (collider->_object != nullptr && FindBody(*collider) != collider->_body) {
            RefreshCollider(*collider);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    if (rigidbody._body == nullptr) return;
    rigidbody._removing = true;
    for (CharacterJoint* joint : _joints) {
        if (joint->_constraint == nullptr) continue;
        if (joint->_connectedApplied == &rigidbody || joint->GetComponent<Rigidbody>() == &rigidbody) {
            DropConstraint(*joint);
        }
    }
    std::vector<Collider*> belonging;
    for (Collider* collider : _colliders) {
        if (collider->_body == &rigidbody) belonging.push_back(collider);
    }
    for (Collider* collider : belonging) Detach(*collider);
    btRigidBody& body = *rigidbody._body;
    rigidbody._pendingVelocity = FromBullet(body.getLinearVelocity());
    rigidbody._pendingAngularVelocity = FromBullet(body.getAngularVelocity());
    RemoveObject(body);
    rigidbody._body.reset();
    const size_t index = static_cast<size_t>(rigidbody._worldIndex);
    _bodies[index] = _bodies.back();
    _bodies[index]->_worldIndex = static_cast<int>(index);
    _bodies.pop_back();
    rigidbody._worldIndex = -1;
    // A body put away with its object takes its colliders along: they sleep later in the same pass, and
    // placing each one in the world alone only to take it out again doubled the cost of hiding a teeth set.
    if (rigidbody.gameObject().activeInHierarchy()) {
        for (Collider* collider : belonging) Attach(*collider);
    }
    rigidbody._removing = false;
}

void PhysicsWorld::ForgetBody(Rigidbody& rigidbody) {
    for (CharacterJoint* joint : _joints) {
        if (joint->connectedBody != &rigidbody) continue;
        joint->connectedBody = nullptr;
        // Without a body the connected anchor is a world point: the joint holds to where that body was.
        if (!joint->autoConfigureConnectedAnchor)
            joint->connectedAnchor = rigidbody.transform().TransformPoint(joint->connectedAnchor);
    }
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
    if (joint._worldIndex >= 0) return;
    joint._worldIndex = static_cast<int>(_joints.size());
    _joints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
    if (joint._worldIndex < 0) return;
    DropConstraint(joint);
    const size_t index = static_cast<size_t>(joint._worldIndex);
    _joints[index] = _joints.back();
    _joints[index]->_worldIndex = static_cast<int>(index);
    _joints.pop_back();
    joint._worldIndex = -1;
}

void PhysicsWorld::DropConstraint(CharacterJoint& joint) {
    if (joint._constraint != nullptr) {
        CountJoint(*joint._constraint, -1);
        _world->removeConstraint(joint._constraint.get());
        joint._constraint.reset();
    }
    joint._connectedApplied = nullptr;
}

void PhysicsWorld::ConnectJoints() {
    for (CharacterJoint* joint : _joints) {
        if (joint->_constraint != nullptr && joint->connectedBody == joint->_connectedApplied) continue;
        DropConstraint(*joint);
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        Rigidbody* connected = joint->connectedBody;
        if (own == nullptr || own->_body == nullptr) continue;
        if (connected != nullptr && (connected->_body == nullptr || connected == own)) continue;
        // A joint holds the body from now on: it leaves its compound.
        if (own->_carried != nullptr) Release(*own->_carried);
        if (connected != nullptr && connected->_carried != nullptr) Release(*connected->_carried);
        CatchUp(*own);
        if (connected != nullptr) CatchUp(*connected);

        const Transform& t = joint->transform();
        const Quaternion rotation = t.rotation();
        Vector3 x = (rotation * joint->axis).normalized();
        if (x == Vector3::zero) x = rotation * Vector3::right;
        Vector3 y = rotation * joint->swingAxis;
        y = (y - x * Vector3::Dot(x, y)).normalized();
        if (y == Vector3::zero) y = Vector3::Cross(x, Vector3::forward).normalized();
        if (y == Vector3::zero) y = Vector3::Cross(x, Vector3::up).normalized();
        const Vector3 z = Vector3::Cross(x, y);
        const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        const Vector3 anchorPoint = t.TransformPoint(joint->anchor);
        const btTransform frame(basis, ToBullet(anchorPoint));
        btRigidBody& ownBody = *own->_body;
        const btTransform inOwn = ownBody.getWorldTransform().inverse() * frame;
        const bool automatic = joint->autoConfigureConnectedAnchor;
        if (automatic) {
            joint->connectedAnchor = connected != nullptr
                                         ? connected->transform().InverseTransformPoint(anchorPoint)
                                         : anchorPoint;
        }
        // The connected body is Bullet's first body, so that the angles are those of this body relative to
        // it, and the twist limits keep Unity's signs.
        if (connected != nullptr) {
            btRigidBody& other = *connected->_body;
            btTransform inOther = other.getWorldTransform().inverse() * frame;
            if (!automatic) inOther.setOrigin(ToBullet(BodyPoint(*connected, joint->connectedAnchor)));
            joint->_constraint =
                std::make_unique<btGeneric6DofSpring2Constraint>(other, ownBody, inOther, inOwn);
        } else {
            joint->_constraint = std::make_unique<btGeneric6DofSpring2Constraint>(ownBody, inOwn);
            if (!automatic)
                joint->_constraint->setFrames(btTransform(basis, ToBullet(joint->connectedAnchor)), inOwn);
        }
        btGeneric6DofSpring2Constraint& c = *joint->_constraint;
        c.setLinearLowerLimit(btVector3(0, 0, 0));
        c.setLinearUpperLimit(btVector3(0, 0, 0));
        // A rope of light segments sags at its joints with Bullet's soft default; pull them together harder.
        for (int axis = 0; axis < 3; ++axis) c.setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        const float low = std::min(joint->lowTwistLimit.limit, joint->highTwistLimit.limit) * Mathf::Deg2Rad;
        const float high = std::max(joint->lowTwistLimit.limit, joint->highTwistLimit.limit) * Mathf::Deg2Rad;
        const float swing1 =
            Mathf::Clamp(Mathf::Abs(joint->swing1Limit.limit), 0.0f, 177.0f) * Mathf::Deg2Rad;
        const float swing2 = Mathf::Clamp(Mathf::Abs(joint->swing2Limit.limit), 0.0f, 89.0f) * Mathf::Deg2Rad;
        c.setAngularLowerLimit(btVector3(low, -swing1, -swing2));
        c.setAngularUpperLimit(btVector3(high, swing1, swing2));
        auto soften = [&](int axis, const SoftJointLimitSpring& spring) {
            if (spring.spring <= 0) return;
            // The usual mapping of a spring and damper on a constraint to its error reduction and mixing.
            const float hk = _step * spring.spring;
            const float denominator = hk + std::max(spring.damper, 0.0f);
            c.setParam(BT_CONSTRAINT_STOP_ERP, hk / denominator, axis);
            c.setParam(BT_CONSTRAINT_STOP_CFM, 1.0f / denominator, axis);
        };
        soften(3, joint->twistLimitSpring);
        soften(4, joint->swingLimitSpring);
        soften(5, joint->swingLimitSpring);
        _world->addConstraint(&c, !joint->enableCollision);
        CountJoint(c, +1);
        joint->_connectedApplied = connected;
        Wake(ownBody);
        if (connected != nullptr) Wake(*connected->_body);
    }
}

void PhysicsWorld::SyncBody(Rigidbody& rigidbody, float dragStep) {
    btRigidBody& body = *rigidbody._body;
    if (rigidbody.isKinematic != rigidbody._kinematicApplied || rigidbody.mass != rigidbody._massApplied ||
        rigidbody.useGravity != rigidbody._gravityApplied) {
        RemoveObject(body);
        ApplyBodyMode(rigidbody);
        if (rigidbody._carried != nullptr) {
            if (!rigidbody.isKinematic) Release(*rigidbody._carried);
        } else if (rigidbody._primary != nullptr && Carries(rigidbody, *rigidbody._primary)) {
            RefreshCollider(*rigidbody._primary);
        }
    }
    Transform& t = rigidbody.transform();
    if (Collider* carried = rigidbody._carried) {
        // A carried one moves with its compound: only one moved or driven on its own leaves it.
        const bool driven = rigidbody._hasMovePosition || rigidbody._hasMoveRotation;
        if (!driven && (!t.hasChanged || carried->_compound->StillHeld(carried->_childIndex))) {
            t.hasChanged = false;
            return;
        }
        Release(*carried);
    }
    if (rigidbody._hasMovePosition || rigidbody._hasMoveRotation || t.hasChanged || rigidbody._poseBehind)
        MoveBody(rigidbody);
    // The transform of a body with a shape is also the shape's, whose sync looks at the flag for a scale.
    if (rigidbody._primary == nullptr && t.hasChanged) t.hasChanged = false;
    if (dragStep > 0 && !rigidbody.isKinematic && body.isActive()) {
        // Unity's drag: a share of the velocity lost per second.
        if (rigidbody.drag > 0)
            body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1 - rigidbody.drag * dragStep));
        if (rigidbody.angularDrag > 0) {
            body.setAngularVelocity(body.getAngularVelocity() *
                                    std::max(0.0f, 1 - rigidbody.angularDrag * dragStep));
        }
    }
}

void PhysicsWorld::MoveBody(Rigidbody& rigidbody) {
    btRigidBody& body = *rigidbody._body;
    // A kinematic body without a shape or a joint, carried along by its transform, can touch nothing and
    // hold nothing: Bullet has nothing to do when it moves, so it is not even placed until something asks
    // where it is, and rests. Broken-off fragments parked on a swaying jaw would otherwise be placed one by
    // one at every step. One driven by MovePosition or MoveRotation is stepped, for the velocity it reports.
    const bool driven = rigidbody._hasMovePosition || rigidbody._hasMoveRotation;
    if (rigidbody.isKinematic && rigidbody._primary == nullptr && !driven && body.getUserIndex() <= 0) {
        rigidbody._poseBehind = true;
        return;
    }
    rigidbody._poseBehind = false;
    const Transform& t = rigidbody.transform();
    const Quaternion rotation = rigidbody._hasMoveRotation ? rigidbody._moveRotation : t.rotation();
    const Vector3 position = rigidbody._hasMovePosition ? rigidbody._movePosition : t.position();
    const btTransform pose(ToBullet(rotation), ToBullet(position + rotation * rigidbody._offset));
    // Game code sets many transforms to where they already are; a kinematic body that stays put may rest.
    if (rigidbody.isKinematic && pose == body.getWorldTransform()) return;
    body.setWorldTransform(pose);
    // A dynamic body whose transform was set is teleported there.
    if (!rigidbody.isKinematic) body.setInterpolationWorldTransform(pose);
    WakeJoined(body);
    Wake(body);
}

void PhysicsWorld::CatchUp(Rigidbody& rigidbody) {
    if (!rigidbody._poseBehind || rigidbody._body == nullptr) return;
    rigidbody._poseBehind = false;
    const Transform& t = rigidbody.transform();
    const btTransform pose(ToBullet(t.rotation()), ToBullet(t.position() + t.rotation() * rigidbody._offset));
    rigidbody._body->setWorldTransform(pose);
    rigidbody._body->setInterpolationWorldTransform(pose);
}

bool PhysicsWorld::WakeJoined(const btRigidBody& moved) {
    // Most bodies that move (every fragment a jaw carries) hold no joint: told apart at once.
    if (moved.getUserIndex() <= 0) return false;
    // Bullet wakes what a moving body touches, not what is jointed to it: a chain that fell asleep under
    // a still holder would hang in the air once the holder moves on.
    bool jointed = false;
    for (CharacterJoint* joint : _joints) {
        if (joint->_constraint == nullptr) continue;
        btRigidBody& a = joint->_constraint->getRigidBodyA();
        btRigidBody& b = joint->_constraint->getRigidBodyB();
        btRigidBody* other = &a == &moved ? &b : &b == &moved ? &a : nullptr;
        if (other == nullptr) continue;
        jointed = true;
        if (!other->isStaticOrKinematicObject() && !other->isActive()) other->activate(true);
    }
    return jointed;
}

void PhysicsWorld::CountJoint(btTypedConstraint& constraint, int change) {
    for (btRigidBody* body : {&constraint.getRigidBodyA(), &constraint.getRigidBodyB()}) {
        if (body == &btTypedConstraint::getFixedBody()) continue;
        body->setUserIndex(std::max(body->getUserIndex(), 0) + change);
    }
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    Transform& t = collider.transform();
    const GameObject& object = collider.gameObject();
    if (!t.hasChanged && object.layer == collider._layer) return;
    const Vector3 scale = t.lossyScale();
    if (object.layer != collider._layer || !(scale == collider._scale)) {
        RefreshCollider(collider);
    } else if (collider._ownObject != nullptr) {
        const btTransform pose = CenterPose(collider, scale);
        if (!(pose == collider._object->getWorldTransform())) {
            collider._object->setWorldTransform(pose);
            _world->updateSingleAabb(collider._object);
            Wake(*collider._object);
        }
    }
    t.hasChanged = false;
}

void PhysicsWorld::SyncTransforms() {
    SyncAll(0);
}

void PhysicsWorld::SyncAll(float dragStep) {
    if (!(Physics::gravity == _gravityApplied)) {
        _gravityApplied = Physics::gravity;
        for (Rigidbody* rigidbody : _bodies) {
            if (!rigidbody->isKinematic && rigidbody->useGravity) {
                rigidbody->_body->setGravity(ToBullet(Physics::gravity));
                rigidbody->_body->activate(true);
            }
        }
    }
    for (Rigidbody* rigidbody : _bodies) SyncBody(*rigidbody, dragStep);
    SyncCompounds();
    // Index loop: a refresh may re-order nothing, but keep it safe against one that removes.
    for (size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i]);
}

void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* rigidbody : _bodies) {
        btRigidBody& body = *rigidbody->_body;
        const bool moved = rigidbody->_hasMovePosition || rigidbody->_hasMoveRotation;
        rigidbody->_hasMovePosition = false;
        rigidbody->_hasMoveRotation = false;
        if (rigidbody->isKinematic ? !moved : !body.isActive()) continue;
        const btTransform& pose = body.getWorldTransform();
        const Quaternion rotation = FromBullet(pose.getRotation());
        Transform& t = rigidbody->transform();
        t.SetPositionAndRotation(FromBullet(pose.getOrigin()) - rotation * rigidbody->_offset, rotation);
        t.hasChanged = false;
    }
}

void PhysicsWorld::Step(float step) {
    if (step <= 0) return;
    _step = step;
    SyncAll(step);
    ConnectJoints();
    RestUnmoved();
    ForgetTriggerContacts();
    StepLooseBodies(step);
    _world->stepSimulation(step, 0, step);
    ++_stepSerial;
    WriteBackBodies();
    FindTriggerPairs();
    DispatchTriggers();
}

void PhysicsWorld::RefreshFilters() {
    for (auto& compound : _compounds) {
        RemoveObject(compound->body());
        AddObject(compound->body(), compound->layer(), true);
    }
    for (size_t i = 0; i < _colliders.size(); ++i) {
        if (_colliders[i]->_compound == nullptr) RefreshCollider(*_colliders[i]);
    }
}

void PhysicsWorld::ForgetTriggerContacts() {
    // A persistent manifold keeps old points while they drift along their normal, which is right for
    // resting contacts but not for a trigger crossed in a few steps: trigger pairs that the coming step
    // tests again start empty. Pairs it will not test (both asleep) keep their points, as nothing moved.
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a->hasContactResponse() && b->hasContactResponse()) continue;
        if (a->isActive() || b->isActive()) manifold->clearManifold();
    }
}

void PhysicsWorld::FindTriggerPairs() {
    _found.clear();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const int contacts = manifold->getNumContacts();
        if (contacts == 0) continue;
        const btCollisionObject& objectA = *manifold->getBody0();
        const btCollisionObject& objectB = *manifold->getBody1();
        if (objectA.hasContactResponse() && objectB.hasContactResponse()) continue;
        // A compound's contacts carry the index of its child that touches.
        for (int j = 0; j < contacts; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > 0) continue;
            Collider* a = CompoundBody::ColliderOf(objectA, point.m_index0);
            Collider* b = CompoundBody::ColliderOf(objectB, point.m_index1);
            if (a == nullptr || b == nullptr || (!a->_isTrigger && !b->_isTrigger)) continue;
            if (a->_serial > b->_serial) std::swap(a, b);
            _found.push_back({(static_cast<std::uint64_t>(a->_serial) << 32) | b->_serial, a, b});
        }
    }
    std::sort(_found.begin(), _found.end(), [](const Pair& l, const Pair& r) { return l.key < r.key; });
    _found.erase(std::unique(_found.begin(), _found.end(),
                             [](const Pair& l, const Pair& r) { return l.key == r.key; }),
                 _found.end());
}

bool PhysicsWorld::HasPair(std::uint64_t key) const {
    auto found = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                                  [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return found != _pairs.end() && found->key == key;
}

void PhysicsWorld::DispatchTriggers() {
    _events.clear();
    size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _found.size()) {
        if (j == _found.size() || (i < _pairs.size() && _pairs[i].key < _found[j].key)) {
            _events.push_back({Kind::Exit, _pairs[i++]});
        } else if (i == _pairs.size() || _found[j].key < _pairs[i].key) {
            _events.push_back({Kind::Enter, _found[j++]});
        } else {
            _events.push_back({Kind::Stay, _found[j++]});
            ++i;
        }
    }
    _pairs.swap(_found);
    // The events are a snapshot: a callback may disable a collider (its pairs leave _pairs and it gets its
    // exits at once) or destroy one (which waits for the end of the frame).
    for (size_t k = 0; k < _events.size(); ++k) {
        const Event event = _events[k];
        const bool ongoing = event.kind != Kind::Exit;
        if (ongoing && !HasPair(event.pair.key)) continue;
        Deliver(event.kind, *event.pair.a, *event.pair.b);
        if (ongoing && !HasPair(event.pair.key)) continue;
        Deliver(event.kind, *event.pair.b, *event.pair.a);
    }
}

void PhysicsWorld::Deliver(Kind kind, Collider& self, Collider& other) {
    auto call = [&](GameObject& object) {
        if (object.destroyRequested()) return;
        const auto& components = object.components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (!component->awoken() || component->destroyRequested()) continue;
            switch (kind) {
                case Kind::Enter:
                    component->OnTriggerEnter(other);
                    break;
                case Kind::Stay:
                    component->OnTriggerStay(other);
                    break;
                case Kind::Exit:
                    component->OnTriggerExit(other);
                    break;
            }
        }
    };
    GameObject& own = self.gameObject();
    GameObject* bodyObject = BodyObject(self);
    call(own);
    if (bodyObject != nullptr && bodyObject != &own) call(*bodyObject);
}
