/*
 * Stores shader properties in one map per value type, written through Put and read through Read.
 * The maps are independent, so one name can hold a colour and a float at once.
 */
#include "platform/render/Material.h"

#include "platform/events/TraceValue.h"

namespace {

// Builds a std::string only when the property is new; the maps' std::less<> lets find take the
// string_view as it is, which operator[] would not.
template <class Map, class Value>
void Put(Map& map, std::string_view property, const Value& value) {
    auto it = map.find(property);
    if (it == map.end()) {
        map.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

// Reading inserts nothing, so HasProperty still tells a missing property from one set to its
// default.
template <class Map, class Value>
Value Read(const Map& map, std::string_view property, Value fallback) {
    auto it = map.find(property);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

void Material::SetColor(std::string_view property, const Color& value) {
    Put(_colors, property, value);
}

Color Material::GetColor(std::string_view property) const {
    return Read(_colors, property, Color{});
}

void Material::SetFloat(std::string_view property, float value) {
    Put(_floats, property, value);
}

float Material::GetFloat(std::string_view property) const {
    return Read(_floats, property, 0.0f);
}

void Material::SetTexture(std::string_view property, Texture2D* texture) {
    Put(_textures, property, texture);
}

Texture2D* Material::GetTexture(std::string_view property) const {
    // The cast makes Value deduce as Texture2D*; a bare nullptr would make it std::nullptr_t.
    return Read(_textures, property, static_cast<Texture2D*>(nullptr));
}

void Material::SetVector(std::string_view property, const Vector4& value) {
    Put(_vectors, property, value);
}

Vector4 Material::GetVector(std::string_view property) const {
    return Read(_vectors, property, Vector4{});
}

void Material::SetMatrix(std::string_view property, const Matrix4x4& value) {
    Put(_matrices, property, value);
}

Matrix4x4 Material::GetMatrix(std::string_view property) const {
    // A missing matrix reads as identity, which leaves points where they are.
    return Read(_matrices, property, Matrix4x4::identity);
}

bool Material::HasProperty(std::string_view property) const {
    // True for a name of whichever type, so the getter of another type may still return its
    // default.
    return _colors.contains(property) || _floats.contains(property) || _textures.contains(property) ||
           _vectors.contains(property) || _matrices.contains(property);
}

void Material::WriteTrace(std::string& out) const {
    WriteTraceString(out, name);
}
