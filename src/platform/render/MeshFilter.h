#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

// Holds the mesh a MeshRenderer on the same object draws. Meshes are built by code and may be shared by
// many filters, hence the shared pointer.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : _mesh(std::move(mesh)) {}

    Mesh* sharedMesh() const { return _mesh.get(); }
    const std::shared_ptr<Mesh>& sharedMeshPointer() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};
