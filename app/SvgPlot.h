#pragma once

#include <optional>
#include <string>
#include <vector>

// A line chart as inline SVG: lines with an optional min-max band each, cross markers, dashed horizontal
// reference lines, axes with round ticks, a title, axis labels and a legend.
class SvgPlot {
public:
    struct Series {
        std::string name;
        std::string color;
        std::vector<double> x;
        std::vector<double> y;
        // Both empty, or one value per x: drawn as a shaded band under the line.
        std::vector<double> low;
        std::vector<double> high;
    };
    struct Marker {
        double x = 0;
        double y = 0;
        std::string label;  // shown on hover
        std::string color;
    };
    struct Reference {
        double y = 0;
        std::string label;
        std::string color;
    };

    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::optional<double> yMax;  // fixed top of the y axis; the data's otherwise
    bool wholeX = false;         // x counts things (stages): no ticks between them
    std::vector<Series> series;
    std::vector<Marker> markers;
    std::string markerLegend;  // the legend's entry for the markers, when there are any
    std::vector<Reference> references;

    std::string Render(int width, int height) const;

    // Round tick values covering lo..hi, about `count` of them.
    static std::vector<double> Ticks(double lo, double hi, int count);
    // Text made safe inside SVG and HTML.
    static std::string Escape(const std::string& text);
};
