/*
 * Lets content records hold pointers to shared resources by writing only a name and looking it up
 * again on reading. Each FieldCodec specialisation supplies its lookup, and ReadNamed handles
 * null, wrong types and unknown names alike for all three. A null pointer is written as JSON null
 * and comes back as null. For a round trip, a resource's name must equal the one it is registered
 * under.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "platform/content/FieldCodec.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"

// Records refer to templates, materials and sprites by the names they were registered under; code
// registers them before the content is loaded.
namespace resource_codec {

// Calls find only with a string. On a wrong type or an unknown name it reports through reader and
// leaves value as it was, so only an explicit null clears the field.
template <class T, class Find>
bool ReadNamed(const nlohmann::json& json, T*& value, FieldReader& reader, const char* kind, Find find) {
    if (json.is_null()) {
        value = nullptr;
        return true;
    }
    if (!json.is_string()) return reader.Expected(std::string("the name of a ") + kind + " or null", json);
    T* found = find(json.get_ref<const std::string&>());
    if (found == nullptr) return reader.Fail(std::string("no ") + kind + " named \"" + json.get<std::string>() + "\"");
    value = found;
    return true;
}

}  // namespace resource_codec

// Templates are looked up with Resources::Load, unlike materials and sprites, which use the typed
// Find.
template <>
struct FieldCodec<const Template*> {
    static nlohmann::json Write(const Template* value) { return value ? nlohmann::json(value->name) : nullptr; }
    static bool Read(const nlohmann::json& json, const Template*& value, FieldReader& reader) {
        return resource_codec::ReadNamed(json, value, reader, "template",
                                         [](const std::string& name) { return Resources::Load(name); });
    }
};

template <>
struct FieldCodec<Material*> {
    static nlohmann::json Write(const Material* value) { return value ? nlohmann::json(value->name) : nullptr; }
    static bool Read(const nlohmann::json& json, Material*& value, FieldReader& reader) {
        return resource_codec::ReadNamed(json, value, reader, "material",
                                         [](const std::string& name) { return Resources::Find<Material>(name); });
    }
};

template <>
struct FieldCodec<Sprite*> {
    static nlohmann::json Write(const Sprite* value) { return value ? nlohmann::json(value->name) : nullptr; }
    static bool Read(const nlohmann::json& json, Sprite*& value, FieldReader& reader) {
        return resource_codec::ReadNamed(json, value, reader, "sprite",
                                         [](const std::string& name) { return Resources::Find<Sprite>(name); });
    }
};
