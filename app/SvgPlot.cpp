/*
 * Draws a line chart as one SVG string. Render first finds the range of the data, lets Ticks pick
 * round steps, and fixes the two mappings px and py, through which all data then passes to become
 * pixels. Later elements cover earlier ones in SVG, so the order of drawing matters: grid and
 * axes, reference lines, each series with its band under its line, then markers and the legend.
 * Titles, labels and names go through Escape on the way in.
 */
#include "SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Whole values use %.0f because %g would write 1000000 as 1e+06. For the rest, the six digits of
// %g hide the error of repeated adding, so 0.30000000000000004 reads 0.3.
std::string TickLabel(double value) {
    char text[32];
    if (std::fabs(value) < 1e-9) value = 0;  // no "-0"
    if (std::fabs(value - std::round(value)) < 1e-9) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

}  // namespace

// Makes text fit for both element content and double-quoted attributes. It goes through the input
// once, so the & of a replacement is not escaped again.
std::string SvgPlot::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Picks the first step of 1, 2, 2.5, 5 or 10 times a power of ten that is at least the raw
// spacing. For 0 to 37 with count 5, raw is 7.4 and magnitude 1, so the step is 10 and the ticks
// are 0, 10, 20, 30: the last may fall short of hi.
std::vector<double> SvgPlot::Ticks(double lo, double hi, int count) {
    // An empty range would make raw 0, whose logarithm is no use, so it is widened to 1.
    if (!(hi > lo)) hi = lo + 1;
    const double raw = (hi - lo) / std::max(1, count);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= raw) break;
    }
    std::vector<double> ticks;
    // Starts at the first multiple of step not below lo. The tiny margins keep a tick that
    // rounding has pushed just past either end.
    for (double v = std::ceil(lo / step - 1e-9) * step; v <= hi + step * 1e-9; v += step) ticks.push_back(v);
    return ticks;
}

std::string SvgPlot::Render(int width, int height) const {
    // The top margin holds the title and the legend row, the right one the labels of the reference
    // lines.
    const double left = 64, right = 190, top = 58, bottom = 48;
    const double plotW = width - left - right, plotH = height - top - bottom;

    // yTop starts at 0 because the y axis starts there. The infinities let the first point set
    // both x limits.
    double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, yTop = 0;
    for (const Series& s : series) {
        for (size_t i = 0; i < s.x.size(); ++i) {
            xMin = std::min(xMin, s.x[i]);
            xMax = std::max(xMax, s.x[i]);
            // y is read for every x, so it must be at least as long as x; high may be shorter or
            // empty.
            yTop = std::max(yTop, s.y[i]);
            if (i < s.high.size()) yTop = std::max(yTop, s.high[i]);
        }
    }
    // Markers and references can raise the y axis, but a marker's x does not widen the x axis.
    for (const Marker& m : markers) yTop = std::max(yTop, m.y);
    for (const Reference& r : references) yTop = std::max(yTop, r.y);
    // With no points the x axis runs from 0 to 1. The next line widens a single x, say 3, to 3 to
    // 4, so that px does not divide by zero.
    if (!std::isfinite(xMin)) xMin = 0, xMax = 1;
    if (xMax <= xMin) xMax = xMin + 1;
    std::vector<double> yTicks = Ticks(0, yMax ? *yMax : yTop, 5);
    // A given yMax is the exact end of the axis. Otherwise a top of 37 has ticks to 30 and the
    // axis ends at 37, while data all at 0 gets ticks, and so an axis, up to 1.
    const double yEnd = yMax ? *yMax : std::max(yTicks.back(), yTop);
    // Matters for a yMax of 0, where Ticks widens the range and returns values up to 1.
    if (yMax) std::erase_if(yTicks, [&](double v) { return v > *yMax + 1e-9; });
    auto px = [&](double x) { return left + (x - xMin) / (xMax - xMin) * plotW; };
    // SVG's y grows downwards, hence the subtraction: at height 300 plotH is 194, so 0 lands at
    // 252 and yEnd at 58.
    auto py = [&](double y) { return top + plotH - y / (yEnd > 0 ? yEnd : 1) * plotH; };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" viewBox=\"0 0 " +
                      std::to_string(width) + " " + std::to_string(height) + "\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<text class=\"title\" x=\"" + Number(left) +
           "\" y=\"20\" font-size=\"15\" font-weight=\"bold\">" + Escape(title) + "</text>\n";

    // Grid and axes.
    for (double v : yTicks) {
        svg += "<line x1=\"" + Number(left) + "\" x2=\"" + Number(left + plotW) + "\" y1=\"" + Number(py(v)) +
               "\" y2=\"" + Number(py(v)) + "\" stroke=\"#e4e4e4\"/>";
        svg += "<text x=\"" + Number(left - 6) + "\" y=\"" + Number(py(v) + 4) + "\" text-anchor=\"end\">" +
               TickLabel(v) + "</text>\n";
    }
    std::vector<double> xTicks = Ticks(xMin, xMax, 10);
    // A short range gets fractional steps: 0 to 4 gives a step of 0.5, and dropping the halves
    // leaves 0, 1, 2, 3, 4.
    if (wholeX) std::erase_if(xTicks, [](double v) { return std::fabs(v - std::round(v)) > 1e-9; });
    for (double v : xTicks) {
        svg += "<line x1=\"" + Number(px(v)) + "\" x2=\"" + Number(px(v)) + "\" y1=\"" + Number(top + plotH) +
               "\" y2=\"" + Number(top + plotH + 4) + "\" stroke=\"#333\"/>";
        svg += "<text x=\"" + Number(px(v)) + "\" y=\"" + Number(top + plotH + 17) +
               "\" text-anchor=\"middle\">" + TickLabel(v) + "</text>\n";
    }
    svg += "<path class=\"axes\" d=\"M" + Number(left) + " " + Number(top) + " V" + Number(top + plotH) +
           " H" + Number(left + plotW) + "\" fill=\"none\" stroke=\"#333\"/>\n";
    svg += "<text class=\"xlabel\" x=\"" + Number(left + plotW / 2) + "\" y=\"" + Number(height - 10) +
           "\" text-anchor=\"middle\">" + Escape(xLabel) + "</text>\n";
    svg += "<text class=\"ylabel\" transform=\"translate(16 " + Number(top + plotH / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">" + Escape(yLabel) + "</text>\n";

    for (const Reference& r : references) {
        svg += "<line class=\"reference\" x1=\"" + Number(left) + "\" x2=\"" + Number(left + plotW) +
               "\" y1=\"" + Number(py(r.y)) + "\" y2=\"" + Number(py(r.y)) + "\" stroke=\"" + r.color +
               "\" stroke-dasharray=\"5 4\"><title>" + Escape(r.label) + "</title></line>";
        svg += "<text x=\"" + Number(left + plotW + 6) + "\" y=\"" + Number(py(r.y) + 4) + "\" fill=\"" +
               r.color + "\" font-size=\"11\">" + Escape(r.label) + "</text>\n";
    }
    for (const Series& s : series) {
        // The band needs a low and a high for every x; without them the series is drawn as a line
        // alone.
        if (!s.low.empty() && s.low.size() == s.x.size() && s.high.size() == s.x.size()) {
            std::string d;
            for (size_t i = 0; i < s.x.size(); ++i)
                d += (i ? " L" : "M") + Number(px(s.x[i])) + " " + Number(py(s.high[i]));
            // The outline ran along the highs from left to right and now returns along the lows,
            // so that Z closes it. Testing i before lowering it ends the loop at 0 without
            // wrapping the unsigned index.
            for (size_t i = s.x.size(); i-- > 0;) d += " L" + Number(px(s.x[i])) + " " + Number(py(s.low[i]));
            svg += "<path class=\"band\" d=\"" + d + " Z\" fill=\"" + s.color +
                   "\" fill-opacity=\"0.18\" stroke=\"none\"/>\n";
        }
        std::string points;
        for (size_t i = 0; i < s.x.size(); ++i)
            points += (i ? " " : "") + Number(px(s.x[i])) + "," + Number(py(s.y[i]));
        svg += "<polyline class=\"series\" points=\"" + points + "\" fill=\"none\" stroke=\"" + s.color +
               "\" stroke-width=\"2\"><title>" + Escape(s.name) + "</title></polyline>\n";
    }
    for (const Marker& m : markers) {
        // The cross has a fixed size, 5 pixels to each side of the point, whatever the scale.
        const double x = px(m.x), y = py(m.y);
        svg += "<path class=\"marker\" d=\"M" + Number(x - 5) + " " + Number(y - 5) + " L" + Number(x + 5) +
               " " + Number(y + 5) + " M" + Number(x - 5) + " " + Number(y + 5) + " L" + Number(x + 5) + " " +
               Number(y - 5) + "\" stroke=\"" + m.color + "\" stroke-width=\"2.5\"><title>" +
               Escape(m.label) + "</title></path>\n";
    }

    // Legend, one row under the title.
    double lx = left;
    for (const Series& s : series) {
        svg += "<rect x=\"" + Number(lx) + "\" y=\"30\" width=\"18\" height=\"10\" fill=\"" + s.color +
               "\" fill-opacity=\"0.35\" stroke=\"" + s.color + "\"/><text x=\"" + Number(lx + 24) +
               "\" y=\"39\">" + Escape(s.name) + "</text>";
        // Text width is estimated at 7 pixels a byte, as nothing here measures the font: a
        // 4-letter name moves the next entry 34 + 28 = 62 pixels on.
        lx += 34 + 7.0 * static_cast<double>(s.name.size());
    }
    if (!markers.empty() && !markerLegend.empty()) {
        // All markers share one legend entry, which takes the colour of the first.
        const std::string color = markers.front().color;
        svg += "<path d=\"M" + Number(lx + 4) + " 30 L" + Number(lx + 14) + " 40 M" + Number(lx + 4) +
               " 40 L" + Number(lx + 14) + " 30\" stroke=\"" + color + "\" stroke-width=\"2.5\"/><text x=\"" +
               Number(lx + 22) + "\" y=\"39\">" + Escape(markerLegend) + "</text>";
    }
    svg += "\n</svg>\n";
    return svg;
}
