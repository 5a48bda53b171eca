#pragma once

#include <btBulletCollisionCommon.h>

// Bullet's tree broadphase, kept to the objects that can pair with something. A body without a shape
// (a fragment that broke off, falling or parked) enters with no group and no mask, so it can never pair
// nor be found by a query; in the tree it would still be re-bounded at every step it moves and its box
// tested against every box near it, for nothing. Such an object gets a proxy outside the tree.
class ShapedBroadphase : public btBroadphaseInterface {
public:
    ShapedBroadphase() = default;
    ~ShapedBroadphase() override = default;
    ShapedBroadphase(const ShapedBroadphase&) = delete;
    ShapedBroadphase& operator=(const ShapedBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override;
    const btOverlappingPairCache* getOverlappingPairCache() const override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override;

    // Proxies in the tree, and outside it.
    int treeProxies() const { return _treeProxies; }
    int outsideProxies() const { return _outsideProxies; }

private:
    // The tree gives its proxies ids from 1 up; one outside it is told apart by this one.
    static constexpr int outsideId = -1;
    static bool Outside(const btBroadphaseProxy* proxy) { return proxy->m_uniqueId == outsideId; }

    btDbvtBroadphase _tree;
    int _treeProxies = 0;
    int _outsideProxies = 0;
};
