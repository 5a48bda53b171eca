/*
 * Supplies 2D vector arithmetic as small inline functions, with the longer operations only
 * declared here. Operators and helpers return new values, while the compound assignments,
 * Normalize() and Set() change the object. Lengths and distances build on magnitude() or
 * sqrMagnitude(), and interpolation with a clamped t goes through the unclamped form.
 */
#pragma once

#include <string>

#include "platform/math/Mathf.h"

// A 2D point or direction with Unity's Vector2 API; equality is approximate, as in Unity.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Only declared here, because the struct is still incomplete at this point; the values are
    // defined below it.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // Unity throws on a bad index; here it is logged and reads as 0.
    float operator[](int index) const {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                // Copies the scratch value out, so a const caller never holds a reference to it.
                return BadIndex();
        }
    }
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                // Returns a reference to a shared scratch float, so a write through a bad index is
                // lost and x and y stay intact.
                return BadIndex();
        }
    }

    constexpr Vector2 operator+(const Vector2& b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(const Vector2& b) const { return {x - b.x, y - b.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float d) const { return {x * d, y * d}; }
    // There is no zero check: dividing by 0 gives infinities or NaN.
    constexpr Vector2 operator/(float d) const { return {x / d, y / d}; }
    // A friend rather than a member, since a member operator cannot have a float on the left.
    friend constexpr Vector2 operator*(float d, const Vector2& v) { return {v.x * d, v.y * d}; }
    Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Equal means closer than about 0.00001 units. Such equality does not chain: a may equal b and
    // b equal c while a differs from c. A vector holding NaN is not even equal to itself.
    bool operator==(const Vector2& b) const { return (*this - b).sqrMagnitude() < 9.99999944e-11f; }

    float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths when the limit is squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // The zero vector when too short to have a direction.
    Vector2 normalized() const {
        float length = magnitude();
        return length > 1e-5f ? *this / length : Vector2{};
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }
    std::string ToString() const;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // t outside 0..1 extrapolates: from 0 to 3 with t = 2 gives 6.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        // Expects a unit normal, as the length of inNormal enters twice. (1, -1) off (0, 1) has
        // dot -1, so 2 * (0, 1) is added, giving (1, 1).
        return inDirection + (-2.0f * Dot(inNormal, inDirection)) * inNormal;
    }
    static constexpr Vector2 Perpendicular(const Vector2& inDirection) {
        // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
        return {-inDirection.y, inDirection.x};
    }
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float deltaTime) {
        // With an infinite speed the distance limit is infinite as well, so the change is never
        // cut.
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }

private:
    // Static so that the const and the writable index operators can share it.
    static float& BadIndex();
};

// inline lets several source files include these definitions without clashing at link time.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
