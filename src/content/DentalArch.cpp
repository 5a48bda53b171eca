/*
 * Describes each jaw's arch as half an ellipse and finds places for teeth along it. Place and Path
 * both take their positions from Point, while Yaw has its own formula for the same curve, so a new
 * curve means changing both. Theta is the ellipse's parameter, and equal steps of it cover unequal
 * lengths, so Place goes through a table of arc lengths.
 */
#include "content/DentalArch.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {

constexpr int arcSamples = 256;
constexpr float quarter = Mathf::PI * 0.5f;

}  // namespace

// For the top jaw, theta 0 gives x 0 and z -0.08, and pi/2 gives x 0.19 and z 0.17.
Vector3 DentalArch::Point(const Shape& shape, float theta, float y) {
    return {shape.halfWidth * std::sin(theta), y, shape.frontZ + shape.depth * (1.0f - std::cos(theta))};
}

float DentalArch::Yaw(const Shape& shape, float theta) {
    // The outward normal of the ellipse is (sin/halfWidth, -cos/depth); a yaw of psi turns -z to
    // (-sin psi, -cos psi).
    return std::atan2(-std::sin(theta) / shape.halfWidth, std::cos(theta) / shape.depth) * Mathf::Rad2Deg;
}

std::vector<float> DentalArch::Place(const Shape& shape, std::vector<float>& widths, float gap) {
    std::vector<float> lengths(arcSamples + 1, 0.0f);
    for (int i = 1; i <= arcSamples; ++i) {
        const float a = quarter * static_cast<float>(i - 1) / arcSamples;
        const float b = quarter * static_cast<float>(i) / arcSamples;
        lengths[static_cast<size_t>(i)] =
            lengths[static_cast<size_t>(i - 1)] + Vector3::Distance(Point(shape, a), Point(shape, b));
    }
    // Half a gap lies on this side of the centre line; the mirrored side brings the other half.
    float total = gap * 0.5f;
    for (float w : widths) total += w + gap;
    // The last tooth stops a little short of the back so that it still faces partly forward.
    const float available = lengths.back() * 0.96f;
    // Gaps shrink with the teeth: a total of 0.5 on 0.4 available scales both by 0.8.
    const float shrink = total > available ? available / total : 1.0f;
    for (float& w : widths) w *= shrink;
    const float scaledGap = gap * shrink;

    std::vector<float> angles;
    float along = scaledGap * 0.5f;
    // Never reset between teeth: the centres only move backwards along the arch, so one sweep of
    // the table serves them all.
    int sample = 0;
    for (float w : widths) {
        const float centre = along + w * 0.5f;
        along += w + scaledGap;
        while (sample < arcSamples && lengths[static_cast<size_t>(sample + 1)] < centre) ++sample;
        const float from = lengths[static_cast<size_t>(sample)];
        const float to = lengths[static_cast<size_t>(std::min(sample + 1, arcSamples))];
        const float t = to > from ? (centre - from) / (to - from) : 0.0f;
        angles.push_back(quarter * (static_cast<float>(sample) + Mathf::Clamp01(t)) / arcSamples);
    }
    return angles;
}

std::vector<Vector3> DentalArch::Path(const Shape& shape, float y, int samplesPerSide) {
    std::vector<Vector3> points;
    // Gives 2 * samplesPerSide + 1 points, 9 for 4; samplesPerSide is a divisor and must be at
    // least 1.
    for (int i = -samplesPerSide; i <= samplesPerSide; ++i) {
        points.push_back(Point(shape, quarter * static_cast<float>(i) / samplesPerSide, y));
    }
    return points;
}
