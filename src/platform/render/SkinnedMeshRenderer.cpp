/*
 * Keeps blend shape weights in a list that grows on demand, checking each index first, and places
 * the mesh's bounds in the world.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

bool SkinnedMeshRenderer::CheckIndex(int index) const {
    if (index >= 0 && index < maximumBlendShapes) return true;
    Log::Error(fmt::format("SkinnedMeshRenderer on '{}' has no blend shape {}", name(), index));
    return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!CheckIndex(index)) return;
    // Grows only as far as needed: setting index 5 on an empty list makes six entries, with 0 to 4
    // holding 0.
    if (index >= static_cast<int>(_weights.size())) _weights.resize(static_cast<size_t>(index) + 1, 0.0f);
    _weights[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (!CheckIndex(index)) return 0.0f;
    return index < static_cast<int>(_weights.size()) ? _weights[static_cast<size_t>(index)] : 0.0f;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (_mesh == nullptr) return Renderer::bounds();
    // The root bone, when there is one, places the bounds instead of the object's own transform.
    const Transform& root = rootBone != nullptr ? *rootBone : transform();
    return TransformBounds(_mesh->bounds(), root.localToWorldMatrix());
}
