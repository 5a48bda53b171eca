#pragma once

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

class Transform;

// Draws a mesh bent by bones and blend shapes, such as the patient's face: it holds the mesh itself, the
// bone transforms and a weight per blend shape (0..100 by Unity's convention, not clamped).
class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr int maximumBlendShapes = 256;

    Mesh* sharedMesh() const { return _mesh.get(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;

    // A negative index, or one past maximumBlendShapes, is logged and ignored.
    void SetBlendShapeWeight(int index, float weight);
    // 0 for a shape never set; a bad index is logged and reads as 0.
    float GetBlendShapeWeight(int index) const;
    const std::vector<float>& blendShapeWeights() const { return _weights; }

    Bounds bounds() const override;

private:
    bool CheckIndex(int index) const;

    std::shared_ptr<Mesh> _mesh;
    std::vector<float> _weights;
};
