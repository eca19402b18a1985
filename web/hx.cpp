// SPDX-License-Identifier: MIT
#include "hx.h"

#include "engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Everything here is drawing, in double precision: the humidity curves come
// from the engine's float operations, as the report's numbers do, and only
// their positions on the drawing are worked out here. Coordinates are
// written with two decimals, labels by printf, which rounds the binary
// value exactly on every C library, so the text is the same wherever it is
// made.

namespace {

// Mollier's coordinates, with the constants of German textbooks and the
// common printed charts: specific heat of dry air and of water vapour at
// constant pressure, heat of vaporisation of water at 0 °C.
constexpr double kCpAir = 1.006;    // kJ/(kg K)
constexpr double kCpVapour = 1.86;  // kJ/(kg K)
constexpr double kR0 = 2501.0;      // kJ/kg
constexpr double kPerGram = 0.001;  // kg/g: x is in g/kg, the formulas take kg/kg

// Mollier's oblique ordinate, kJ/kg, at water content x (g/kg) and
// temperature t (°C): the specific enthalpy of moist air per kg of dry air,
// h = 1.006 t + x (2501 + 1.86 t) / 1000, less r0 x, so that the isotherms
// run almost level: y = h - r0 x = 1.006 t + 0.00186 x t.
double ordinate(double x, double t)
{
    return kCpAir * t + kCpVapour * kPerGram * x * t;
}

// The ordinate along the isenthalp h (kJ/kg): y = h - r0 x.
double isenthalp(double h, double x)
{
    return h - kR0 * kPerGram * x;
}

// The drawing, in SVG user units, and the plot inside its margins. On a
// 360 px wide screen the drawing is 320 to 336 px wide (with or without a
// scroll bar), so 16 units of text are still 10.7 px high or more.
constexpr double kWidth = 480;
constexpr double kHeight = 600;
constexpr double kLeft = 48;
constexpr double kRight = 450;
constexpr double kTop = 64;
constexpr double kBottom = 544;
constexpr double kFont = 16;
// A label's baseline lies this many font sizes below its centre: the middle
// of a digit's height. (A baseline of "central" would say the same, but
// costs a browser a good part of a millisecond for the diagram's labels.)
constexpr double kBaseline = 0.35;

// The default ranges, and how far they grow to show a state.
constexpr double kXDefault = 30;  // g/kg
constexpr double kXLimit = 100;   // g/kg
constexpr double kTLow = -20;     // °C
constexpr double kTHigh = 50;     // °C
constexpr double kTLowLimit = -50;
constexpr double kTHighLimit = 100;

constexpr float kPhiStep = 10.0f;   // % between the humidity curves
constexpr double kCurveStep = 2.0;  // °C between the points of a curve

struct Point {
    double x, y;
};

struct Frame {
    double xmax, tmin, tmax, ylow, yhigh;

    Frame(double xmax_, double tmin_, double tmax_)
        : xmax(xmax_),
          tmin(tmin_),
          tmax(tmax_),
          ylow(std::min(ordinate(0, tmin_), ordinate(xmax_, tmin_))),
          yhigh(std::max(ordinate(0, tmax_), ordinate(xmax_, tmax_)))
    {
    }
    [[nodiscard]] double px(double x) const { return kLeft + x * (kRight - kLeft) / xmax; }
    [[nodiscard]] double pyOrdinate(double y) const
    {
        return kBottom - (y - ylow) * (kBottom - kTop) / (yhigh - ylow);
    }
    [[nodiscard]] Point at(double x, double t) const { return {px(x), pyOrdinate(ordinate(x, t))}; }
};

// Number texts. Coordinates: two decimals and a point, never "-0.00".
// Labels: the decimal comma of German charts, trailing zeros dropped. Data
// attributes: printf's %g, for scripts. A value that is not finite is
// written as the report writes it (-nan, inf, -inf).
std::string printed(bool general, int digits, double value)
{
    if (std::isnan(value)) {
        return "-nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    char text[64];
    if (general) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
    } else {
        std::snprintf(text, sizeof text, "%.*f", digits, value);
    }
    return text;
}

std::string coord(double value)
{
    // Hundredths, rounded half away from zero: integer digits are much
    // quicker to write than printf's, which matters for the page, and every
    // machine rounds the product the same way. Coordinates stay within the
    // drawing, far inside the range of a long long.
    const long long hundredths = std::llround(value * 100);
    const long long magnitude = std::llabs(hundredths);
    const long long part = magnitude % 100;
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    text += static_cast<char>('0' + part / 10);
    text += static_cast<char>('0' + part % 10);
    return text;
}

std::string german(double value, int decimals)
{
    std::string text = printed(std::fabs(value) >= 1e6, std::fabs(value) >= 1e6 ? 6 : decimals, value);
    if (text.find('.') != std::string::npos && text.find('e') == std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    std::replace(text.begin(), text.end(), '.', ',');
    return text == "-0" ? "0" : text;
}

std::string data(double value)
{
    return printed(true, 6, value);
}

// Room taken on the drawing, so that no label covers another, nor the state
// point. A text's box is estimated from its characters (UTF-8 code points).
struct Box {
    double x0, y0, x1, y1;
};

bool overlap(const Box& a, const Box& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

enum class Anchor { start, middle, end };

Box textBox(double x, double y, Anchor anchor, const std::string& text, double size)
{
    const auto chars = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    const double width = 0.6 * size * static_cast<double>(chars);
    const double x0 = anchor == Anchor::start ? x : anchor == Anchor::middle ? x - width / 2 : x - width;
    return {x0, y - size * 0.6, x0 + width, y + size * 0.6};
}

const char* anchorName(Anchor anchor)
{
    return anchor == Anchor::start ? "start" : anchor == Anchor::middle ? "middle" : "end";
}

class Drawing {
public:
    explicit Drawing(std::ostream& out) : out_(out) {}

    void take(const Box& box) { taken_.push_back(box); }

    // Writes a label centred on y if it fits where nothing else is; with
    // `inside`, only within the plot. Returns whether it was written.
    bool label(double x, double y, Anchor anchor, const std::string& text, const std::string& attributes,
               bool inside = false, double size = kFont)
    {
        const Box box = textBox(x, y, anchor, text, size);
        if (inside && (box.x0 < kLeft || box.x1 > kRight || box.y0 < kTop || box.y1 > kBottom)) {
            return false;
        }
        if (box.x0 < 0 || box.x1 > kWidth || box.y0 < 0 || box.y1 > kHeight) {
            return false;
        }
        if (std::any_of(taken_.begin(), taken_.end(),
                        [&box](const Box& other) { return overlap(box, other); })) {
            return false;
        }
        take(box);
        labels_ << "<text x=\"" << coord(x) << "\" y=\"" << coord(y + kBaseline * size) << "\" text-anchor=\""
                << anchorName(anchor) << '"' << attributes;
        if (size != kFont) {
            labels_ << " font-size=\"" << data(size) << '"';
        }
        labels_ << '>' << text << "</text>\n";
        return true;
    }

    // The labels, above everything else, each on a white halo, centred on
    // their y.
    void writeLabels()
    {
        out_ << "<g stroke=\"#fff\" stroke-width=\"4\" stroke-linejoin=\"round\" paint-order=\"stroke\">\n"
             << labels_.str() << "</g>\n";
    }

    void polyline(const std::vector<Point>& points, const std::string& attributes)
    {
        out_ << "<polyline" << attributes << " fill=\"none\" points=\"";
        for (std::size_t i = 0; i < points.size(); ++i) {
            out_ << (i == 0 ? "" : " ") << coord(points[i].x) << ',' << coord(points[i].y);
        }
        out_ << "\"/>\n";
    }

    void line(Point a, Point b, const std::string& attributes)
    {
        out_ << "<line x1=\"" << coord(a.x) << "\" y1=\"" << coord(a.y) << "\" x2=\"" << coord(b.x)
             << "\" y2=\"" << coord(b.y) << '"' << attributes << "/>\n";
    }

    // A point's label: right of it, else left, else at dy below (negative:
    // above), inside the plot wherever there is room.
    void labelPoint(Point p, const std::string& text, const std::string& attributes, double dy)
    {
        (void)(label(p.x + 10, p.y, Anchor::start, text, attributes, true) ||
               label(p.x - 10, p.y, Anchor::end, text, attributes, true) ||
               label(p.x, p.y + dy, Anchor::middle, text, attributes, true));
    }

private:
    std::ostream& out_;
    std::ostringstream labels_;
    std::vector<Box> taken_;
};

// Colours, each at least 4.5:1 against the white background.
constexpr char kGrey[] = "#666";
constexpr char kIsothermColour[] = "#b3261e";
constexpr char kIsenthalpColour[] = "#2e6b30";
constexpr char kHumidityColour[] = "#1a5fb4";
constexpr char kSaturationColour[] = "#0b3d91";
constexpr char kOwnColour[] = "#7b1fa2";
constexpr char kDewColour[] = "#b00020";

// first, first + step, ... up to last, counted in whole steps.
std::vector<double> steps(double first, double last, double step)
{
    std::vector<double> values;
    for (int i = 0; first + step * i <= last; ++i) {
        values.push_back(first + step * i);
    }
    return values;
}

// The chart's own engine, so that the report's Berechnung keeps the values
// the report left in it.
engine hxRechnung;

// The water content x (g/kg) at temperature t (°C) and relative humidity
// phi (%) for the pressure pO (hPa), by the engine's own chain of the
// report: saturation pressure, deficit, vapour pressure, specific humidity.
float waterContent(float t, float phi, float pO)
{
    const float pS = hxRechnung.pSatt(t, hxRechnung.tKelvin(t));
    return hxRechnung.spezFeuchte1(hxRechnung.pDampf(pS, hxRechnung.saettDef(pS, phi)), pO);
}

// The curve of relative humidity phi, a point every 2 °C and one at
// the state's own temperature, up to where it leaves the plot: at the top,
// or at the right edge, where its last piece is cut in proportion.
std::vector<Point> humidityCurve(const Frame& frame, const std::vector<float>& temperatures, float phi,
                                 float pO)
{
    std::vector<Point> points;
    double xLast = 0;
    double tLast = 0;
    for (const float t : temperatures) {
        const auto x = static_cast<double>(waterContent(t, phi, pO));
        if (!std::isfinite(x)) {
            break;
        }
        if (x > frame.xmax) {
            if (!points.empty()) {
                const double tEdge =
                    tLast + (frame.xmax - xLast) / (x - xLast) * (static_cast<double>(t) - tLast);
                points.push_back(frame.at(frame.xmax, tEdge));
            }
            break;
        }
        points.push_back(frame.at(x, static_cast<double>(t)));
        xLast = x;
        tLast = static_cast<double>(t);
    }
    return points;
}

// Where the vertical at screen abscissa sx meets a curve, on its drawn
// straight pieces.
bool meet(const std::vector<Point>& curve, double sx, Point& where)
{
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const Point a = curve[i - 1];
        const Point b = curve[i];
        if (a.x <= sx && sx <= b.x) {
            where = {sx, b.x == a.x ? a.y : a.y + (sx - a.x) / (b.x - a.x) * (b.y - a.y)};
            return true;
        }
    }
    return false;
}

// A sentence on the plot, in lines of at most 44 characters, on a white field.
void notice(std::ostream& out, const std::string& sentence)
{
    std::vector<std::string> lines{""};
    std::size_t start = 0;
    while (start < sentence.size()) {
        const std::size_t end = std::min(sentence.find(' ', start), sentence.size());
        const std::string word = sentence.substr(start, end - start);
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > 44) {
            lines.emplace_back();
        }
        lines.back() += (lines.back().empty() ? "" : " ") + word;
        start = end + 1;
    }
    const double lineHeight = kFont * 1.3;
    const double y0 = (kTop + kBottom) / 2 - lineHeight * static_cast<double>(lines.size()) / 2;
    out << "<rect x=\"" << coord(kLeft + 8) << "\" y=\"" << coord(y0 - 6) << "\" width=\""
        << coord(kRight - kLeft - 16) << "\" height=\""
        << coord(lineHeight * static_cast<double>(lines.size()) + 12) << "\" fill=\"#fff\" stroke=\"" << kGrey
        << "\"/>\n";
    out << "<text id=\"hx-hinweis\" x=\"" << coord((kLeft + kRight) / 2) << "\" text-anchor=\"middle\">";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out << "<tspan x=\"" << coord((kLeft + kRight) / 2) << "\" y=\""
            << coord(y0 + lineHeight * (static_cast<double>(i) + 0.75)) << "\">" << lines[i] << "</tspan>";
    }
    out << "</text>\n";
}

}  // namespace

void writeHx(std::ostream& out, float pO, float t, float relF, float spezF1, float TP)
{
    const auto pressure = static_cast<double>(pO);
    const auto temperature = static_cast<double>(t);
    const auto x = static_cast<double>(spezF1);
    const auto dew = static_cast<double>(TP);
    const bool pressureOk = std::isfinite(pressure) && pressure > 0;
    const bool stateFinite = std::isfinite(temperature) && std::isfinite(x);
    const bool stateShown = pressureOk && stateFinite && x >= 0 && x <= kXLimit &&
                            temperature >= kTLowLimit && temperature <= kTHighLimit;
    const bool dewInRange = std::isfinite(dew) && dew >= kTLowLimit && dew <= kTHighLimit;

    // The ranges grow in steps of 5 g/kg and 10 °C to hold the state and
    // its dew point.
    double xmax = kXDefault;
    double tmin = kTLow;
    double tmax = kTHigh;
    if (stateShown) {
        if (x > xmax) {
            xmax = std::min(kXLimit, 5 * std::floor(x / 5) + 5);
        }
        const double low = dewInRange ? std::min(temperature, dew) : temperature;
        const double high = dewInRange ? std::max(temperature, dew) : temperature;
        if (low < tmin) {
            tmin = std::max(kTLowLimit, 10 * std::floor(low / 10));
        }
        if (high > tmax) {
            tmax = std::min(kTHighLimit, 10 * std::ceil(high / 10));
        }
    }
    const Frame frame(xmax, tmin, tmax);

    // The curves' temperatures: every 2 °C, and the state's own. Between
    // them a straight piece is within 0.7 units of the curve (at 30 g/kg;
    // far less below), and the state lies on a point of its own curve.
    const std::vector<double> grid = steps(tmin, tmax, kCurveStep);
    std::vector<float> temperatures(grid.size());
    std::transform(grid.begin(), grid.end(), temperatures.begin(),
                   [](double k) { return static_cast<float>(k); });
    if (stateShown && std::find(temperatures.begin(), temperatures.end(), t) == temperatures.end()) {
        temperatures.insert(std::upper_bound(temperatures.begin(), temperatures.end(), t), t);
    }
    std::vector<std::vector<Point>> curves;  // 10 ... 100 %
    for (int i = 1; i <= 10 && pressureOk; ++i) {
        curves.push_back(humidityCurve(frame, temperatures, kPhiStep * static_cast<float>(i), pO));
    }
    const bool onGrid = relF >= kPhiStep && relF <= 10 * kPhiStep && std::fmod(relF, kPhiStep) == 0.0f;
    const bool ownCurve = stateShown && relF > 0 && !onGrid;
    const bool ownIsotherm = stateShown && std::fmod(temperature, 5.0) != 0.0;

    const Point state = frame.at(x, temperature);
    Point dewPoint{};
    const bool dewShown =
        stateShown && dewInRange && !curves.empty() && meet(curves.back(), state.x, dewPoint);

    // Title and description: the state in words.
    const std::string caption = "h,x-Diagramm für p = " + german(pressure, 1) + " hPa";
    std::string sentence;
    if (!pressureOk) {
        sentence = "Für diesen Luftdruck in Ortshöhe (" + german(pressure, 1) +
                   " hPa) gibt es keine Linien gleicher Feuchte und keinen Zustandspunkt.";
    } else if (!stateFinite) {
        sentence =
            "Der Zustandspunkt lässt sich nicht zeichnen, weil Temperatur oder Wassergehalt keine "
            "endliche Zahl ist.";
    } else if (!stateShown) {
        sentence =
            "Der Zustandspunkt liegt außerhalb des Diagramms, das höchstens bis 100 g/kg und von -50 bis "
            "100 °C reicht.";
    }
    std::string description =
        "h,x-Diagramm nach Mollier für p = " + german(pressure, 1) +
        " hPa: waagerecht der Wassergehalt x von 0 bis " + german(xmax, 0) +
        " g/kg, schräg die Isothermen von " + german(tmin, 0) + " bis " + german(tmax, 0) +
        " °C, mit den Linien gleicher relativer Feuchte von 10 bis 100 % (Sättigungslinie) "
        "und gleicher Enthalpie h in kJ/kg. ";
    if (stateShown) {
        description += "Zustand: Temperatur " + german(temperature, 1) + " °C, Wassergehalt " + german(x, 2) +
                       " g/kg, relative Feuchte " + german(static_cast<double>(relF), 1) + " %. ";
        if (dewShown) {
            description +=
                "Taupunkt " + german(dew, 1) +
                " °C, bei gleichem Wassergehalt auf der Sättigungslinie, mit der Senkrechten vom Zustand "
                "dorthin.";
        } else if (!std::isfinite(dew)) {
            description +=
                "Der Taupunkt fehlt: er ist keine endliche Zahl, wie bei 0 % relativer Feuchte, "
                "wo die Luft keinen Wasserdampf enthält.";
        } else {
            description += "Der Taupunkt von " + german(dew, 1) + " °C liegt außerhalb des Diagramms.";
        }
    } else {
        description += sentence;
    }

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"hx\" role=\"img\" viewBox=\"0 0 " << data(kWidth)
        << ' ' << data(kHeight) << "\" width=\"" << data(kWidth) << "\" height=\"" << data(kHeight)
        << "\" font-family=\"sans-serif\" font-size=\"" << data(kFont) << "\" fill=\"#111\">\n"
        << "<title>" << caption << "</title>\n<desc>" << description << "</desc>\n"
        << "<rect width=\"" << data(kWidth) << "\" height=\"" << data(kHeight) << "\" fill=\"#fff\"/>\n";
    Drawing drawing(out);

    // Room for the points and their labels first, so that nothing covers them.
    if (stateShown) {
        drawing.take({state.x - 8, state.y - 8, state.x + 8, state.y + 8});
    }
    if (dewShown) {
        drawing.take({dewPoint.x - 8, dewPoint.y - 8, dewPoint.x + 8, dewPoint.y + 8});
    }
    drawing.label(8, 22, Anchor::start, caption, " font-weight=\"bold\"", false, 17);
    drawing.label(8, 44, Anchor::start, "t in °C", "");
    drawing.label(kRight, 44, Anchor::end, "h in kJ/kg", " fill=\"" + std::string(kIsenthalpColour) + '"');
    drawing.label((kLeft + kRight) / 2, kBottom + 40, Anchor::middle, "Wassergehalt x in g/kg", "");

    // Lines of equal water content every 5 g/kg, labelled below the plot.
    const double xLabelStep = xmax <= 40 ? 5 : xmax <= 80 ? 10 : 20;
    out << "<g stroke=\"" << kGrey << "\" stroke-width=\"0.8\">\n";
    for (const double gx : steps(0, xmax, 5)) {
        drawing.line({frame.px(gx), kTop}, {frame.px(gx), kBottom}, " data-x=\"" + data(gx) + '"');
    }
    out << "</g>\n";
    for (const double gx : steps(0, xmax, xLabelStep)) {
        drawing.label(frame.px(gx), kBottom + 16, Anchor::middle, german(gx, 0), " class=\"x-achse\"");
    }

    // Isenthalps every 10 kJ/kg, from where they enter the plot to where
    // they leave it; labelled above the plot where they enter at its top,
    // else inside, at their lower end.
    const double r0 = kR0 * kPerGram;
    const std::string hLabel = " class=\"h-achse\" fill=\"" + std::string(kIsenthalpColour) + '"';
    out << "<g stroke=\"" << kIsenthalpColour << "\" stroke-width=\"0.8\">\n";
    for (const double h : steps(10 * std::ceil(frame.ylow / 10), frame.yhigh + r0 * xmax, 10)) {
        const double x0 = std::max(0.0, (h - frame.yhigh) / r0);
        const double x1 = std::min(xmax, (h - frame.ylow) / r0);
        if (x1 <= x0) {
            continue;
        }
        drawing.line({frame.px(x0), frame.pyOrdinate(isenthalp(h, x0))},
                     {frame.px(x1), frame.pyOrdinate(isenthalp(h, x1))}, " data-h=\"" + data(h) + '"');
        if (x0 > 0) {
            drawing.label(frame.px(x0), kTop - 9, Anchor::middle, german(h, 0), hLabel);
        } else if (x1 < xmax) {
            drawing.label(frame.px(x1) - 3, kBottom - 10, Anchor::end, german(h, 0), hLabel, true);
        } else {
            drawing.label(kRight + 3, frame.pyOrdinate(isenthalp(h, xmax)), Anchor::start, german(h, 0),
                          hLabel);
        }
    }
    out << "</g>\n";

    // Isotherms every 5 °C, labelled every 10 °C at x = 0.
    out << "<g stroke=\"" << kIsothermColour << "\" stroke-width=\"1\">\n";
    for (const double it : steps(tmin, tmax, 5)) {
        drawing.line(frame.at(0, it), frame.at(xmax, it), " data-t=\"" + data(it) + '"');
    }
    out << "</g>\n";
    for (const double it : steps(tmin, tmax, 10)) {
        drawing.label(kLeft - 6, frame.at(0, it).y, Anchor::end, german(it, 0), " class=\"t-achse\"");
    }
    out << "<rect x=\"" << coord(kLeft) << "\" y=\"" << coord(kTop) << "\" width=\"" << coord(kRight - kLeft)
        << "\" height=\"" << coord(kBottom - kTop) << "\" fill=\"none\" stroke=\"" << kGrey << "\"/>\n";

    // The curves of equal relative humidity, the saturation curve bold.
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const bool saturation = i + 1 == curves.size();
        const std::string phi = data(10.0 * static_cast<double>(i + 1));
        drawing.polyline(curves[i], " data-phi=\"" + phi + "\" stroke=\"" +
                                        (saturation ? kSaturationColour : kHumidityColour) +
                                        "\" stroke-width=\"" + (saturation ? "2.5" : "1.2") + '"');
    }
    // The state's own curve and isotherm, where they are not drawn already.
    if (ownCurve) {
        drawing.polyline(humidityCurve(frame, temperatures, relF, pO),
                         " data-phi=\"" + data(static_cast<double>(relF)) + "\" stroke=\"" + kOwnColour +
                             "\" stroke-width=\"1.5\" stroke-dasharray=\"6 3\"");
    }
    if (ownIsotherm) {
        drawing.line(frame.at(0, temperature), frame.at(xmax, temperature),
                     " data-t=\"" + data(temperature) + "\" stroke=\"" + kOwnColour +
                         "\" stroke-width=\"1.5\" stroke-dasharray=\"6 3\"");
    }
    // Names of the curves, each as near its upper end as there is room:
    // right of the curve (for the saturation curve, in the fog region),
    // else left of it.
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const bool saturation = i + 1 == curves.size();
        const std::string name =
            saturation ? "Sättigung 100 %" : german(10.0 * static_cast<double>(i + 1), 0) + " %";
        const std::string attributes =
            " class=\"phi\" fill=\"" + std::string(saturation ? kSaturationColour : kHumidityColour) + '"';
        bool placed = false;
        for (auto point = curves[i].rbegin(); point != curves[i].rend() && !placed; ++point) {
            placed = drawing.label(point->x + 5, point->y, Anchor::start, name, attributes, true);
        }
        for (auto point = curves[i].rbegin(); point != curves[i].rend() && !placed; ++point) {
            placed = drawing.label(point->x - 5, point->y, Anchor::end, name, attributes, true);
        }
    }

    // The state, the dew point below it at the same water content, and the
    // line between them.
    if (dewShown) {
        drawing.line(
            state, dewPoint,
            " stroke=\"" + std::string(kDewColour) + "\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"");
        out << "<circle id=\"taupunkt\" cx=\"" << coord(dewPoint.x) << "\" cy=\"" << coord(dewPoint.y)
            << "\" r=\"5\" fill=\"#fff\" stroke=\"" << kDewColour << "\" stroke-width=\"2.5\"/>\n";
        drawing.labelPoint(dewPoint, "Taupunkt " + german(dew, 1) + " °C",
                           " fill=\"" + std::string(kDewColour) + '"', 16);
    }
    if (stateShown) {
        out << "<circle id=\"zustand\" cx=\"" << coord(state.x) << "\" cy=\"" << coord(state.y)
            << "\" r=\"6\" fill=\"#000\" stroke=\"#fff\" stroke-width=\"1.5\"/>\n";
        drawing.labelPoint(state, "Zustand", "", -16);
    }
    drawing.writeLabels();
    if (!stateShown) {
        notice(out, sentence);
    }
    out << "</svg>\n";
}
