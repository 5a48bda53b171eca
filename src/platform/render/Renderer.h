#pragma once

#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

// What makes an object visible: its material slots and the world box it covers. Shared materials are owned
// elsewhere (content or a template); material() gives this renderer its own copy on first use, as Unity's
// renderer.material does, and from then on the slot holds that copy.
class Renderer : public Component {
public:
    Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
    void SetSharedMaterial(Material* material);
    const std::vector<Material*>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<Material*> materials);

    // The renderer's own copy of the first slot, made on first use and named "<name> (Instance)"; changing
    // it leaves the shared material and other renderers alone. A slot without a material gets a blank one.
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Every slot turned into this renderer's own copy.
    std::vector<Material*> materials();
    // The copy of slot `index`, or null (logged) outside the slots.
    Material* MaterialAt(int index);

    // Drawn after lower orders within the same queue.
    int sortingOrder = 0;

    // World space; an empty box at the object's position when there is nothing to cover.
    virtual Bounds bounds() const;

    // A box in local space carried to world space by a matrix: the smallest world box around it.
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

protected:
    bool OwnsInstance(const Material* material) const;

private:
    std::vector<Material*> _materials;
    std::vector<std::unique_ptr<Material>> _instances;
};
