/*
 * Appends triangles to one vertex array and merges neighbours with the same texture into one
 * batch. Reserve must run before the vertices are pushed, because a new batch takes its start from
 * the array's current size.
 */
#include "platform/ui/UiDrawList.h"

void UiDrawList::Clear() {
    _vertices.clear();
    _batches.clear();
}

void UiDrawList::Reserve(const Texture2D* texture, uint32_t count) {
    // Only the last batch can grow, since joining an earlier one would change the draw order. A
    // material batch is never extended, even with the same texture.
    if (_batches.empty() || _batches.back().texture != texture || _batches.back().material != nullptr) {
        _batches.push_back({texture, static_cast<uint32_t>(_vertices.size()), 0});
    }
    _batches.back().vertexCount += count;
}

void UiDrawList::AddTriangle(const Texture2D* texture, const UiVertex& a, const UiVertex& b,
                             const UiVertex& c) {
    Reserve(texture, 3);
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
}

void UiDrawList::AddQuad(const Texture2D* texture, const UiVertex& a, const UiVertex& b, const UiVertex& c,
                         const UiVertex& d) {
    Reserve(texture, 6);
    // Two triangles sharing the diagonal a-c.
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void UiDrawList::AddMaterialQuad(const Material* material, const Matrix4x4& screenToCanvas,
                                 const Texture2D* texture, const UiVertex& a, const UiVertex& b,
                                 const UiVertex& c, const UiVertex& d) {
    if (material == nullptr) {
        AddQuad(texture, a, b, c, d);
        return;
    }
    // With 12 vertices already stored, this batch covers [12, 18).
    _batches.push_back({texture, static_cast<uint32_t>(_vertices.size()), 6, material, screenToCanvas});
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}
