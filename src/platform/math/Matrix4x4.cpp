/*
 * Implements access, construction, multiplication and decomposition of a column-major 4x4 matrix.
 * Numbered access goes through the kElements table, and the row, column and GLM conversions rely
 * on its order. The affine builders start from the default identity and write only what differs,
 * while Perspective starts from zero. Invalid indices are logged and diverted before any element
 * is touched. Determinant and inverse are worked out by GLM on a converted copy.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/log/Log.h"

namespace {

// Column-major, matching both Unity's index order and GLM's storage.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// The what text names the axis in the log, so one check serves both rows and columns.
bool ValidIndex(int index, const char* what) {
    if (index >= 0 && index < 4) return true;
    Log::Error(fmt::format("Invalid matrix {} index {}", what, index));
    return false;
}

glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 result;
    // GLM takes the column first, then the row: index 6 is column 1, row 2, which is m21.
    for (int i = 0; i < 16; ++i) result[i / 4][i % 4] = m[i];
    return result;
}

Matrix4x4 FromGlm(const glm::mat4& m) {
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) result[i] = m[i / 4][i % 4];
    return result;
}

// Gives writes through a bad index a harmless place to land. Resetting it on each call stops an
// earlier write from being read back; all callers share the one float.
float& Dummy() {
    static float dummy;
    dummy = 0.0f;
    return dummy;
}

}  // namespace

float Matrix4x4::operator()(int row, int column) const {
    if (!ValidIndex(row, "row") || !ValidIndex(column, "column")) return 0.0f;
    return this->*kElements[column * 4 + row];
}

float& Matrix4x4::operator()(int row, int column) {
    if (!ValidIndex(row, "row") || !ValidIndex(column, "column")) return Dummy();
    // Row 1, column 3 becomes index 13, which the table maps to m13.
    return this->*kElements[column * 4 + row];
}

float Matrix4x4::operator[](int index) const {
    if (index < 0 || index >= 16) {
        Log::Error(fmt::format("Invalid matrix index {}", index));
        return 0.0f;
    }
    return this->*kElements[index];
}

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index >= 16) {
        Log::Error(fmt::format("Invalid matrix index {}", index));
        return Dummy();
    }
    return this->*kElements[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    if (!ValidIndex(index, "column")) return Vector4::zero;
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (!ValidIndex(index, "row")) return Vector4::zero;
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    // Checking once here logs a bad index a single time instead of once per element.
    if (!ValidIndex(index, "column")) return;
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    if (!ValidIndex(index, "row")) return;
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) {
    Matrix4x4 m;
    m.m03 = vector.x;
    m.m13 = vector.y;
    m.m23 = vector.z;
    return m;
}

// Expects a unit quaternion, since nothing here normalises it. A quarter turn about z has z and w
// near 0.707, so zz and wz are 1: m00 becomes 0 and m10 becomes 1, which carries x onto y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& vector) {
    Matrix4x4 m;
    m.m00 = vector.x;
    m.m11 = vector.y;
    m.m22 = vector.z;
    return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Multiplying each rotation column by its own scale gives Rotate * Scale without a full matrix
    // product; the position then fills the last column.
    Matrix4x4 m = Rotate(rotation);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // fov is the full vertical angle in degrees: 90 gives a cotangent of 1. The width is then
    // derived through aspect.
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 m = zero;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // With near 1 and far 3 this is -2 and m23 is -3: z = -1 gives -1 with w = 1, and z = -3 gives
    // 3 with w = 3, so 1 after the divide.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    // Puts -z into w, so the later divide shrinks distant points.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // Each axis is scaled to a width of 2 and then centred by the last column: 0 to 10 gets scale
    // 0.2 and offset -1, so 0 maps to -1 and 10 to 1. Opposite bounds must differ.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    // Each column of the product is this matrix applied to the same column of b, so b acts first
    // on a vector.
    return {*this * Vector4{b.m00, b.m10, b.m20, b.m30}, *this * Vector4{b.m01, b.m11, b.m21, b.m31},
            *this * Vector4{b.m02, b.m12, b.m22, b.m32}, *this * Vector4{b.m03, b.m13, b.m23, b.m33}};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector4 result = *this * Vector4{point.x, point.y, point.z, 1.0f};
    // w stays 1 for affine matrices, where the divide changes nothing; it matters for projections.
    return Vector3{result.x, result.y, result.z} / result.w;
}

Matrix4x4 Matrix4x4::inverse() const {
    glm::mat4 m = ToGlm(*this);
    // Tested before inverting, because the inverse divides by the determinant. Only an exact zero
    // counts as singular.
    if (glm::determinant(m) == 0.0f) return zero;
    return FromGlm(glm::inverse(m));
}

Matrix4x4 Matrix4x4::transpose() const {
    // The constructor expects columns, so handing it the rows swaps the two.
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 x{m00, m10, m20}, y{m01, m11, m21}, z{m02, m12, m22};
    // In a matrix built from rotation and scale, the length of each basis column is the scale on
    // that axis. Lengths lose the sign, so a mirror has to be detected separately.
    Vector3 scale{x.magnitude(), y.magnitude(), z.magnitude()};
    // A mirrored basis cannot come from a rotation; report the mirror on x.
    if (Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f) scale.x = -scale.x;
    return scale;
}

Quaternion Matrix4x4::rotation() const {
    // Normalising removes the scale. Only the z and y columns are read, so a mirror reported on x
    // does not disturb the rotation.
    Vector3 forward = Vector3{m02, m12, m22}.normalized();
    Vector3 up = Vector3{m01, m11, m21}.normalized();
    // A column without length gives no direction to look along, so this falls back to no rotation.
    if (forward.sqrMagnitude() == 0.0f) return Quaternion::identity;
    return Quaternion::LookRotation(forward, up);
}

bool Matrix4x4::operator==(const Matrix4x4& b) const {
    for (int i = 0; i < 4; ++i)
        if (!(GetColumn(i) == b.GetColumn(i))) return false;
    return true;
}

std::string Matrix4x4::ToString() const {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        // Prints by row although storage is by column, so a translation shows at the end of the
        // first three lines.
        const Vector4 r = GetRow(row);
        text += fmt::format("{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}\n", r.x, r.y, r.z, r.w);
    }
    return text;
}
