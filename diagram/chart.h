// SPDX-License-Identifier: MIT
// The h,x diagram as data, apart from how it is written: its range, its
// lines and curves in Mollier's coordinates, its points with their label
// texts, and its words. chart.cpp computes them from the engine; svg.cpp
// turns them into SVG and places the labels; words.cpp writes the texts.
#ifndef FEUMAT_CHART_H
#define FEUMAT_CHART_H

#include "compare.h"
#include "physics.h"

#include <cmath>
#include <iosfwd>
#include <string>
#include <vector>

namespace hx {

// A place on the chart in Mollier's coordinates: water content x (g/kg)
// and the oblique ordinate y = h - r0 x (kJ/kg).
struct Point {
    double x, y;
};

// The range of the plot: water content 0 to xmax (g/kg); isotherms from
// tmin to tmax (°C); the ordinate from ylow to yhigh (kJ/kg), the lowest
// and highest corner those isotherms reach.
struct Range {
    double xmax, tmin, tmax, ylow, yhigh;
};

// How a line or a point is painted.
struct Pen {
    const char* colour;
    double width;
    const char* dash;  // "" for a solid line
};

// A line of the chart: a polyline through its points, its data attribute
// (data-KEY="value" for scripts and tests), and the name written at it.
struct Line {
    std::vector<Point> points;
    const char* key;
    double value;
    Pen pen;
    std::string name;  // "" for none
};

// A number on an axis: its text at a point of the chart's edge.
enum class Edge { below, left, above, right, inside };
struct Tick {
    Point at;
    Edge edge;
    std::string text;
    const char* colour;
    const char* cls;
    double value;  // the number written
};

// A point of the chart, drawn as a circle, with a label of one or more
// lines that is placed before any other and always written.
struct Mark {
    const char* id;
    Point at;
    double radius;
    const char* fill;
    Pen pen;
    std::vector<std::string> label;
    const char* ink;                                   // the label's colour
    std::vector<std::pair<const char*, double>> data;  // data-KEY="value"
};

// A point of a measurement series, or a cell of them: one reading at
// (x, t), drawn at `at` (in fog, on its fog isotherm); for a cell, the `n`
// readings in the 0.5 g/kg by 1 K cell whose lower corner is (x, t), drawn
// as the four corners in `corners`.
struct Dot {
    Point at;
    double x, t;
    std::size_t n;
    const char* colour;
    std::vector<Point> corners;  // empty for a dot
};

// A key to the series' colours.
struct Swatch {
    const char* colour;
    std::string text;
};

struct Chart {
    Range range;
    std::vector<Line> grid;                  // equal water content, isenthalps, isotherms
    std::vector<Tick> ticks;                 // their numbers
    std::vector<Line> curves;                // equal relative humidity, saturation, the state's own lines
    std::vector<Line> guides;                // from a point to another, such as state to dew point
    std::vector<Line> arrows;                // the same, with an arrowhead at the last point
    std::vector<Mark> marks;                 // points, labelled first
    std::vector<Point> fogArea;              // where "Nebelgebiet" may stand: right of the saturation curve
    std::vector<Dot> cloud;                  // a measurement series
    std::vector<Swatch> legend;              // its colours, below the plot
    std::string heading;                     // the title as drawn: the pressure
    std::string title, description, notice;  // notice: "" when the state is drawn
};

// The chart of a reading and what it is compared with (see writeHx).
Chart makeChart(const Room& room, const Others& others);
// The same with the air treatment's steps (see treat).
struct Treatment;
Chart makeChart(const Room& room, const Others& others, const Treatment& treatment);

struct Series;
// The chart of a measurement series: up to kDots readings as dots,
// coloured from the first to the last where the series has times; more as
// cells of 0.5 g/kg by 1 K shaded by their count.
Chart makeSeriesChart(const Series& series);
constexpr std::size_t kDots = 5000;

// The chart as SVG markup.
void writeSvg(std::ostream& out, const Chart& chart);

// Number texts. German ones for the reader: a decimal comma, a true minus
// sign; german() at most `decimals` decimals with trailing zeros dropped,
// fixed() exactly `decimals` (one for every temperature the chart names,
// two for a water content). data(): %g for scripts. A value that is not
// finite is written as the report writes it.
std::string german(double value, int decimals);
std::string fixed(double value, int decimals);
std::string data(double value);

// A point of a comparison, at water content x (g/kg) and temperature t
// (°C): on its isotherm, or in fog on its fog isotherm; and if it is not
// drawn, why.
struct Spot {
    double t, x, y;
    bool shown;
    bool fogBelow;  // in fog, below the lowest isotherm the chart reaches
    bool without;   // the point it belongs to is not drawn
};

// The words of a chart: title, description and notice, for the reading
// described by a Facts.
struct Facts {
    double p, t, relF, x, xReport, h, dewReport;
    double xSaturated;  // the water content that is vapour, for fog
    Range range;
    bool pressureOk, stateShown, dewShown, fog;
    bool dewBelow;  // the saturation curve reaches x only below the chart's limit
    bool fogBelow;  // a fog state whose ordinate lies below the lowest range
    Comparison comparison;
    Spot wall, outside, outsideDew, outsideRoom;  // outsideDew.t: the chart's dew point
};
std::string titleOf(const Facts& facts);
std::string descriptionOf(const Facts& facts, const std::string& notice);
std::string noticeOf(const Facts& facts);
std::string headingOf(const Facts& facts);
std::string seriesTitleOf(const Facts& facts, std::size_t readings);
// The series' description: its range, how many readings it has, how many
// lie beyond the chart's limits, whether cells stand for them, and the
// span of its times ("" for none).
std::string seriesDescriptionOf(const Facts& facts, std::size_t readings, std::size_t beyond, bool cells,
                                const std::string& span);
// A time as seconds since 2000-01-01 as a German date, "31.01.2024", and
// with `clock` its time of day, "31.01.2024 14:05".
std::string dateText(double seconds, bool clock);

// Colours, each at least 4.5:1 against the white background. The line
// families and the points' colours are also told apart by a reader with a
// red-green deficiency: under simulated protanopia and deuteranopia
// (Machado, Oliveira and Fernandes 2009) isotherms and isenthalps, and any
// two point colours, stay 20 or more apart in CIELAB.
constexpr char kGrey[] = "#666";
constexpr char kInk[] = "#111";
constexpr char kIsothermColour[] = "#ad1457";
constexpr char kIsenthalpColour[] = "#3a7d00";
constexpr char kHumidityColour[] = "#1a5fb4";
constexpr char kSaturationColour[] = "#0b3d91";
constexpr char kOwnColour[] = "#7b1fa2";
constexpr char kDewColour[] = "#800008";
constexpr char kWallColour[] = "#b85000";
constexpr char kOutsideColour[] = "#00695c";
constexpr char kProcessColour[] = "#3d3d8f";

constexpr char kMinus[] = "\xE2\x88\x92";  // U+2212 MINUS SIGN, in every number of the chart

// The chart's limits, which the words name.
constexpr double kXLimit = 100;      // g/kg
constexpr double kTLowLimit = -50;   // °C
constexpr double kTHighLimit = 100;  // °C

// Whether a point at temperature t (°C) and water content x (g/kg) lies
// within the chart's limits.
inline bool withinLimits(double t, double x)
{
    return std::isfinite(t) && std::isfinite(x) && x >= 0 && x <= kXLimit && t >= kTLowLimit &&
           t <= kTHighLimit;
}

}  // namespace hx

#endif
