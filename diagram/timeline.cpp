// SPDX-License-Identifier: MIT
// The layout uses +, -, *, /, floor and integers only: the page's C library
// and the native one round the other functions differently, and the
// drawing must be the same bytes in both.
#include "timeline.h"

#include "chart.h"
#include "season.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hx {
namespace {

constexpr double kWidth = 480;
constexpr double kHeight = 378;  // the span of times at 369, its descenders below
constexpr double kLeft = 44;
constexpr double kRight = 460;  // the columns: one a unit
constexpr double kDay = 86400;
const char* const kFrame = "#bbb";

struct Panel {
    double top, bottom, low, high, step;
    double y(double v) const { return bottom - (v - low) / (high - low) * (bottom - top); }
};

// To a tenth of a unit: short, and the same text from both libraries.
std::string n(double v)
{
    return data(std::floor(v * 10 + 0.5) / 10);
}

// A scale of steps 1, 2, 5, 10 ... with at most five of them.
Panel scaled(double top, double bottom, double low, double high)
{
    double step = 1;
    for (const double s : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0}) {
        step = s;
        if (std::floor(high / s) + 1 - std::floor(low / s) <= 5) {
            break;
        }
    }
    const double from = std::floor(low / step) * step;
    double to = (std::floor(high / step) + 1) * step;
    to = to - step >= high && to - step > from ? to - step : to;
    return {top, bottom, from, to, step};
}

// The x of a time, in whole columns.
struct TimeAxis {
    double t0, span;
    double column(double time) const
    {
        const double c = std::floor((time - t0) / span * (kRight - kLeft));
        const double at = c < 0.0 ? 0.0 : c;                       // std::max(c, 0.0)
        return kRight - kLeft - 1 < at ? kRight - kLeft - 1 : at;  // std::min(at, kRight - kLeft - 1)
    }
    double x(double time) const { return kLeft + (time - t0) / span * (kRight - kLeft); }
};

// The column of each reading, and whether a gap follows it, worked out
// once for the three lines.
struct Columns {
    std::vector<double> at;
    std::vector<unsigned char> gap;
};

// Plain pointers and loops here: the page's build, optimised for size,
// calls the containers' accessors as functions, too slow a million times
// over.
Columns columnsOf(const Series& s, const Coverage& c, const TimeAxis& axis)
{
    const std::size_t count = s.readings.size();
    const Reading* const r = s.readings.data();
    Columns columns{std::vector<double>(count), std::vector<unsigned char>(count)};
    double* const at = columns.at.data();
    unsigned char* const gap = columns.gap.data();
    for (std::size_t i = 0; i < count; ++i) {
        at[i] = axis.column(r[i].time);
        gap[i] = i + 1 < count && r[i + 1].time - r[i].time > 3 * c.step ? 1 : 0;  // gapAfter
    }
    return columns;
}

// The path of one quantity: in each column its first extreme, then the
// other; a new subpath after each gap, and around a reading without a
// value (air without vapour has no dew point).
std::string trace(const Series& s, const Columns& columns, const Panel& p, float Reading::*quantity)
{
    std::string d;
    double column = -1;
    std::size_t low = 0;
    std::size_t high = 0;
    bool open = false;
    const Reading* const r = s.readings.data();
    const double* const columnOf = columns.at.data();
    const unsigned char* const gaps = columns.gap.data();
    const auto v = [r, quantity](std::size_t i) { return static_cast<double>(r[i].*quantity); };
    const auto flush = [&]() {
        if (column < 0) {
            return;
        }
        const std::string x = n(kLeft + column + 0.5);
        const std::size_t first = std::min(low, high);
        const std::size_t second = std::max(low, high);
        d += (open ? " L" : " M") + x + ',' + n(p.y(v(first))) + " L" + x + ',' + n(p.y(v(second)));
        open = true;
    };
    const auto breakOff = [&]() {
        flush();
        column = -1;
        open = false;
    };
    for (std::size_t i = 0, size = s.readings.size(); i < size; ++i) {
        if (!std::isfinite(v(i))) {
            breakOff();
            continue;
        }
        const double at = columnOf[i];
        if (at != column) {
            flush();
            column = at;
            low = high = i;
        }
        low = v(i) < v(low) ? i : low;
        high = v(i) > v(high) ? i : high;
        if (gaps[i] != 0) {
            breakOff();
        }
    }
    flush();
    return d.empty() ? d : d.substr(1);
}

// The labels of a value axis and its grid lines.
void writeScale(std::ostream& out, const Panel& p, const char* unit)
{
    const auto steps = static_cast<int>(std::floor((p.high - p.low) / p.step + 0.5));
    for (int k = 0; k <= steps; ++k) {
        const double v = p.low + k * p.step;
        out << "<line x1=\"" << n(kLeft) << "\" x2=\"" << n(kRight) << "\" y1=\"" << n(p.y(v)) << "\" y2=\""
            << n(p.y(v)) << "\" stroke=\"#e4e4e4\"/>\n<text x=\"" << n(kLeft - 4) << "\" y=\""
            << n(p.y(v) + 5) << "\" text-anchor=\"end\">" << fixed(v, 0) << "</text>\n";
    }
    out << "<text x=\"" << n(kLeft) << "\" y=\"" << n(p.top - 7) << "\">" << unit << "</text>\n";
}

using Ticks = std::vector<std::pair<double, std::string>>;

// Ticks every `step` seconds from a multiple of it (times are the logger's
// local time since 2000-01-01, a Saturday; `offset` moves weeks to Mondays).
Ticks every(double t0, double t1, double step, double offset, bool clock)
{
    Ticks ticks;
    for (double k = std::floor((t0 - offset) / step); k * step + offset <= t1; ++k) {
        const double at = k * step + offset;
        if (at >= t0) {
            const std::string g = germanTime(at);
            const bool midnight = g.substr(11, 5) == "00:00";
            ticks.emplace_back(at, clock && !midnight ? g.substr(11, 5) : g.substr(0, 6));
        }
    }
    return ticks;
}

// The first of every k-th month, named; January by its year.
Ticks months(double t0, double t1)
{
    static const char* const names[] = {"Jan.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                        "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};
    Ticks firsts;
    for (double d = std::floor(t0 / kDay); d * kDay <= t1; ++d) {
        const std::string iso = isoTime(d * kDay);
        if (iso.substr(8, 2) == "01" && d * kDay >= t0) {
            const int month = yearMonthOf(d * kDay).month;
            firsts.emplace_back(d * kDay, month == 1 ? iso.substr(0, 4) : names[month - 1]);
        }
    }
    std::size_t k = 1;
    while (firsts.size() / k > 6) {
        k = k < 3 ? k + 1 : k < 6 ? 6 : k + 6;
    }
    Ticks ticks;
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        const int month = yearMonthOf(firsts[i].first).month;
        if (static_cast<std::size_t>(month - 1) % k == 0) {
            ticks.push_back(firsts[i]);
        }
    }
    return ticks;
}

// Hours, days, weeks or months, as the span needs: at most about six.
Ticks timeTicks(double t0, double t1)
{
    const double span = t1 - t0;
    if (span <= 2 * kDay) {
        double h = 1;
        for (const double step : {1.0, 2.0, 3.0, 6.0, 12.0}) {
            h = step;
            if (span / (step * 3600) <= 6) {
                break;
            }
        }
        return every(t0, t1, h * 3600, 0, true);
    }
    if (span <= 21 * kDay) {
        const double k = span <= 6 * kDay ? 1 : span <= 12 * kDay ? 2 : 7;
        return every(t0, t1, k * kDay, k == 7 ? 2 * kDay : 0, false);
    }
    if (span <= 150 * kDay) {
        const double k = std::floor(span / (6 * 7 * kDay)) + 1;
        return every(t0, t1, k * 7 * kDay, 2 * kDay, false);
    }
    return months(t0, t1);
}

// The dashed lines at 60, 70 and 80 %, named at the right, in colours
// from amber to red, each at least 4.5:1 against white, as the names are
// text (14 units high: two digits fill the 18 right of the plot).
void writeLimits(std::ostream& out, const Panel& p)
{
    const char* const colours[] = {"#946200", "#b34a00", "#c01c28"};
    for (int k = 0; k < 3; ++k) {
        const int v = 60 + 10 * k;
        out << "<line data-grenze=\"" << v << "\" x1=\"" << n(kLeft) << "\" x2=\"" << n(kRight) << "\" y1=\""
            << n(p.y(v)) << "\" y2=\"" << n(p.y(v)) << "\" stroke=\"" << colours[k]
            << "\" stroke-dasharray=\"6 3\"/>\n<text x=\"" << n(kRight + 2) << "\" y=\"" << n(p.y(v) + 4)
            << "\" font-size=\"14\" fill=\"" << colours[k] << "\">" << v << "</text>\n";
    }
}

void writeTimeAxis(std::ostream& out, const TimeAxis& axis, const Panel& top, const Panel& bottom)
{
    for (const auto& [at, label] : timeTicks(axis.t0, axis.t0 + axis.span)) {
        const std::string x = n(axis.x(at));
        for (const Panel* p : {&top, &bottom}) {
            out << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << n(p->top) << "\" y2=\""
                << n(p->bottom) << "\" stroke=\"#e4e4e4\"/>\n";
        }
        // A label centred on its tick, unless half of it (about 0.32 em a
        // character) would reach under the axis numbers left of the plot
        // or past its right end: there it starts or ends at the tick.
        const double half = 0.32 * 16 * static_cast<double>(label.size());
        const double tick = axis.x(at);
        const char* anchor = tick - half < kLeft ? "start" : kRight < tick + half ? "end" : "middle";
        out << "<text x=\"" << x << "\" y=\"" << n(bottom.bottom + 18) << "\" text-anchor=\"" << anchor
            << "\">" << label << "</text>\n";
    }
    out << "<text x=\"" << n((kLeft + kRight) / 2) << "\" y=\"" << n(bottom.bottom + 44)
        << "\" text-anchor=\"middle\">Zeit: " << germanTime(axis.t0).substr(0, 10) << " bis "
        << germanTime(axis.t0 + axis.span).substr(0, 10) << "</text>\n";
}

// The three lines: t solid, the dew point thinner, dashed and in another
// colour, so that a reader who cannot tell red from purple tells them
// apart by the dashes, or by the weight where many readings a column hide
// the dashes; relative humidity in its own panel.
struct Curve {
    const char* key;
    float Reading::*quantity;
    const char* style;
};
const Curve kCurves[] = {
    {"t", &Reading::t, " stroke=\"#c01c28\" stroke-width=\"1.5\""},
    {"td", &Reading::TP, " stroke=\"#613583\" stroke-width=\"1\" stroke-dasharray=\"5 3\""},
    {"phi", &Reading::relF, " stroke=\"#1a5fb4\" stroke-width=\"1.5\""},
};

// Above the temperature panel, right of its unit: a piece of each line
// and its name.
void writeLegend(std::ostream& out, const Panel& p)
{
    const double y = p.top - 7;
    const double at[] = {300, 346};
    const char* const names[] = {"t", "Taupunkt"};
    for (int k = 0; k < 2; ++k) {
        out << "<path d=\"M" << n(at[k]) << ',' << n(y - 5) << " H" << n(at[k] + 24) << "\" fill=\"none\""
            << kCurves[k].style << "/>\n<text x=\"" << n(at[k] + 28) << "\" y=\"" << n(y) << "\">" << names[k]
            << "</text>\n";
    }
}

}  // namespace

void writeTimeline(std::ostream& out, const Series& s)
{
    const Coverage c = coverageOf(s);
    if (!c.timed) {
        return;
    }
    // The first earliest and the last latest time, as std::minmax_element.
    double first = s.readings[0].time;
    double last = first;
    for (const Reading& r : s.readings) {
        first = r.time < first ? r.time : first;
        last = r.time < last ? last : r.time;
    }
    const TimeAxis axis{first, std::max(last - first, 1.0)};
    // The temperature panel holds the dew point too: its scale spans both
    // (the dew point lies above t only in fog, when φ exceeds 100 %).
    float tLow = s.readings[0].t;
    float tHigh = tLow;
    float phiLow = s.readings[0].relF;
    float phiHigh = phiLow;
    for (const Reading& r : s.readings) {  // as std::min and std::max
        tLow = r.t < tLow ? r.t : tLow;
        tHigh = tHigh < r.t ? r.t : tHigh;
        phiLow = r.relF < phiLow ? r.relF : phiLow;
        phiHigh = phiHigh < r.relF ? r.relF : phiHigh;
        if (std::isfinite(r.TP)) {
            tLow = r.TP < tLow ? r.TP : tLow;
            tHigh = tHigh < r.TP ? r.TP : tHigh;
        }
    }
    const Panel t = scaled(40, 165, static_cast<double>(tLow), static_cast<double>(tHigh));
    // Always 40 to 100 % at least, so that the lines at 60, 70 and 80 % show.
    const Panel phi{195, 325, std::min(40.0, std::floor(static_cast<double>(phiLow) / 20) * 20),
                    std::max(100.0, (std::floor(static_cast<double>(phiHigh) / 20) + 1) * 20), 20};
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"reihe-zeit\" role=\"img\" viewBox=\"0 0 "
        << n(kWidth) << ' ' << n(kHeight) << "\" width=\"" << n(kWidth) << "\" height=\"" << n(kHeight)
        << "\" font-family=\"sans-serif\" font-size=\"16\" fill=\"#111\">\n<title>Temperatur, Taupunkt und "
           "relative Feuchte über die Zeit</title>\n<rect width=\""
        << n(kWidth) << "\" height=\"" << n(kHeight) << "\" fill=\"#fff\"/>\n";
    writeScale(out, t, "t in °C");
    writeScale(out, phi, "φ in %");
    writeTimeAxis(out, axis, t, phi);
    writeLimits(out, phi);
    for (const Panel* p : {&t, &phi}) {
        out << "<rect x=\"" << n(kLeft) << "\" y=\"" << n(p->top) << "\" width=\"" << n(kRight - kLeft)
            << "\" height=\"" << n(p->bottom - p->top) << "\" fill=\"none\" stroke=\"" << kFrame << "\"/>\n";
    }
    writeLegend(out, t);
    const Columns columns = columnsOf(s, c, axis);
    for (const Curve& line : kCurves) {
        out << "<path data-groesse=\"" << line.key << "\" d=\""
            << trace(s, columns, line.quantity == &Reading::relF ? phi : t, line.quantity)
            << "\" fill=\"none\"" << line.style << " stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
    }
    out << "</svg>\n";
}

}  // namespace hx
