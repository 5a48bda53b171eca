/*
 * Converts Vector2, Vector3 and Color to and from JSON. Array forms go through ReadFloats, which
 * checks the shape and fills a local buffer. A codec assigns its value only after that succeeds,
 * so a rejected array leaves the value as it was. The mismatch is recorded in the reader, and
 * false is passed on to the caller.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "platform/content/FieldCodec.h"
#include "platform/math/Color.h"
#include "platform/math/ColorUtility.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Vectors are written as arrays of numbers; colours as "#RRGGBB" / "#RRGGBBAA" text or [r, g, b(, a)] in 0..1.
namespace math_codec {

// The caller's buffer must hold maxCount floats. A failure partway leaves the earlier elements
// written, as [1, "a"] does with the 1, so callers pass a scratch array.
inline bool ReadFloats(const nlohmann::json& json, float* out, size_t minCount, size_t maxCount, FieldReader& reader,
                       const char* shape) {
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount) return reader.Expected(shape, json);
    for (size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) return reader.Expected(shape, json);
        out[i] = json[i].get<float>();
    }
    return true;
}

}  // namespace math_codec

template <>
struct FieldCodec<Vector2> {
    static nlohmann::json Write(const Vector2& v) { return {v.x, v.y}; }
    static bool Read(const nlohmann::json& json, Vector2& value, FieldReader& reader) {
        float f[2] = {0, 0};
        if (!math_codec::ReadFloats(json, f, 2, 2, reader, "[x, y]")) return false;
        value = {f[0], f[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vector3> {
    static nlohmann::json Write(const Vector3& v) { return {v.x, v.y, v.z}; }
    static bool Read(const nlohmann::json& json, Vector3& value, FieldReader& reader) {
        float f[3] = {0, 0, 0};
        if (!math_codec::ReadFloats(json, f, 3, 3, reader, "[x, y, z]")) return false;
        value = {f[0], f[1], f[2]};
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static nlohmann::json Write(const Color& c) { return "#" + ColorUtility::ToHtmlStringRGBA(c); }
    static bool Read(const nlohmann::json& json, Color& value, FieldReader& reader) {
        if (json.is_string()) {
            if (ColorUtility::TryParseHtmlString(json.get<std::string>(), value)) return true;
            return reader.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", json);
        }
        // Alpha starts at 1 because a three-number array leaves f[3] untouched: [1, 0, 0] reads as
        // opaque red.
        float f[4] = {0, 0, 0, 1};
        if (!math_codec::ReadFloats(json, f, 3, 4, reader, "a colour \"#RRGGBB\" or [r, g, b, a]")) return false;
        value = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
};
