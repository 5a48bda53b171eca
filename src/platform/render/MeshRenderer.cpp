/*
 * Reaches the mesh through the sibling MeshFilter at each call, and turns the mesh's local box
 * into the world box.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"

Mesh* MeshRenderer::mesh() const {
    MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* drawn = mesh();
    if (drawn == nullptr) return Renderer::bounds();
    return TransformBounds(drawn->bounds(), transform().localToWorldMatrix());
}
