/*
 * Splits Bullet's proxies between its tree and plain heap objects. The filter given at creation
 * decides the side for the proxy's whole life, and the id marks it for the later calls. Calls on a
 * single proxy check that mark first; queries and pair finding go to the tree alone.
 */
#include "platform/physics/ShapedBroadphase.h"

btBroadphaseProxy* ShapedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                 int shapeType, void* userPtr, int collisionFilterGroup,
                                                 int collisionFilterMask, btDispatcher* dispatcher) {
    // Only a zero group together with a zero mask stays out: group 0 with mask 1 still goes into
    // the tree.
    if (collisionFilterGroup != 0 || collisionFilterMask != 0) {
        ++_treeProxies;
        return _tree.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                 collisionFilterMask, dispatcher);
    }
    auto* proxy = new btBroadphaseProxy(aabbMin, aabbMax, userPtr, 0, 0);
    // Outside() relies on this mark alone, so it must be set before the proxy is handed out.
    proxy->m_uniqueId = outsideId;
    ++_outsideProxies;
    return proxy;
}

void ShapedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // The tree must not get this proxy: it would treat it as its own larger proxy type. No pairs
    // need clearing, since it never entered the pair cache.
    if (Outside(proxy)) {
        --_outsideProxies;
        delete proxy;
        return;
    }
    --_treeProxies;
    _tree.destroyProxy(proxy, dispatcher);
}

void ShapedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                               btDispatcher* dispatcher) {
    if (Outside(proxy)) {
        // Storing the box is enough here, with no tree node to move and no overlaps to look for.
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        return;
    }
    _tree.setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void ShapedBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    if (Outside(proxy)) {
        aabbMin = proxy->m_aabbMin;
        aabbMax = proxy->m_aabbMax;
        return;
    }
    _tree.getAabb(proxy, aabbMin, aabbMax);
}

void ShapedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                               btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                               const btVector3& aabbMax) {
    _tree.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void ShapedBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                btBroadphaseAabbCallback& callback) {
    _tree.aabbTest(aabbMin, aabbMax, callback);
}

void ShapedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    _tree.calculateOverlappingPairs(dispatcher);
}

btOverlappingPairCache* ShapedBroadphase::getOverlappingPairCache() {
    return _tree.getOverlappingPairCache();
}

const btOverlappingPairCache* ShapedBroadphase::getOverlappingPairCache() const {
    return _tree.getOverlappingPairCache();
}

void ShapedBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // These bounds cover the tree only; boxes kept outside do not widen them.
    _tree.getBroadphaseAabb(aabbMin, aabbMax);
}

void ShapedBroadphase::resetPool(btDispatcher* dispatcher) {
    // Leaves the outside proxies and both counts as they are.
    _tree.resetPool(dispatcher);
}

void ShapedBroadphase::printStats() {
    _tree.printStats();
}
