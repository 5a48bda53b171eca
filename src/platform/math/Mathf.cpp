/*
 * Holds the longer Mathf functions: minimum and maximum of a list, damped motion, rounding, powers
 * of two and gradient noise. PerlinNoise finds the lattice cell of a point, hashes the four
 * corners through the fixed table, and blends what their gradients give. No state is kept between
 * calls; the velocity of SmoothDamp lives with the caller, who must pass the same variable on each
 * step.
 */
#include "platform/math/Mathf.h"

#include <cstdint>

namespace {

// Ken Perlin's reference permutation; any fixed permutation keeps the noise deterministic.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Chains two table lookups so both coordinates affect the result. The masks keep each index inside
// the table: a cell of 255 plus 1 wraps to 0, so the noise repeats every 256 units.
int Hash(int x, int y) {
    return kPermutation[(kPermutation[x & 255] + y) & 255];
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1. Slope and curvature are zero at both ends, so neighbouring
// cells join without a visible crease.
double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// The low three bits choose one of eight directions; the result is the dot product of that
// direction with the offset (x, y) from the corner.
double Gradient(int hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// Lattice cell index wrapped into 0..255; fmod keeps huge coordinates away from integer overflow.
int Cell(double floored) {
    // The remainder keeps the sign of its input, hence the correction below: -1 becomes 255.
    int cell = static_cast<int>(std::fmod(floored, 256.0));
    return cell < 0 ? cell + 256 : cell;
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) {
    // The first element is read next, so an empty list has to leave here.
    if (values.size() == 0) return 0.0f;
    // Starting from the first element instead of 0 keeps lists of only positive values right.
    float result = *values.begin();
    for (float value : values) result = Min(result, value);
    return result;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    // Starting from the first element keeps lists of only negative values right.
    float result = *values.begin();
    for (float value : values) result = Max(result, value);
    return result;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int value : values) result = Min(result, value);
    return result;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int value : values) result = Max(result, value);
    return result;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Written as a negated comparison so that a NaN step also returns here.
    if (!(deltaTime > 0.0f)) return current;
    // The lower limit keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 it gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; an infinite maxSpeed leaves the change as it is.
    change = Clamp(change, -maxChange, maxChange);
    // The working target moves to match the limited change, so the overshoot test below needs the
    // saved original.
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Landing exactly on the target makes the next difference 0, so the motion stops there.
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::Round(float f) {
    // Double precision keeps the sum below 1 for the float just under 0.5, which float arithmetic
    // could round up.
    double value = f;
    double rounded = std::floor(value + 0.5);
    // A difference of exactly 0.5 means a tie, and an odd result steps down: 2.5 gives 3, then 2,
    // while 3.5 stays at 4.
    if (rounded - value == 0.5 && std::fmod(rounded, 2.0) != 0.0) rounded -= 1.0;
    return static_cast<float>(rounded);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Subtracting 1 lets an exact power map to itself: 8 becomes 7, then 8 again, while 9 becomes
    // 8, fills to 15 and gives 16.
    uint32_t v = static_cast<uint32_t>(value) - 1;
    // These shifts copy the highest set bit into all lower ones, so adding 1 carries to the next
    // power.
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

float Mathf::PerlinNoise(float x, float y) {
    // NaN and infinity have no lattice cell, so they get the middle value.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    double floorX = std::floor(static_cast<double>(x));
    double floorY = std::floor(static_cast<double>(y));
    int cellX = Cell(floorX);
    int cellY = Cell(floorY);
    double fx = x - floorX;
    double fy = y - floorY;
    double u = Fade(fx);
    double v = Fade(fy);
    // Each corner receives the offset measured from itself, hence the 1.0 subtracted for the far
    // sides.
    double n00 = Gradient(Hash(cellX, cellY), fx, fy);
    double n10 = Gradient(Hash(cellX + 1, cellY), fx - 1.0, fy);
    double n01 = Gradient(Hash(cellX, cellY + 1), fx, fy - 1.0);
    double n11 = Gradient(Hash(cellX + 1, cellY + 1), fx - 1.0, fy - 1.0);
    // Blends along x on both edges of the cell first, then along y between the two results.
    double nx0 = n00 + u * (n10 - n00);
    double nx1 = n01 + u * (n11 - n01);
    double noise = nx0 + v * (nx1 - nx0);
    // Shifts noise centred on 0 so that 0 becomes 0.5; the clamp holds the promised range.
    return Clamp01(static_cast<float>((noise + 1.0) * 0.5));
}
