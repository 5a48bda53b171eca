#pragma once

#include "platform/render/Renderer.h"

class Mesh;

// Draws the mesh of the MeshFilter on its object with its materials, one per submesh slot.
class MeshRenderer : public Renderer {
public:
    // The filter's mesh, or null when the object has no filter or the filter no mesh.
    Mesh* mesh() const;
    Bounds bounds() const override;
};
