/*
 * Converts colours between RGB and hue, saturation and value, and formats them as text. Both
 * conversions treat the hue circle as six sectors: one turns the sector into a channel order, the
 * other finds the sector from the largest channel.
 */
#include "platform/math/Color.h"

#include <fmt/format.h>

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result{v, v, v, 1.0f};
    if (s != 0.0f && v != 0.0f) {
        // Wraps the hue first: 1.25 acts as 0.25, giving sector 1.5, so index 1 and f 0.5.
        float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
        int index = Mathf::FloorToInt(sector);
        float f = sector - static_cast<float>(index);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        switch (index) {
            case 1:
                result = {q, v, p};
                break;
            case 2:
                result = {p, v, t};
                break;
            case 3:
                result = {p, q, v};
                break;
            case 4:
                result = {t, p, v};
                break;
            case 5:
                result = {v, p, q};
                break;
            // Takes sector 0, and also 6, which appears when Repeat rounds up to exactly 1. There
            // f is 0, so t equals p and the result matches hue 0.
            default:
                result = {v, t, p};
                break;
        }
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float max = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // A grey has no hue; leaving here also avoids dividing by a zero delta below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == rgb.r)
        sector = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = sector / 6.0f;
    // Sector is negative when red leads and blue exceeds green: (1, 0, 0.5) gives -0.083, which
    // becomes 0.917.
    if (h < 0.0f) h += 1.0f;
}

std::string Color::ToString() const {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}
