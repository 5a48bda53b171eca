/*
 * Supplies 3D vector arithmetic inline, with projection, angles and damping only declared here.
 * Functions take vectors by reference or value and return new ones; the compound assignments,
 * Normalize() without arguments and Set() change the object itself. Conversions to and from
 * Vector2 are implicit, so mixed expressions compile without a cast and can drop z silently.
 */
#pragma once

#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

// A 3D point or direction with Unity's Vector3 API (left-handed: x right, y up, z forward); equality is
// approximate, as in Unity.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // Implicit both ways, like Unity: a Vector2 gets z = 0, a Vector3 loses z.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    // In a mixed sum or difference the left operand decides: Vector2 + Vector3 drops z, while
    // Vector3 + Vector2 keeps it.
    constexpr operator Vector2() const { return {x, y}; }

    // Defined after the struct, since a constexpr member of the struct's own type needs the
    // complete type.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    // Unity throws on a bad index; here it is logged and reads as 0.
    float operator[](int index) const {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                // Returned by value, so later calls cannot change what the caller received.
                return BadIndex();
        }
    }
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                // The caller gets a shared scratch float: assigning to v[3] changes none of x, y
                // or z.
                return BadIndex();
        }
    }

    constexpr Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
    // Dividing by 0 is not caught and gives infinities or NaN; normalized() tests the length
    // before it divides.
    constexpr Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
    // Lets the scalar come first, as in omega * change inside SmoothDamp.
    friend constexpr Vector3 operator*(float d, const Vector3& v) { return {v.x * d, v.y * d, v.z * d}; }
    Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // Compares the squared distance with about 1e-10, so points closer than about 0.00001 are
    // equal. The tolerance is absolute: tiny vectors with different directions can compare equal,
    // so this does not suit comparing very small offsets.
    bool operator==(const Vector3& b) const { return (*this - b).sqrMagnitude() < 9.99999944e-11f; }

    float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // The zero vector when too short to have a direction.
    Vector3 normalized() const {
        float length = magnitude();
        // At or below a length of 0.00001 the result is exactly zero, which Quaternion::AngleAxis
        // and LookRotation test for.
        return length > 1e-5f ? *this / length : Vector3{};
    }
    // Changes this vector; the static overload taking a vector returns a copy instead.
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    std::string ToString() const;

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The usual component formula; in a left-handed space Cross(right, up) is forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The order matters: swapping a and b negates the result. Its length is |a| |b|
        // sin(angle), so parallel vectors or a zero vector give zero, which callers must handle
        // before normalizing.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Clamping t first keeps the result between a and b; t = 1.5 acts as 1.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        // Each component moves by the same fraction, so the path is a straight line and the length
        // is not kept: halfway between right and left is zero.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector3& from, const Vector3& to);
    // Sign follows the rotation about axis that turns from into to: forward to right about up is +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        // Flips the part of inDirection along the normal and keeps the rest, provided that
        // inNormal is unit length. (0, -1, 1) off up has dot -1, so 2 * up is added, giving (0, 1,
        // 1).
        return inDirection + (-2.0f * Dot(inNormal, inDirection)) * inNormal;
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        // Taken per axis; together with Max this gives the two corners of the box around a and b.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float deltaTime) {
        // Passing infinity disables the speed limit, leaving smoothTime alone to set the pace.
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }

private:
    // Returns a non-const reference because the writable index operator hands it on to its caller.
    static float& BadIndex();
};

// constexpr makes these usable in constant expressions and ready before any dynamic initialization
// runs, so other static objects may read them.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
