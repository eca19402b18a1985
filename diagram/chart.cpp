// SPDX-License-Identifier: MIT
// The h,x diagram's content, from the engine: the range, the grid, the
// humidity curves with the fog isotherms, and the points. Everything here
// is in double precision, except the vapour pressures, which come from the
// engine's float operations as the report's do; so a state lies on its own
// curve, because both come from the same chain.
#include "chart.h"

#include "engine.h"
#include "physics.h"
#include "season.h"
#include "series.h"
#include "treatment.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

namespace hx {
namespace {

// The default range, and how it grows to hold the points.
constexpr double kXDefault = 30;  // g/kg
constexpr double kTLow = -20;     // °C
constexpr double kTHigh = 50;     // °C
constexpr double kXStep = 5;      // g/kg
constexpr double kTStep = 10;     // °C

constexpr float kPhiStep = 10.0f;   // % between the humidity curves
constexpr double kCurveStep = 2.0;  // °C between the computed points of a curve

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
    Process process;
    std::vector<Spot> steps;    // each step's air, up to a refused one
    std::vector<Spot> seconds;  // beside each, a mix's second air (not shown for other steps)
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

// A point of a comparison at water content x and temperature t, drawn if
// it lies within the chart's limits and its own point (`with`) is drawn:
// on the isotherm, or beyond the saturation content on the fog isotherm.
Spot spotAt(double x, float t, double p, bool with)
{
    const auto tt = static_cast<double>(t);
    Spot s{tt, x, 0, with && withinLimits(tt, x), false, !with};
    if (s.shown) {
        // No fog where the saturation pressure is not below p: no content
        // saturates the air there (as for the isotherms).
        const double xs = curveX(t, 100.0f, p);
        s.y = xs >= 0 && x > xs ? fogOrdinate(x, xs, tt) : ordinate(x, tt);
    }
    return s;
}

// The readable ends of a short x axis, g/kg, from the smallest up to the
// default; each is a whole number of its step (see xStepOf).
constexpr double kXEnds[] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1,  1.2, 1.5, 2,  2.5,
                             3,   4,   5,   6,   8,   10,  12, 15,  20,  25, 30};
// Each point with x > 0 stands at least this share of the plot's width
// right of x = 0, where the range allows it, so that the humidity curves
// that meet at x = 0 are told apart at it.
constexpr double kXShare = 0.08;
// The isotherms end within this many kelvin of the points, except that a
// room at kRoomUsual or warmer keeps the usual -20 ... 50 °C.
constexpr double kTReach = 40;
constexpr double kRoomUsual = 10;

// The x axis's end: the default where it holds the points and none stands
// too near x = 0; beyond it, grown in whole steps; short of it, the
// smallest readable end that holds the points and the saturation content
// at the warmest point (so the curves there are told apart), but not so
// far that the point nearest x = 0 comes within kXShare of it.
double xEndFor(double xLow, double xHigh, double xWarmest)
{
    if (xHigh > kXDefault) {
        return kXStep * std::ceil(xHigh / kXStep);
    }
    if (!(xLow > 0) || xLow >= kXShare * kXDefault) {
        return kXDefault;
    }
    const double farthest = xLow / kXShare;
    const double want = std::min(std::max(xHigh, xWarmest), farthest);
    // The smallest end that holds the points and what is wanted; if that
    // lies too far for the point nearest x = 0, the largest that does not.
    const double* smallest = std::find_if(std::begin(kXEnds), std::end(kXEnds),
                                          [&](double e) { return e >= xHigh && e >= want - 1e-9; });
    const double end = smallest == std::end(kXEnds) ? kXDefault : *smallest;
    const auto largest = std::find_if(std::rbegin(kXEnds), std::rend(kXEnds),
                                      [&](double e) { return e >= xHigh && e <= farthest + 1e-9; });
    return end > farthest + 1e-9 && largest != std::rend(kXEnds) ? *largest : end;
}

// The isotherms' ends for points from `low` to `high` °C: the usual ones,
// grown in 10 K steps to hold the points, and brought within kTReach of
// them unless the room is at kRoomUsual or warmer and they fit the usual.
std::pair<double, double> temperatureEnds(double low, double high, double room)
{
    double tmin = std::min(kTLow, kTStep * std::floor(low / kTStep));
    double tmax = std::max(kTHigh, kTStep * std::ceil(high / kTStep));
    if (!(room >= kRoomUsual && tmin == kTLow && tmax == kTHigh)) {
        tmin = std::max(tmin, kTStep * std::ceil((low - kTReach) / kTStep));
        tmax = std::min(tmax, kTStep * std::floor((high + kTReach) / kTStep));
    }
    return {tmin, tmax};
}

// The range that holds the drawn points (see xEndFor and temperatureEnds),
// grown downwards for fog states' low ordinates, to the limits. `room` is
// the room's temperature (NaN for none), p the pressure.
Range rangeFor(const std::vector<const Spot*>& spots, double room, double p)
{
    const double inf = std::numeric_limits<double>::infinity();
    double xLow = inf;
    double xHigh = 0;
    double tLow = inf;
    double tHigh = -inf;
    double lowest = inf;
    for (const Spot* s : spots) {
        if (s->shown) {
            xLow = s->x > 0 ? std::min(xLow, s->x) : xLow;
            xHigh = std::max(xHigh, s->x);
            tLow = std::min(tLow, s->t);
            tHigh = std::max(tHigh, s->t);
            lowest = std::min(lowest, s->y);
        }
    }
    if (!std::isfinite(tLow)) {
        return rangeOf(kXDefault, kTLow, kTHigh);
    }
    const double xWarmest = curveX(static_cast<float>(tHigh), 100.0f, p);
    const double xmax = xEndFor(std::isfinite(xLow) ? xLow : 0, xHigh,
                                xWarmest >= 0 && std::isfinite(xWarmest) ? xWarmest : kXDefault);
    auto [tmin, tmax] = temperatureEnds(tLow, tHigh, room);
    while (lowest < rangeOf(xmax, tmin, tmax).ylow && tmin > kTLowLimit) {
        tmin -= kTStep;
    }
    return rangeOf(xmax, tmin, tmax);
}

// The state, its dew point and the comparisons' points; then the range
// that holds them. A fog point below the lowest isotherm is left out, with
// the points that belong to it, and the range is found again.
// The air treatment's states, drawn where the state is: on their
// isotherms, in fog on their fog isotherms; a mix at its ordinate
// h - r0 x, on the straight line between the two airs.
void processSpots(State& s, bool shown)
{
    for (std::size_t k = 0; k < s.process.count; ++k) {
        const Step& step = s.process.steps[k];
        if (step.refusal != Refusal::none) {
            break;
        }
        const Air& a = step.air;
        const bool mix = step.input.kind == StepKind::mix;
        const double y = mix     ? a.h - kR0 * kPerGram * a.x
                         : a.fog ? fogOrdinate(a.x, a.x - a.liquid, a.t)
                                 : ordinate(a.x, a.t);
        s.steps.push_back({a.t, a.x, y, shown && withinLimits(a.t, a.x), false, false});
        const Air& b = step.second;
        s.seconds.push_back(
            {b.t, b.x, ordinate(b.x, b.t), mix && shown && withinLimits(b.t, b.x), false, false});
    }
}

State stateOf(const Room& room, const Others& others, const Treatment& treatment)
{
    State s{};
    Facts& f = s.facts;
    f.p = static_cast<double>(room.pO);
    f.t = static_cast<double>(room.t);
    f.relF = static_cast<double>(room.relF);
    f.x = waterContent(static_cast<double>(room.pD), f.p);
    f.xReport = static_cast<double>(hxRechnung.spezFeuchte1(room.pD, room.pO));
    f.dewReport = static_cast<double>(room.TP);
    f.pressureOk = std::isfinite(f.p) && f.p > 0;
    f.fog = room.relF > 100.0f;
    f.stateShown = f.pressureOk && withinLimits(f.t, f.x);
    f.xSaturated = f.stateShown ? curveX(room.t, 100.0f, f.p) : 0;
    f.h = f.fog ? fogEnthalpy(f.x, f.xSaturated, f.t) : enthalpy(f.x, f.t);
    s.y = f.fog ? fogOrdinate(f.x, f.xSaturated, f.t) : ordinate(f.x, f.t);
    // neither dry, saturated nor fog
    const bool hasDew = f.stateShown && room.relF > 0.0f && room.relF < 100.0f;
    s.dewT = hasDew ? saturationTemperature(f.x, room.t, f.p) : std::nan("");
    f.dewBelow = hasDew && std::isnan(s.dewT);
    f.dewShown = std::isfinite(s.dewT);

    f.comparison = compare(room, others);
    const Outside& o = f.comparison.outside;
    if (others.wall) {
        f.wall = spotAt(f.x, others.tWall, f.p, f.stateShown);
    }
    if (others.outside) {
        f.outside = spotAt(o.x, o.t, f.p, f.pressureOk);
        const bool outsideDew = f.outside.shown && o.relF > 0.0f && o.relF < 100.0f;
        const double dewT = outsideDew ? saturationTemperature(o.x, o.t, f.p) : std::nan("");
        f.outsideDew = {dewT, o.x, ordinate(o.x, dewT), std::isfinite(dewT), false, !f.outside.shown};
        f.outsideRoom = spotAt(o.x, room.t, f.p, f.outside.shown);
    }

    Spot state{f.t, f.x, s.y, f.stateShown, false, false};
    Spot dew{s.dewT, f.x, f.dewShown ? ordinate(f.x, s.dewT) : 0, f.dewShown, false, false};
    if (f.stateShown && treatment.count > 0) {
        s.process = treat(room, treatment);
        processSpots(s, true);
    }
    const auto spots = [&] {
        std::vector<const Spot*> all{&state, &dew, &f.wall, &f.outside, &f.outsideDew, &f.outsideRoom};
        for (std::size_t k = 0; k < s.steps.size(); ++k) {
            all.push_back(&s.steps[k]);
            all.push_back(&s.seconds[k]);
        }
        return all;
    };
    const Range first = rangeFor(spots(), f.t, f.p);
    for (Spot* spot : {&state, &f.wall, &f.outside, &f.outsideRoom}) {
        spot->fogBelow = spot->shown && spot->y < first.ylow;
        spot->shown = spot->shown && !spot->fogBelow;
    }
    f.fogBelow = state.fogBelow;
    f.stateShown = state.shown;
    dew.shown = dew.shown && state.shown;
    f.dewShown = dew.shown;
    f.wall.without = f.wall.without || (others.wall && !state.shown);
    f.wall.shown = f.wall.shown && state.shown;
    for (Spot* spot : {&f.outsideDew, &f.outsideRoom}) {
        spot->without = spot->without || !f.outside.shown;
        spot->shown = spot->shown && f.outside.shown;
    }
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
        s.steps[k].shown = s.steps[k].shown && state.shown;
        s.seconds[k].shown = s.seconds[k].shown && state.shown;
    }
    f.range = rangeFor(spots(), f.t, f.p);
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

// The step of the x axis's numbers for its end xmax (g/kg): 0.1, 0.2,
// 0.5, 1, 2 or 5 g/kg up to 40 g/kg, so that three to eight numbers stand
// on it; then 10, then 20.
double xStepOf(double xmax)
{
    constexpr std::pair<double, double> kSteps[] = {{0.6, 0.1}, {1.2, 0.2}, {3, 0.5}, {6, 1},
                                                    {12, 2},    {40, 5},    {80, 10}};
    for (const auto& [end, step] : kSteps) {
        if (xmax <= end + 1e-9) {
            return step;
        }
    }
    return 20;
}

// 0, step, 2 step, ... up to end, each as the step times a whole number,
// so that a step of 0.1 reaches 0.3 and is not short of it by a rounding.
std::vector<double> wholeSteps(double end, double step)
{
    std::vector<double> values;
    const long n = std::lround(std::floor(end / step + 1e-9));
    for (long i = 0; i <= n; ++i) {
        values.push_back(step * static_cast<double>(i));
    }
    return values;
}

// Lines of equal water content at the numbers' step (every 5 g/kg beyond
// the default); isenthalps every 10 kJ/kg,
// from where they enter the plot to where they leave it; isotherms every
// 5 °C; and their numbers.
void addGrid(Chart& chart, double p)
{
    const Range& r = chart.range;
    const Pen thin{kGrey, 0.8, ""};
    const double lineStep = r.xmax > kXDefault ? kXStep : xStepOf(r.xmax);
    for (const double x : wholeSteps(r.xmax, lineStep)) {
        chart.grid.push_back({{{x, r.ylow}, {x, r.yhigh}}, "x", x, thin, ""});
    }
    for (const double x : wholeSteps(r.xmax, xStepOf(r.xmax))) {
        chart.ticks.push_back({{x, r.ylow}, Edge::below, german(x, 1), nullptr, "x-achse", x});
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
        Tick tick{{r.xmax, h - r0 * r.xmax}, Edge::right, german(h, 0), kIsenthalpColour, "h-achse", h};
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
        chart.grid.push_back(isotherm(r, t, p, {kIsothermColour, 1.2, ""}));
    }
    for (const double t : steps(r.tmin, r.tmax, 10)) {
        chart.ticks.push_back({{0, ordinate(0, t)}, Edge::left, german(t, 0), nullptr, "t-achse", t});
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
// point's, the outside air's and its dew point's. Between them a straight piece is within 0.7 units of the
// curve (at 30 g/kg; far less below), and the points lie on points of their curves.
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
    for (const Spot* spot : {&s.facts.outside, &s.facts.outsideDew}) {
        if (spot->shown) {
            temperatures.push_back(static_cast<float>(spot->t));
        }
    }
    std::sort(temperatures.begin(), temperatures.end());
    temperatures.erase(std::unique(temperatures.begin(), temperatures.end()), temperatures.end());
    return temperatures;
}

// 10 ... 100 %, the saturation curve bold; and the state's own curve and
// isotherm where they are not drawn already, the outside air's too, and
// the surface's isotherm.
void addCurves(Chart& chart, const State& s, float relF)
{
    const Facts& f = s.facts;
    const std::vector<float> temperatures = curveTemperatures(chart.range, s);
    for (int i = 1; i <= 10; ++i) {
        const float phi = kPhiStep * static_cast<float>(i);
        const bool saturation = i == 10;
        const Pen pen = saturation ? Pen{kSaturationColour, 2.5, ""} : Pen{kHumidityColour, 1.2, ""};
        chart.curves.push_back(
            {humidityCurve(chart.range, temperatures, phi, f.p), "phi", static_cast<double>(phi), pen,
             saturation ? "Sättigung 100\u00a0%" : german(static_cast<double>(phi), 0) + "\u00a0%"});
    }
    chart.fogArea = chart.curves.back().points;
    const Pen own{kOwnColour, 1.5, "6 3"};
    const bool onGrid = std::fmod(relF, kPhiStep) == 0.0f;
    if (f.stateShown && relF > 0.0f && relF < 100.0f && !onGrid) {
        chart.curves.push_back({humidityCurve(chart.range, temperatures, relF, f.p), "phi", f.relF, own,
                                german(f.relF, 1) + "\u00a0%"});
    }
    if (f.stateShown && std::fmod(f.t, 5.0) != 0.0) {
        chart.curves.push_back(isotherm(chart.range, f.t, f.p, own));
    }
    const Outside& o = f.comparison.outside;
    const Pen outside{kOutsideColour, 1.5, "6 3"};
    const bool outsideOnGrid = std::fmod(o.relF, kPhiStep) == 0.0f;
    if (f.outside.shown && o.relF > 0.0f && o.relF < 100.0f && !outsideOnGrid) {
        chart.curves.push_back({humidityCurve(chart.range, temperatures, o.relF, f.p), "phi",
                                static_cast<double>(o.relF), outside,
                                german(static_cast<double>(o.relF), 1) + "\u00a0%"});
    }
    for (const auto& [spot, pen] :
         {std::pair{&f.wall, Pen{kWallColour, 1.5, "6 3"}}, std::pair{&f.outside, outside}}) {
        if (spot->shown && std::fmod(spot->t, 5.0) != 0.0 && spot->t != f.t) {
            chart.curves.push_back(isotherm(chart.range, spot->t, f.p, pen));
        }
    }
}

// ---- The points -------------------------------------------------------------

// The state with t, x and h, labelled first; below it at the same water
// content the dew point on the saturation curve, labelled with the
// report's dew point, and the line between them. A fog state has no dew
// point.
void addPoints(Chart& chart, const State& s)
{
    const Facts& f = s.facts;
    if (!f.stateShown) {
        return;
    }
    const Point state{f.x, s.y};
    chart.marks.push_back({"zustand",
                           state,
                           6,
                           "#000",
                           {"#fff", 1.5, ""},
                           {"Zustand " + fixed(f.t, 1) + "\u00a0°C", "x = " + fixed(f.x, 2) + "\u00a0g/kg",
                            "h = " + fixed(f.h, 1) + "\u00a0kJ/kg"},
                           kInk,
                           {{"t", f.t}, {"x", f.x}, {"h", f.h}}});
    if (f.dewShown) {
        const Point dew{f.x, ordinate(f.x, s.dewT)};
        chart.guides.push_back({{state, dew}, nullptr, 0, {kDewColour, 1.5, "4 3"}, ""});
        chart.marks.push_back({"taupunkt",
                               dew,
                               5,
                               "#fff",
                               {kDewColour, 2.5, ""},
                               {"Taupunkt " + fixed(f.dewReport, 1) + "\u00a0°C"},
                               kDewColour,
                               {{"t", f.dewReport}, {"x", f.x}}});
    }
}

// A point's label with the humidity the room's air or the outside air has
// there: at 100 % or more the water that falls out, on a line of its own.
std::vector<std::string> humidityLabel(const std::string& name, double phi, double condensed)
{
    if (phi >= kCondensationPhi) {
        return {name, "φ = 100\u00a0% – Tauwasser fällt aus", fixed(condensed, 2) + "\u00a0g/kg Wasser"};
    }
    return {name, "φ = " + humidityText(phi, condensed)};
}

// The surface: at the room's water content on its isotherm, joined to the
// state by the vertical, labelled with its temperature and the humidity
// the room's air has there.
void addWall(Chart& chart, const State& s)
{
    const Facts& f = s.facts;
    if (!f.wall.shown) {
        return;
    }
    const Wall& w = f.comparison.wall;
    const Point at{f.wall.x, f.wall.y};
    chart.guides.push_back({{{f.x, s.y}, at}, nullptr, 0, {kWallColour, 1.5, "4 3"}, ""});
    chart.marks.push_back({"wand",
                           at,
                           5,
                           "#fff",
                           {kWallColour, 2.5, ""},
                           humidityLabel("Oberfläche " + fixed(f.wall.t, 1) + "\u00a0°C", w.phi, w.condensed),
                           kWallColour,
                           {{"t", f.wall.t}, {"x", f.wall.x}, {"phi", w.phi}}});
}

// The outside air, its dew point below it, and the arrow up or down to it
// at the room's temperature, labelled with the humidity it has there. The
// outside air's label is placed before its dew point's, so that the two
// stand in the order of their points.
void addOutside(Chart& chart, const Facts& f)
{
    const Outside& o = f.comparison.outside;
    const Pen ring{kOutsideColour, 2.5, ""};
    const Point outside{f.outside.x, f.outside.y};
    if (f.outside.shown) {
        chart.marks.push_back(
            {"aussen",
             outside,
             6,
             kOutsideColour,
             {"#fff", 1.5, ""},
             {"Außenluft " + fixed(f.outside.t, 1) + "\u00a0°C", "x = " + fixed(o.x, 2) + "\u00a0g/kg"},
             kOutsideColour,
             {{"t", f.outside.t}, {"x", o.x}, {"phi", static_cast<double>(o.relF)}}});
    }
    if (f.outsideDew.shown) {
        const Point dew{f.outsideDew.x, f.outsideDew.y};
        chart.guides.push_back({{outside, dew}, nullptr, 0, {kOutsideColour, 1.5, "4 3"}, ""});
        chart.marks.push_back({"aussen-taupunkt",
                               dew,
                               5,
                               "#fff",
                               ring,
                               {"Taupunkt außen", fixed(static_cast<double>(o.dew), 1) + "\u00a0°C"},
                               kOutsideColour,
                               {{"t", static_cast<double>(o.dew)}, {"x", f.outsideDew.x}}});
    }
    if (f.outsideRoom.shown) {
        const Point warmed{f.outsideRoom.x, f.outsideRoom.y};
        chart.arrows.push_back({{outside, warmed}, nullptr, 0, {kOutsideColour, 2, ""}, ""});
        chart.marks.push_back({"aussen-raum",
                               warmed,
                               5,
                               "#fff",
                               ring,
                               humidityLabel("Außenluft bei " + fixed(f.outsideRoom.t, 1) + "\u00a0°C",
                                             o.phiRoom, o.condensedRoom),
                               kOutsideColour,
                               {{"t", f.outsideRoom.t}, {"x", o.x}, {"phi", o.phiRoom}}});
    }
}

// The treatment's steps: each a point labelled with its number and
// temperature, joined to the one before by an arrow; a mix's second air a
// point of its own, with an arrow of its own to the mixture, which lies on
// the straight line between the two airs.
void addProcess(Chart& chart, const State& s)
{
    static const char* const kIds[] = {"schritt-1", "schritt-2", "schritt-3", "schritt-4"};
    static const char* const kSecondIds[] = {"schritt-1-luft", "schritt-2-luft", "schritt-3-luft",
                                             "schritt-4-luft"};
    const auto mark = [&chart](const char* id, const Spot& at, bool filled, const std::string& label) {
        chart.marks.push_back({id,
                               {at.x, at.y},
                               5,
                               filled ? kProcessColour : "#fff",
                               filled ? Pen{"#fff", 1.5, ""} : Pen{kProcessColour, 2.5, ""},
                               {label},
                               kProcessColour,
                               {{"t", at.t}, {"x", at.x}}});
    };
    Point before{s.facts.x, s.y};
    for (std::size_t k = 0; k < s.steps.size() && s.steps[k].shown; ++k) {
        const Spot& at = s.steps[k];
        const Spot& b = s.seconds[k];
        const Point here{at.x, at.y};
        const std::string number = std::to_string(k + 1);
        if (b.shown) {
            chart.arrows.push_back(
                {{{b.x, b.y}, here}, "prozess zweite-luft", 0, {kProcessColour, 1.5, ""}, ""});
            mark(kSecondIds[k], b, false, "Luft zu " + number + ": " + fixed(b.t, 1) + "\u00a0°C");
        }
        chart.arrows.push_back({{before, here}, "prozess", 0, {kProcessColour, 2, ""}, ""});
        mark(kIds[k], at, true, number + ": " + fixed(at.t, 1) + "\u00a0°C");
        before = here;
    }
}

}  // namespace

Chart makeChart(const Room& room, const Others& others)
{
    return makeChart(room, others, Treatment{});
}

Chart makeChart(const Room& room, const Others& others, const Treatment& treatment)
{
    State s = stateOf(room, others, treatment);
    Chart chart{};
    chart.range = s.facts.range;
    if (s.facts.pressureOk) {
        addGrid(chart, s.facts.p);
        addCurves(chart, s, room.relF);
    }
    addPoints(chart, s);
    addWall(chart, s);
    addOutside(chart, s.facts);
    addProcess(chart, s);
    chart.heading = headingOf(s.facts);
    chart.title = titleOf(s.facts);
    if (!s.facts.stateShown) {
        chart.notice = noticeOf(s.facts);
    }
    chart.description = descriptionOf(s.facts, chart.notice);
    return chart;
}

namespace {

// Eight colours from the first reading of a series (dark blue) to its last
// (dark red), each at least 4.5:1 against white.
constexpr const char* kTimeColours[] = {"#08306b", "#1f5fa8", "#1d6f6f", "#2e6b30",
                                        "#6b6b00", "#a35200", "#b3261e", "#7a0a0a"};
// Five shades for cells by their count, from few to many readings: CIELAB
// L* 76, 63, 50, 37 and 24, so that neighbours differ by a distance of 15
// or more and the lightest stands 1.9:1 against white.
constexpr const char* kCellColours[] = {"#90c2e3", "#659dd1", "#387abe", "#0058a5", "#003786"};
constexpr double kCellX = 0.5;  // g/kg
constexpr double kCellT = 1;    // K

// The calendar period of a time: its day since 2000, or its month as
// year * 12 + month - 1.
long periodOf(double time, bool months)
{
    const double day = std::floor(time / 86400);
    if (!months) {
        return static_cast<long>(day);
    }
    const YearMonth m = yearMonthOf(day * 86400);
    return m.year * 12 + m.month - 1;
}

// "01.12." for a day, "Jan." and its year for a month; a range of them.
std::string periodText(long first, long last, bool months)
{
    static const char* const names[] = {"Jan.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                        "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};
    const auto text = [months](long p, bool year) {
        if (!months) {
            return germanTime(static_cast<double>(p) * 86400).substr(0, 6);
        }
        const long m = (p % 12 + 12) % 12;
        return std::string(names[m]) + (year ? " " + std::to_string((p - m) / 12) : "");
    };
    const bool oneYear = !months || first / 12 == last / 12;
    return first == last ? text(first, true) : text(first, !oneYear) + "\u2013" + text(last, true);
}

// The dots of a series, coloured by their month where the series spans
// more than two months, else by their day: at most eight colours, from the
// first (dark blue) to the last (dark red), each for the same number of
// whole periods (the last for fewer where they do not divide evenly), so
// that a year's twelve months are six pairs.
void addDots(Chart& chart, const Series& series, const std::vector<Spot>& spots, double first, double last)
{
    const bool timed = std::isfinite(first);
    const bool months = timed && last - first > 61 * 86400.0;
    const long p0 = timed ? periodOf(first, months) : 0;
    const long periods = timed ? periodOf(last, months) - p0 + 1 : 1;
    const long each = (periods + 7) / 8;  // periods a colour
    const long classes = (periods + each - 1) / each;
    const auto colourOf = [classes](long k) {
        return kTimeColours[classes == 1 ? 0 : k * 7 / (classes - 1)];
    };
    for (std::size_t i = 0; i < spots.size(); ++i) {
        if (!spots[i].shown) {
            continue;
        }
        const double time = series.readings[i].time;
        const char* colour = kHumidityColour;
        if (std::isfinite(time)) {
            colour = colourOf(std::min((periodOf(time, months) - p0) / each, classes - 1));
        }
        chart.cloud.push_back({{spots[i].x, spots[i].y}, spots[i].x, spots[i].t, 1, colour, {}});
    }
    if (timed) {
        chart.legend.push_back({nullptr, months ? "Monat:" : "Tag:"});
        for (long k = 0; k < classes; ++k) {
            const long from = k * each;
            const long to = std::min(from + each, periods) - 1;
            chart.legend.push_back({colourOf(k), periodText(p0 + from, p0 + to, months)});
        }
    }
}

// Cells of 0.5 g/kg by 1 K, shaded by how many readings fall in them, in
// five classes from 1 to the most on a logarithmic scale.
// The edge of a cell along the isotherm t from water content x0 to x1
// (g/kg) at pressure p (hPa): straight in clear air; where the isotherm
// reaches its saturation content xs between them, it bends there into its
// fog isotherm, as a reading in fog is drawn on it.
void cellEdge(std::vector<Point>& corners, double x0, double x1, double t, double p)
{
    const double xs = curveX(static_cast<float>(t), 100.0f, p);
    const bool fog = xs >= 0;
    const auto at = [&](double x) { return fog && x > xs ? fogOrdinate(x, xs, t) : ordinate(x, t); };
    corners.push_back({x0, at(x0)});
    if (fog && xs > std::min(x0, x1) && xs < std::max(x0, x1)) {
        corners.push_back({xs, ordinate(xs, t)});
    }
    corners.push_back({x1, at(x1)});
}

// The class bounds of the cells' counts: the k-th of five is the ceiling
// of most^(k/5). Where most is a fifth power m^5, the bound is m^k
// exactly: pow's last bit, which differs between C libraries, would
// otherwise decide the ceiling of a whole number.
std::vector<std::size_t> classBounds(std::size_t most)
{
    const auto m = static_cast<std::size_t>(std::lround(std::pow(static_cast<double>(most), 0.2)));
    const bool fifth = m > 0 && m < 6000 && m * m * m * m * m == most;
    std::vector<std::size_t> bounds;
    std::size_t power = 1;
    for (int k = 1; k <= 5; ++k) {
        power *= fifth ? m : 1;
        bounds.push_back(
            fifth ? power
                  : static_cast<std::size_t>(std::ceil(std::pow(static_cast<double>(most), k / 5.0))));
    }
    return bounds;
}

void addCells(Chart& chart, const std::vector<Spot>& spots, double p)
{
    // The cells of the largest range, counted in one array, in the order of
    // water content, then temperature.
    const auto columns = static_cast<std::size_t>(kXLimit / kCellX) + 1;
    const auto rows = static_cast<std::size_t>((kTHighLimit - kTLowLimit) / kCellT) + 1;
    std::vector<std::size_t> grid(columns * rows);
    for (const Spot& s : spots) {
        if (s.shown) {
            const auto i = static_cast<std::size_t>(std::floor(s.x / kCellX));
            const auto j = static_cast<std::size_t>(std::floor((s.t - kTLowLimit) / kCellT));
            ++grid[std::min(i, columns - 1) * rows + std::min(j, rows - 1)];
        }
    }
    std::vector<std::pair<std::pair<long, long>, std::size_t>> counts;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        if (grid[k] > 0) {
            counts.push_back({{static_cast<long>(k / rows),
                               static_cast<long>(k % rows) + std::lround(kTLowLimit / kCellT)},
                              grid[k]});
        }
    }
    std::size_t most = 1;
    for (const auto& [cell, n] : counts) {
        most = std::max(most, n);
    }
    const std::vector<std::size_t> bounds = classBounds(most);  // the largest count of each class
    for (const auto& [cell, n] : counts) {
        const double x0 = kCellX * static_cast<double>(cell.first);
        const double t0 = kCellT * static_cast<double>(cell.second);
        const double x1 = x0 + kCellX;
        const double t1 = t0 + kCellT;
        const auto k =
            static_cast<std::size_t>(std::lower_bound(bounds.begin(), bounds.end(), n) - bounds.begin());
        std::vector<Point> corners;
        cellEdge(corners, x0, x1, t0, p);
        cellEdge(corners, x1, x0, t1, p);
        chart.cloud.push_back(
            {corners.front(), x0, t0, n, kCellColours[std::min<std::size_t>(k, 4)], std::move(corners)});
    }
    chart.legend.push_back({nullptr, "Messwerte je Feld:"});
    std::size_t low = 1;
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        if (bounds[k] < low) {
            continue;
        }
        chart.legend.push_back({kCellColours[k], bounds[k] == low
                                                     ? grouped(low)
                                                     : grouped(low) + "\u2013" + grouped(bounds[k])});
        low = bounds[k] + 1;
    }
}

}  // namespace

Chart makeSeriesChart(const Series& series)
{
    const double p = static_cast<double>(series.pO);
    const bool pressureOk = std::isfinite(p) && p > 0;
    std::vector<Spot> spots;
    spots.reserve(series.readings.size());
    double first = std::numeric_limits<double>::infinity();
    double last = -first;
    for (const Reading& r : series.readings) {
        // At 100 % or less a reading is not fog: its ordinate without the
        // saturation content, which costs a saturation pressure.
        const auto t = static_cast<double>(r.t);
        const Spot plain{t, r.x, ordinate(r.x, t), pressureOk && withinLimits(t, r.x), false, false};
        spots.push_back(r.relF > 100.0f ? spotAt(r.x, r.t, p, pressureOk) : plain);
        if (std::isfinite(r.time)) {
            first = std::min(first, r.time);
            last = std::max(last, r.time);
        }
    }
    std::vector<const Spot*> all(spots.size());
    std::transform(spots.begin(), spots.end(), all.begin(), [](const Spot& s) { return &s; });
    // A series is no room, but its warmest reading stands for one.
    const auto warmest = [&spots] {
        double t = -std::numeric_limits<double>::infinity();
        for (const Spot& s : spots) {
            t = s.shown ? std::max(t, s.t) : t;
        }
        return t;
    };
    Range range = rangeFor(all, warmest(), p);
    for (Spot& s : spots) {
        s.fogBelow = s.shown && s.y < range.ylow;
        s.shown = s.shown && !s.fogBelow;
    }
    range = rangeFor(all, warmest(), p);
    State state{};
    Facts& f = state.facts;
    f.p = p;
    f.pressureOk = pressureOk;
    f.range = range;
    Chart chart{};
    chart.range = range;
    if (pressureOk) {
        addGrid(chart, p);
        addCurves(chart, state, 0.0f);
    }
    const auto drawn = static_cast<std::size_t>(
        std::count_if(spots.begin(), spots.end(), [](const Spot& s) { return s.shown; }));
    if (drawn <= kDots) {
        addDots(chart, series, spots, std::isfinite(first) ? first : std::nan(""), last);
    } else {
        addCells(chart, spots, p);
    }
    chart.heading = headingOf(f);
    chart.title = seriesTitleOf(f, series.readings.size());
    chart.description = seriesDescriptionOf(
        f, series.readings.size(), spots.size() - drawn, drawn > kDots,
        std::isfinite(first) ? dateText(first, true) + " bis " + dateText(last, true) : "");
    return chart;
}

}  // namespace hx
