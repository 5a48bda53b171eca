#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"

class Texture2D;

// How a surface is drawn: a shader name and a named set of shader properties that the game reads and
// changes, such as the colour a blinking part fades to. Copying keeps every property and the name.
class Material {
public:
    static constexpr int geometryQueue = 2000;
    static constexpr int transparentQueue = 3000;
    // From here up, opaque again and drawn last over everything else, with depth only among themselves and
    // against the surfaces that mask them: what must stay in sight whatever stands in front of it, as a
    // tool in the hand among the teeth.
    static constexpr int overlayQueue = 4000;
    // Overlays from here up ignore the masking surfaces too: the working tip of a tool, which stays in sight
    // where it has gone behind the lips to reach a side tooth. They go first, so masked overlays in front
    // of them still cover them.
    static constexpr int unmaskedOverlayQueue = 4500;

    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}
    Material(std::string name, std::string shader) : name(std::move(name)), shader(std::move(shader)) {}

    std::string name;
    std::string shader = "Standard";
    // Drawn in increasing order; from transparentQueue up, blended back to front.
    int renderQueue = geometryQueue;

    // An opaque surface that also hides the overlays behind it, as the lips hide the part of a tool that
    // has gone into the mouth, while the teeth inside, which do not mask, leave the tool in sight.
    bool masksOverlays = false;

    bool transparent() const { return renderQueue >= transparentQueue && renderQueue < overlayQueue; }
    bool overlay() const { return renderQueue >= overlayQueue; }
    void SetTransparent(bool value) { renderQueue = value ? transparentQueue : geometryQueue; }

    // Properties are read every frame, so a missing one reads as its default without a message: opaque
    // black, 0, or no texture. HasProperty tells them apart.
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    // The texture is owned elsewhere (content or a template); null clears the slot but keeps the property.
    void SetTexture(std::string_view property, Texture2D* texture);
    Texture2D* GetTexture(std::string_view property) const;
    // Four floats and a 4x4 matrix, for shaders that take more than colours (the interface's mask).
    void SetVector(std::string_view property, const Vector4& value);
    Vector4 GetVector(std::string_view property) const;
    void SetMatrix(std::string_view property, const Matrix4x4& value);
    Matrix4x4 GetMatrix(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // "_Color", as Unity's material.color.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    const std::map<std::string, Color, std::less<>>& colors() const { return _colors; }
    const std::map<std::string, float, std::less<>>& floats() const { return _floats; }
    const std::map<std::string, Texture2D*, std::less<>>& textures() const { return _textures; }

    // The trace names a material by its name.
    void WriteTrace(std::string& out) const;

private:
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Texture2D*, std::less<>> _textures;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, Matrix4x4, std::less<>> _matrices;
};
