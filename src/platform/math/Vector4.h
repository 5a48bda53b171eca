/*
 * Does float arithmetic on four components, with implicit conversions to and from the shorter
 * vectors. The compound operators, lengths, equality and interpolation are built on the basic
 * operators and sqrMagnitude, so a change to those reaches all of them. Equality is approximate.
 * An index outside 0 to 3 ends in BadIndex, which logs and returns a slot that belongs to no
 * vector.
 */
#pragma once

#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// A four-component vector (homogeneous points, matrix columns) with Unity's Vector4 API.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
    // Implicit like Unity: missing components are 0, extra ones are dropped.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // w is dropped, not divided by: a homogeneous point with w = 2 keeps its x, y and z as they
    // are.
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Vector4 zero;
    static const Vector4 one;

    // Unity throws on a bad index; here it is logged and reads as 0.
    float operator[](int index) const {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                return BadIndex();
        }
    }
    // Returns a reference so that a component can be assigned. With a bad index the write lands in
    // the shared slot and this vector stays unchanged.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                return BadIndex();
        }
    }

    constexpr Vector4 operator+(const Vector4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr Vector4 operator-(const Vector4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float d) const { return {x * d, y * d, z * d, w * d}; }
    constexpr Vector4 operator/(float d) const { return {x / d, y / d, z / d, w / d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& v) { return v * d; }
    Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    // The bound is on the squared distance, so vectors closer than about 1e-5 count as equal: a
    // gap of 0.000005 gives 2.5e-11 and passes, 0.00002 gives 4e-10 and does not. This is not
    // transitive, and a NaN component makes the result false.
    bool operator==(const Vector4& b) const { return (*this - b).sqrMagnitude() < 9.99999944e-11f; }

    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // The zero vector when too short to have a direction.
    Vector4 normalized() const {
        float length = magnitude();
        return length > 1e-5f ? *this / length : Vector4{};
    }
    void Normalize() { *this = normalized(); }
    std::string ToString() const;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Goes past the ends when t is outside 0 to 1: from 2 to 6 with t = 1.5 gives 8, where Lerp
    // would stop at 6.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * t;
    }
    // Moves by at most maxDistanceDelta and lands exactly on the target when that reaches it, so
    // repeated calls do not overshoot.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // The part of the vector that lies along onNormal, which need not be unit length since its
    // squared length is divided out: (2, 3, 0, 0) onto (4, 0, 0, 0) is 8 / 16 = 0.5 times the
    // normal, so (2, 0, 0, 0). A normal too short to divide by gives zero.
    static Vector4 Project(const Vector4& vector, const Vector4& onNormal);
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

private:
    // One slot serves all vectors, so a reference to it should not be kept: the next bad index
    // resets it.
    static float& BadIndex();
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
