#include "platform/render/Material.h"

#include "platform/events/TraceValue.h"
#include "platform/log/Log.h"

void Material::SetColor(std::string_view property, const Color& value) {
    auto it = _colors.find(property);
    if (it == _colors.end()) {
        _colors.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

Color Material::GetColor(std::string_view property) const {
    auto it = _colors.find(property);
    if (it == _colors.end()) {
        Log::Error("Material '" + name + "' has no color property '" + std::string(property) + "'");
        return Color{};
    }
    return it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = _floats.find(property);
    if (it == _floats.end()) {
        _floats.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

float Material::GetFloat(std::string_view property) const {
    auto it = _floats.find(property);
    if (it == _floats.end()) {
        Log::Error("Material '" + name + "' has no float property '" + std::string(property) + "'");
        return 0;
    }
    return it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return _colors.contains(property) || _floats.contains(property);
}

void Material::WriteTrace(std::string& out) const {
    WriteTraceString(out, name);
}
