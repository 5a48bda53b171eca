#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Material;
class Mesh;
class MeshRenderer;

// Draws a round tube through a moving path, such as a cable, reusing its mesh buffers from frame to frame.
// Needs a MeshFilter and a MeshRenderer on its object; adds them when they are missing.
class TubeRenderer : public Component {
public:
    void Awake() override;

    // Cross sections of fewer than three sides cannot make a tube and are refused.
    void SetSides(int sides);
    int sides() const { return _sides; }
    void UpdateMaterial(Material* material);
    void ToggleRendering(bool shouldRender);
    // Points are relative to this object's transform. Fewer than two points leave the mesh empty.
    void SetPoints(const std::vector<Vector3>& points, float radius, const Color& col);

    Mesh* mesh() const { return _mesh.get(); }
    bool rendering() const;

private:
    void EnsureParts();
    void Rebuild(size_t count);

    std::shared_ptr<Mesh> _mesh;
    Ref<MeshRenderer> _renderer;
    int _sides = 12;
    size_t _builtPoints = 0;
    int _builtSides = 0;
    std::vector<Vector3> _tangents;
};
