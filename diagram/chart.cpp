// SPDX-License-Identifier: MIT
// The h,x diagram's content, from the engine: the range, the grid, the
// humidity curves with the fog isotherms, and the points. Everything here
// is in double precision, except the vapour pressures, which come from the
// engine's float operations as the report's do; so a state lies on its own
// curve, because both come from the same chain.
#include "chart.h"

#include "engine.h"

#include <algorithm>
#include <cmath>

namespace hx {
namespace {

// Mollier's chart with the constants of German textbooks and the common
// printed charts.
constexpr double kCpAir = 1.006;    // kJ/(kg K), dry air at constant pressure
constexpr double kCpVapour = 1.86;  // kJ/(kg K), water vapour at constant pressure
constexpr double kCWater = 4.19;    // kJ/(kg K), liquid water: the droplets of fog
constexpr double kR0 = 2501.0;      // kJ/kg, heat of vaporisation of water at 0 °C
constexpr double kPerGram = 0.001;  // kg/g: x is in g/kg, the formulas take kg/kg
// 1000 times the ratio of the molar masses of water and dry air
// (18.015 / 28.96), g/kg; the engine's specific humidity has 0.622 * 1000.
constexpr double kEpsilon = 622.0;

// The default range, and how it grows to hold the points.
constexpr double kXDefault = 30;  // g/kg
constexpr double kTLow = -20;     // °C
constexpr double kTHigh = 50;     // °C
constexpr double kXStep = 5;      // g/kg
constexpr double kTStep = 10;     // °C

constexpr float kPhiStep = 10.0f;   // % between the humidity curves
constexpr double kCurveStep = 2.0;  // °C between the computed points of a curve

// Water content x, g water per kg dry air, of vapour at partial pressure e
// in moist air at total pressure p (both hPa): x = 622 e / (p - e). Valid
// for 0 <= e < p; the report's specific humidity is 622 e / p instead.
double waterContent(double e, double p)
{
    return kEpsilon * e / (p - e);
}

// Mollier's oblique ordinate, kJ/kg, at water content x (g/kg) and
// temperature t (°C), for unsaturated air: the specific enthalpy per kg of
// dry air, h = 1.006 t + x (2501 + 1.86 t) / 1000, less r0 x, so that the
// isotherms run almost level: y = h - r0 x = 1.006 t + 0.00186 x t.
double ordinate(double x, double t)
{
    return kCpAir * t + kCpVapour * kPerGram * x * t;
}

double enthalpy(double x, double t)
{
    return kCpAir * t + kPerGram * x * (kR0 + kCpVapour * t);
}

// In fog, of the total water x only the saturation content xs is vapour;
// the rest, x - xs, is liquid at the air's temperature:
// h = h(xs, t) + (x - xs) 4.19 t / 1000. Its ordinate falls along the fog
// isotherm, nearly as steeply as an isenthalp: y = h - r0 x.
double fogEnthalpy(double x, double xs, double t)
{
    return enthalpy(xs, t) + (x - xs) * kCWater * kPerGram * t;
}

double fogOrdinate(double x, double xs, double t)
{
    return fogEnthalpy(x, xs, t) - kR0 * kPerGram * x;
}

// The chart's own engine, so that the report's Berechnung keeps the values
// the report left in it.
engine hxRechnung;

// Water content (g/kg) at temperature t (°C) and relative humidity phi
// (%), for pressure p (hPa): the vapour pressure by the report's chain of
// engine operations (saturation pressure, deficit, vapour pressure).
double curveX(float t, float phi, double p)
{
    const float pS = hxRechnung.pSatt(t, hxRechnung.tKelvin(t));
    return waterContent(static_cast<double>(hxRechnung.pDampf(pS, hxRechnung.saettDef(pS, phi))), p);
}

Range rangeOf(double xmax, double tmin, double tmax)
{
    return {xmax, tmin, tmax, std::min(ordinate(0, tmin), ordinate(xmax, tmin)),
            std::max(ordinate(0, tmax), ordinate(xmax, tmax))};
}

// first, first + step, ... up to last, counted in whole steps.
std::vector<double> steps(double first, double last, double step)
{
    std::vector<double> values;
    for (int i = 0; first + step * i <= last; ++i) {
        values.push_back(first + step * i);
    }
    return values;
}

// ---- The reading ----------------------------------------------------------

struct State {
    Facts facts;
    double y;     // the state's ordinate, on its fog isotherm in fog
    double dewT;  // the chart's dew point: where the saturation curve reaches x
};

// The temperature (°C) at which the saturation curve reaches water
// content x, by bisection on the engine's chain between the limit and t;
// NaN where it reaches x only below the limit.
double saturationTemperature(double x, float t, double p)
{
    double low = kTLowLimit;
    double high = static_cast<double>(t);
    if (curveX(static_cast<float>(low), 100.0f, p) > x) {
        return std::nan("");
    }
    for (int i = 0; i < 64; ++i) {
        const double middle = (low + high) / 2;
        (curveX(static_cast<float>(middle), 100.0f, p) < x ? low : high) = middle;
    }
    return static_cast<double>(static_cast<float>(high));
}

// The frame and its range: the default, grown in whole steps to hold the
// state and its dew point, and for fog the state's low ordinate.
State stateOf(float pO, float t, float relF, float pD, float TP)
{
    State s{};
    Facts& f = s.facts;
    f.p = static_cast<double>(pO);
    f.t = static_cast<double>(t);
    f.relF = static_cast<double>(relF);
    f.x = waterContent(static_cast<double>(pD), f.p);
    f.xReport = static_cast<double>(hxRechnung.spezFeuchte1(pD, pO));
    f.dewReport = static_cast<double>(TP);
    f.pressureOk = std::isfinite(f.p) && f.p > 0;
    f.fog = relF > 100.0f;
    f.stateShown = f.pressureOk && std::isfinite(f.t) && std::isfinite(f.x) && f.x >= 0 && f.x <= kXLimit &&
                   f.t >= kTLowLimit && f.t <= kTHighLimit;
    f.xSaturated = f.stateShown ? curveX(t, 100.0f, f.p) : 0;
    f.h = f.fog ? fogEnthalpy(f.x, f.xSaturated, f.t) : enthalpy(f.x, f.t);
    s.y = f.fog ? fogOrdinate(f.x, f.xSaturated, f.t) : ordinate(f.x, f.t);
    const bool hasDew = f.stateShown && relF > 0.0f && relF < 100.0f;  // neither dry, saturated nor fog
    s.dewT = hasDew ? saturationTemperature(f.x, t, f.p) : std::nan("");
    f.dewBelow = hasDew && std::isnan(s.dewT);
    f.dewShown = std::isfinite(s.dewT);

    double xmax = kXDefault;
    double tmin = kTLow;
    double tmax = kTHigh;
    if (f.stateShown) {
        xmax = std::max(xmax, kXStep * std::ceil(f.x / kXStep));
        const double low = f.dewShown ? std::min(f.t, s.dewT) : f.t;
        tmin = std::min(tmin, kTStep * std::floor(low / kTStep));
        tmax = std::max(tmax, kTStep * std::ceil(f.t / kTStep));
        while (s.y < rangeOf(xmax, tmin, tmax).ylow && tmin > kTLowLimit) {
            tmin -= kTStep;
        }
        f.fogBelow = s.y < rangeOf(xmax, tmin, tmax).ylow;
        if (f.fogBelow) {
            f.stateShown = f.dewShown = false;
            xmax = kXDefault;
            tmin = kTLow;
            tmax = kTHigh;
        }
    }
    f.range = rangeOf(xmax, tmin, tmax);
    return s;
}

// ---- The grid ---------------------------------------------------------------

// An isotherm: straight across the unsaturated air up to the saturation
// curve, then bent into its fog isotherm down to the plot's edge.
Line isotherm(const Range& r, double t, double p, Pen pen)
{
    Line line{{{0, ordinate(0, t)}}, "t", t, pen, ""};
    const double xs = curveX(static_cast<float>(t), 100.0f, p);
    if (!(xs >= 0 && xs < r.xmax)) {  // saturated beyond the plot, or not below the pressure p
        line.points.push_back({r.xmax, ordinate(r.xmax, t)});
        return line;
    }
    const double slope = (kCWater * t - kR0) * kPerGram;  // kJ/kg per g/kg, below zero
    const double xEnd = std::min(r.xmax, xs + (r.ylow - ordinate(xs, t)) / slope);
    line.points.push_back({xs, ordinate(xs, t)});
    line.points.push_back({xEnd, fogOrdinate(xEnd, xs, t)});
    return line;
}

// Lines of equal water content every 5 g/kg; isenthalps every 10 kJ/kg,
// from where they enter the plot to where they leave it; isotherms every
// 5 °C; and their numbers.
void addGrid(Chart& chart, double p)
{
    const Range& r = chart.range;
    const Pen thin{kGrey, 0.8, ""};
    for (const double x : steps(0, r.xmax, kXStep)) {
        chart.grid.push_back({{{x, r.ylow}, {x, r.yhigh}}, "x", x, thin, ""});
    }
    const double labelStep = r.xmax <= 40 ? 5 : r.xmax <= 80 ? 10 : 20;
    for (const double x : steps(0, r.xmax, labelStep)) {
        chart.ticks.push_back({{x, r.ylow}, Edge::below, german(x, 0), nullptr, "x-achse"});
    }

    const double r0 = kR0 * kPerGram;
    for (const double h : steps(10 * std::ceil(r.ylow / 10), r.yhigh + r0 * r.xmax, 10)) {
        const double x0 = std::max(0.0, (h - r.yhigh) / r0);
        const double x1 = std::min(r.xmax, (h - r.ylow) / r0);
        if (x1 <= x0) {
            continue;
        }
        chart.grid.push_back(
            {{{x0, h - r0 * x0}, {x1, h - r0 * x1}}, "h", h, {kIsenthalpColour, 0.8, ""}, ""});
        // Numbered above the plot where they enter at its top, else at
        // their lower end inside it, else right of it.
        Tick tick{{r.xmax, h - r0 * r.xmax}, Edge::right, german(h, 0), kIsenthalpColour, "h-achse"};
        if (x0 > 0) {
            tick.at = {x0, r.yhigh};
            tick.edge = Edge::above;
        } else if (x1 < r.xmax) {
            tick.at = {x1, r.ylow};
            tick.edge = Edge::inside;
        }
        chart.ticks.push_back(tick);
    }

    for (const double t : steps(r.tmin, r.tmax, 5)) {
        chart.grid.push_back(isotherm(r, t, p, {kIsothermColour, 1, ""}));
    }
    for (const double t : steps(r.tmin, r.tmax, 10)) {
        chart.ticks.push_back({{0, ordinate(0, t)}, Edge::left, german(t, 0), nullptr, "t-achse"});
    }
}

// ---- The humidity curves ----------------------------------------------------

// The curve of relative humidity phi through the given temperatures, up to
// where it leaves the plot: at its top isotherm, or at the right edge,
// where its last piece is cut where the straight piece meets x = xmax.
std::vector<Point> humidityCurve(const Range& r, const std::vector<float>& temperatures, float phi, double p)
{
    std::vector<Point> points;
    for (const float t : temperatures) {
        const double x = curveX(t, phi, p);
        if (!(x >= 0 && std::isfinite(x))) {  // vapour at the pressure p: far beyond the right edge
            break;
        }
        const Point here{x, ordinate(x, static_cast<double>(t))};
        if (x > r.xmax) {
            if (!points.empty()) {
                const Point last = points.back();
                points.push_back({r.xmax, last.y + (r.xmax - last.x) / (x - last.x) * (here.y - last.y)});
            }
            break;
        }
        points.push_back(here);
    }
    return points;
}

// The curves' temperatures: every 2 °C, the state's own and its dew
// point's. Between them a straight piece is within 0.7 units of the curve
// (at 30 g/kg; far less below), and the points lie on points of their curves.
std::vector<float> curveTemperatures(const Range& r, const State& s)
{
    const std::vector<double> grid = steps(r.tmin, r.tmax, kCurveStep);
    std::vector<float> temperatures(grid.size());
    std::transform(grid.begin(), grid.end(), temperatures.begin(),
                   [](double t) { return static_cast<float>(t); });
    if (s.facts.stateShown) {
        temperatures.push_back(static_cast<float>(s.facts.t));
    }
    if (s.facts.dewShown) {
        temperatures.push_back(static_cast<float>(s.dewT));
    }
    std::sort(temperatures.begin(), temperatures.end());
    temperatures.erase(std::unique(temperatures.begin(), temperatures.end()), temperatures.end());
    return temperatures;
}

// 10 ... 100 %, the saturation curve bold; and the state's own curve and
// isotherm where they are not drawn already.
void addCurves(Chart& chart, const State& s, float relF)
{
    const Facts& f = s.facts;
    const std::vector<float> temperatures = curveTemperatures(chart.range, s);
    for (int i = 1; i <= 10; ++i) {
        const float phi = kPhiStep * static_cast<float>(i);
        const bool saturation = i == 10;
        const Pen pen = saturation ? Pen{kSaturationColour, 2.5, ""} : Pen{kHumidityColour, 1.2, ""};
        chart.curves.push_back({humidityCurve(chart.range, temperatures, phi, f.p), "phi",
                                static_cast<double>(phi), pen,
                                saturation ? "Sättigung 100 %" : german(static_cast<double>(phi), 0) + " %"});
    }
    chart.fogArea = chart.curves.back().points;
    const Pen own{kOwnColour, 1.5, "6 3"};
    const bool onGrid = std::fmod(relF, kPhiStep) == 0.0f;
    if (f.stateShown && relF > 0.0f && relF < 100.0f && !onGrid) {
        chart.curves.push_back({humidityCurve(chart.range, temperatures, relF, f.p), "phi", f.relF, own,
                                german(f.relF, 1) + " %"});
    }
    if (f.stateShown && std::fmod(f.t, 5.0) != 0.0) {
        chart.curves.push_back(isotherm(chart.range, f.t, f.p, own));
    }
}

// ---- The points -------------------------------------------------------------

// The state with t, x and h; below it at the same water content the dew
// point on the saturation curve, labelled with the report's dew point, and
// the line between them. A fog state has no dew point.
void addPoints(Chart& chart, const State& s)
{
    const Facts& f = s.facts;
    if (!f.stateShown) {
        return;
    }
    const Point state{f.x, s.y};
    if (f.dewShown) {
        const Point dew{f.x, ordinate(f.x, s.dewT)};
        chart.guides.push_back({{state, dew}, nullptr, 0, {kDewColour, 1.5, "4 3"}, ""});
        chart.marks.push_back({"taupunkt",
                               dew,
                               5,
                               "#fff",
                               {kDewColour, 2.5, ""},
                               {"Taupunkt " + fixed(f.dewReport, 1) + " °C"},
                               kDewColour,
                               {{"t", f.dewReport}, {"x", f.x}}});
    }
    chart.marks.push_back({"zustand",
                           state,
                           6,
                           "#000",
                           {"#fff", 1.5, ""},
                           {"Zustand " + fixed(f.t, 1) + " °C", "x = " + fixed(f.x, 2) + " g/kg",
                            "h = " + fixed(f.h, 1) + " kJ/kg"},
                           kInk,
                           {{"t", f.t}, {"x", f.x}, {"h", f.h}}});
}

}  // namespace

Chart makeChart(float pO, float t, float relF, float pD, float TP)
{
    State s = stateOf(pO, t, relF, pD, TP);
    Chart chart{};
    chart.range = s.facts.range;
    if (s.facts.pressureOk) {
        addGrid(chart, s.facts.p);
        addCurves(chart, s, relF);
    }
    addPoints(chart, s);
    chart.title = titleOf(s.facts);
    if (!s.facts.stateShown) {
        chart.notice = noticeOf(s.facts);
    }
    chart.description = descriptionOf(s.facts, chart.notice);
    return chart;
}

}  // namespace hx
