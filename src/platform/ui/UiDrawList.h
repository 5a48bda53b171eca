#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"

class Material;
class Texture2D;

// One corner of an interface triangle. position is in screen pixels from the bottom left; uv is in the
// texture with (0, 0) at its first pixel row (Texture2D rows run from the bottom), so no flip is needed;
// color is straight (not premultiplied) RGBA, multiplied with the texel: blend with
// glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// A run of triangles drawn with one texture: vertices [firstVertex, firstVertex + vertexCount) of the
// list, three per triangle. texture nullptr means plain white (sample nothing, use the vertex colour).
struct UiDrawBatch {
    const Texture2D* texture = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    // A batch of its own drawn with this material's shader (nullptr: the plain textured one), which reads
    // the fragment's place in the canvas through screenToCanvas (screen pixels to the canvas's local space).
    const Material* material = nullptr;
    Matrix4x4 screenToCanvas = Matrix4x4::identity;
};

// The interface of one frame as textured triangles in draw order, first drawn first (no depth test, no
// face culling: winding is not kept consistent). Draw each batch as GL_TRIANGLES over the shared vertex
// array. The textures are owned elsewhere and live at least until the next build; their pixels change
// only with their version(). Clear keeps the arrays' capacity, so a steady frame allocates nothing.
class UiDrawList {
public:
    void Clear();

    void AddTriangle(const Texture2D* texture, const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Corners in order around the quad (bottom left, top left, top right, bottom right for an upright one).
    void AddQuad(const Texture2D* texture, const UiVertex& a, const UiVertex& b, const UiVertex& c,
                 const UiVertex& d);

    // A quad in a batch of its own, drawn with the material.
    void AddMaterialQuad(const Material* material, const Matrix4x4& screenToCanvas, const Texture2D* texture,
                         const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<UiDrawBatch>& batches() const { return _batches; }
    size_t triangleCount() const { return _vertices.size() / 3; }
    bool empty() const { return _vertices.empty(); }

private:
    void Reserve(const Texture2D* texture, uint32_t count);

    std::vector<UiVertex> _vertices;
    std::vector<UiDrawBatch> _batches;
};
