/*
 * Keeps two lists: the slots, which are plain pointers to shared materials or to own copies, and
 * the copies this renderer owns. Asking for a material swaps a slot's shared pointer for an owned
 * copy; setting a slot only replaces the pointer and frees nothing.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

void Renderer::SetSharedMaterial(Material* material) {
    if (_materials.empty()) {
        _materials.push_back(material);
    } else {
        _materials.front() = material;
    }
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) {
    _materials = std::move(materials);
}

bool Renderer::OwnsInstance(const Material* material) const {
    return material != nullptr && std::any_of(_instances.begin(), _instances.end(),
                                              [&](const auto& owned) { return owned.get() == material; });
}

Material* Renderer::MaterialAt(int index) {
    // Gives an empty renderer a first slot, so material() always has one to fill; other indices
    // never add slots.
    if (index == 0 && _materials.empty()) _materials.push_back(nullptr);
    if (index < 0 || index >= static_cast<int>(_materials.size())) {
        Log::Error(fmt::format("Renderer on '{}' has no material slot {}", name(), index));
        return nullptr;
    }
    // A reference into the list, so assigning to it below changes the slot itself.
    Material*& slot = _materials[static_cast<size_t>(index)];
    if (OwnsInstance(slot)) return slot;
    // Earlier copies stay alive: game code may still hold them.
    auto instance =
        slot != nullptr ? std::make_unique<Material>(*slot) : std::make_unique<Material>("Default-Material");
    instance->name += " (Instance)";
    slot = instance.get();
    _instances.push_back(std::move(instance));
    return slot;
}

Material* Renderer::material() {
    return MaterialAt(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> result;
    for (int i = 0; i < static_cast<int>(_materials.size()); ++i) result.push_back(MaterialAt(i));
    return result;
}

Bounds Renderer::bounds() const {
    return Bounds(transform().position(), Vector3::zero);
}

// Absolute values add up each axis's furthest reach. Extents (2, 1, 0) turned 90° about z become
// (1, 2, 0); Bounds takes the full size, hence the doubling.
Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    Vector3 extents{Mathf::Abs(m.m00) * e.x + Mathf::Abs(m.m01) * e.y + Mathf::Abs(m.m02) * e.z,
                    Mathf::Abs(m.m10) * e.x + Mathf::Abs(m.m11) * e.y + Mathf::Abs(m.m12) * e.z,
                    Mathf::Abs(m.m20) * e.x + Mathf::Abs(m.m21) * e.y + Mathf::Abs(m.m22) * e.z};
    return Bounds(center, extents * 2.0f);
}
