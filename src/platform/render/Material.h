#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/math/Color.h"

// How a surface is drawn: a named set of shader properties that the game reads and changes, such as the
// colour a blinking part fades to.
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    std::string name;

    void SetColor(std::string_view property, const Color& value);
    // A property the material does not have is logged and reads as opaque black.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // A property the material does not have is logged and reads as 0.
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // The trace names a material by its name.
    void WriteTrace(std::string& out) const;

private:
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
};
