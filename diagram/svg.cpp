// SPDX-License-Identifier: MIT
// The h,x diagram written as SVG: the chart's lines, curves and points
// mapped onto the drawing, and its labels placed so that none covers
// another. The points' labels are placed first and always written; grid
// and curve labels give way.
#include "chart.h"
#include "hx.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace hx {
namespace {

// The drawing, in SVG user units, and its frame. On a 360 px wide screen
// the drawing is 320 to 336 px wide (with or without a scroll bar), so 16
// units of text are still 10.7 px high or more. Inside the frame the plot
// keeps a margin of kPad, so that no point lies on the frame.
constexpr double kWidth = 480;
constexpr double kHeight = 600;
constexpr double kLeft = 48;
constexpr double kRight = 450;
constexpr double kTop = 64;
constexpr double kBottom = 544;
constexpr double kPad = 14;
constexpr double kFont = 16;
constexpr double kLineHeight = 1.2;  // font sizes from one line of a label to the next
// A label's baseline lies this many font sizes below its centre: the middle
// of a digit's height. (A baseline of "central" would say the same, but
// costs a browser a good part of a millisecond for the diagram's labels.)
constexpr double kBaseline = 0.35;
// Estimated text width per character, in font sizes: a sans-serif digit is
// 0.55 to 0.64 of its size wide, the minus sign up to 0.84 (DejaVu Sans).
// Boxes keep kGap units apart, about a blank's width, so that no two
// numbers read as one ("-30-20").
constexpr double kCharWidth = 0.64;
constexpr double kMinusWidth = 0.84;
constexpr double kGap = 5;

// Where the chart's coordinates land on the drawing.
struct Frame {
    Range r;
    [[nodiscard]] double px(double x) const
    {
        return kLeft + kPad + x * (kRight - kLeft - 2 * kPad) / r.xmax;
    }
    [[nodiscard]] double py(double y) const
    {
        return kBottom - kPad - (y - r.ylow) * (kBottom - kTop - 2 * kPad) / (r.yhigh - r.ylow);
    }
    [[nodiscard]] Point at(Point p) const { return {px(p.x), py(p.y)}; }
};

// Coordinates: hundredths, rounded half away from zero, written with
// integer digits, which are much quicker than printf's (that matters for
// the page) and the same on every machine. Never "-0.00".
std::string coord(double value)
{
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

std::string penAttributes(const Pen& pen)
{
    std::string a = " stroke=\"" + std::string(pen.colour) + "\" stroke-width=\"" + data(pen.width) + '"';
    return *pen.dash == '\0' ? a : a + " stroke-dasharray=\"" + pen.dash + '"';
}

// ---- Label placement --------------------------------------------------------

struct Box {
    double x0, y0, x1, y1;
};

enum class Anchor { start, middle, end };

const char* anchorName(Anchor anchor)
{
    return anchor == Anchor::start ? "start" : anchor == Anchor::middle ? "middle" : "end";
}

std::size_t codePoints(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A line's estimated width, in font sizes.
double ems(const std::string& line)
{
    std::size_t minus = 0;
    for (std::size_t at = line.find(kMinus); at != std::string::npos; at = line.find(kMinus, at + 1)) {
        ++minus;
    }
    return kCharWidth * static_cast<double>(codePoints(line) - minus) +
           kMinusWidth * static_cast<double>(minus);
}

// The box of a label of one or more lines, anchored at x, centred on y.
Box textBox(double x, double y, Anchor anchor, const std::vector<std::string>& lines, double size)
{
    double widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, ems(line));
    }
    const double width = widest * size;
    const double height = size * (kLineHeight * static_cast<double>(lines.size() - 1) + 1.2);
    const double x0 = anchor == Anchor::start ? x : anchor == Anchor::middle ? x - width / 2 : x - width;
    return {x0, y - height / 2, x0 + width, y + height / 2};
}

bool within(const Box& box, const Box& area)
{
    return box.x0 >= area.x0 && box.x1 <= area.x1 && box.y0 >= area.y0 && box.y1 <= area.y1;
}

const Box kDrawing{0, 0, kWidth, kHeight};
const Box kInside{kLeft + 2, kTop + 2, kRight - 2, kBottom - 2};

// The labels of one drawing: the room each takes, and their markup.
class Labels {
public:
    void take(const Box& box) { taken_.push_back(box); }

    [[nodiscard]] bool free(const Box& box, const Box& area) const
    {
        return within(box, area) && std::none_of(taken_.begin(), taken_.end(), [&box](const Box& other) {
                   return box.x0 < other.x1 + kGap && other.x0 < box.x1 + kGap && box.y0 < other.y1 + kGap &&
                          other.y0 < box.y1 + kGap;
               });
    }

    // Writes the label at (x, y) if it fits in `area` where nothing else is.
    bool offer(double x, double y, Anchor anchor, const std::vector<std::string>& lines,
               const std::string& attributes, const Box& area = kDrawing, double size = kFont)
    {
        const Box box = textBox(x, y, anchor, lines, size);
        if (!free(box, area)) {
            return false;
        }
        write(box, x, anchor, lines, attributes, size);
        return true;
    }

    void write(const Box& box, double x, Anchor anchor, const std::vector<std::string>& lines,
               const std::string& attributes, double size)
    {
        take(box);
        const double first = box.y0 + size * (0.6 + kBaseline);
        markup_ << "<text x=\"" << coord(x) << "\" y=\"" << coord(first) << "\" text-anchor=\""
                << anchorName(anchor) << '"' << attributes;
        if (size != kFont) {
            markup_ << " font-size=\"" << data(size) << '"';
        }
        markup_ << '>';
        if (lines.size() == 1) {
            markup_ << lines[0];
        }
        for (std::size_t i = 0; lines.size() > 1 && i < lines.size(); ++i) {
            markup_ << "<tspan x=\"" << coord(x) << "\" y=\""
                    << coord(first + kLineHeight * size * static_cast<double>(i)) << "\">" << lines[i]
                    << "</tspan>";
        }
        markup_ << "</text>\n";
    }

    // A point's label: beside it if there is room, else further out in
    // one of eight directions, else at the nearest free place, with a
    // leader line from the point. If nowhere is free, it is written beside
    // the point all the same.
    void placePoint(Point p, const Mark& mark, std::ostream& leaders)
    {
        const std::string attributes =
            std::string(" class=\"punkt\" data-for=\"") + mark.id + "\" fill=\"" + mark.ink + '"';
        const Box probe = textBox(0, 0, Anchor::start, mark.label, kFont);
        const double w = probe.x1 - probe.x0;
        const double h = probe.y1 - probe.y0;
        const double dx[] = {1, -1, 0, 0, 0.7, 0.7, -0.7, -0.7};
        const double dy[] = {0, 0, 1, -1, 0.7, -0.7, 0.7, -0.7};
        const double beside = mark.radius + 2 + kGap + 2;  // clear of the mark's room
        for (const double r : {beside, beside + 14, beside + 30, beside + 50, beside + 75, beside + 105,
                               beside + 140, beside + 180, beside + 230}) {
            for (int k = 0; k < 8; ++k) {
                const double cx = p.x + dx[k] * (r + w / 2);
                const double cy = p.y + dy[k] * (r + h / 2);
                const Box box{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
                if (!free(box, kInside)) {
                    continue;
                }
                if (r > beside) {
                    leader(leaders, p, box);
                }
                write(box, box.x0, Anchor::start, mark.label, attributes, kFont);
                return;
            }
        }
        // Crowded around the point: the free place nearest to it, anywhere
        // in the plot, on a grid of 4 units.
        Box best{};
        double nearest = std::numeric_limits<double>::infinity();
        for (double y0 = kInside.y0; y0 + h <= kInside.y1; y0 += 4) {
            for (double x0 = kInside.x0; x0 + w <= kInside.x1; x0 += 4) {
                const Box box{x0, y0, x0 + w, y0 + h};
                const double d =
                    std::hypot(std::clamp(p.x, box.x0, box.x1) - p.x, std::clamp(p.y, box.y0, box.y1) - p.y);
                if (d < nearest && free(box, kInside)) {
                    best = box;
                    nearest = d;
                }
            }
        }
        if (std::isfinite(nearest)) {
            leader(leaders, p, best);
            write(best, best.x0, Anchor::start, mark.label, attributes, kFont);
            return;
        }
        write({p.x + beside, p.y - h / 2, p.x + beside + w, p.y + h / 2}, p.x + beside, Anchor::start,
              mark.label, attributes, kFont);
    }

    [[nodiscard]] std::string markup() const { return markup_.str(); }

private:
    // A leader line from the point p to the nearest point of its label's box.
    static void leader(std::ostream& leaders, Point p, const Box& box)
    {
        const Point near{std::clamp(p.x, box.x0, box.x1), std::clamp(p.y, box.y0, box.y1)};
        leaders << "<line x1=\"" << coord(p.x) << "\" y1=\"" << coord(p.y) << "\" x2=\"" << coord(near.x)
                << "\" y2=\"" << coord(near.y) << "\" stroke=\"" << kGrey
                << "\" stroke-width=\"1\" class=\"leitlinie\"/>\n";
    }

    std::vector<Box> taken_;
    std::ostringstream markup_;
};

// ---- Writing ----------------------------------------------------------------

void polyline(std::ostream& out, const Frame& f, const Line& line)
{
    const bool straight = line.points.size() == 2;
    if (straight) {
        const Point a = f.at(line.points[0]);
        const Point b = f.at(line.points[1]);
        out << "<line x1=\"" << coord(a.x) << "\" y1=\"" << coord(a.y) << "\" x2=\"" << coord(b.x)
            << "\" y2=\"" << coord(b.y) << '"';
    } else {
        out << "<polyline points=\"";
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            const Point p = f.at(line.points[i]);
            out << (i == 0 ? "" : " ") << coord(p.x) << ',' << coord(p.y);
        }
        out << "\" fill=\"none\"";
    }
    if (line.key != nullptr) {
        out << " data-" << line.key << "=\"" << data(line.value) << '"';
    }
    out << penAttributes(line.pen) << "/>\n";
}

// An arrow along the line's last piece: the shaft to the base of its head,
// and the head, whose tip stops short of the point's ring at the end.
void arrow(std::ostream& out, const Frame& f, const Line& line)
{
    constexpr double kTipShort = 7;  // units before the end: a point's ring and half its pen
    constexpr double kHeadLength = 10;
    constexpr double kHeadHalfWidth = 4.5;
    const Point a = f.at(line.points[line.points.size() - 2]);
    const Point b = f.at(line.points.back());
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > kTipShort + kHeadLength + 2)) {
        return;  // the two points are too close for an arrow between them
    }
    const Point along{(b.x - a.x) / length, (b.y - a.y) / length};
    const Point tip{b.x - along.x * kTipShort, b.y - along.y * kTipShort};
    const Point base{tip.x - along.x * kHeadLength, tip.y - along.y * kHeadLength};
    out << "<line class=\"pfeil\" x1=\"" << coord(a.x) << "\" y1=\"" << coord(a.y) << "\" x2=\""
        << coord(base.x) << "\" y2=\"" << coord(base.y) << '"' << penAttributes(line.pen) << "/>\n"
        << "<polygon class=\"pfeil\" points=\"" << coord(tip.x) << ',' << coord(tip.y) << ' '
        << coord(base.x - along.y * kHeadHalfWidth) << ',' << coord(base.y + along.x * kHeadHalfWidth) << ' '
        << coord(base.x + along.y * kHeadHalfWidth) << ',' << coord(base.y - along.x * kHeadHalfWidth)
        << "\" fill=\"" << line.pen.colour << "\"/>\n";
}

// The numbers of the axes and isenthalps, each beside its edge of the plot.
void placeTicks(Labels& labels, const Frame& f, const std::vector<Tick>& ticks)
{
    for (const Tick& tick : ticks) {
        const Point p = f.at(tick.at);
        std::string attributes = std::string(" class=\"") + tick.cls + '"';
        if (tick.colour != nullptr) {
            attributes += std::string(" fill=\"") + tick.colour + '"';
        }
        switch (tick.edge) {
            case Edge::below:
                labels.offer(p.x, kBottom + 16, Anchor::middle, {tick.text}, attributes);
                break;
            case Edge::left:
                labels.offer(kLeft - 6, p.y, Anchor::end, {tick.text}, attributes);
                break;
            case Edge::above:
                labels.offer(p.x, kTop - 9, Anchor::middle, {tick.text}, attributes);
                break;
            case Edge::right:
                labels.offer(kRight + 3, p.y, Anchor::start, {tick.text}, attributes);
                break;
            case Edge::inside:
                labels.offer(p.x - 3, p.y - 10, Anchor::end, {tick.text}, attributes, kInside);
                break;
        }
    }
}

// Each curve's name as near its upper end as there is room: right of the
// curve (for the saturation curve, in the fog region), else left of it.
void placeCurveNames(Labels& labels, const Frame& f, const std::vector<Line>& curves)
{
    for (const Line& curve : curves) {
        if (curve.name.empty()) {
            continue;
        }
        const std::string attributes = std::string(" class=\"kurve\" data-") + curve.key + "=\"" +
                                       data(curve.value) + "\" fill=\"" + curve.pen.colour + '"';
        bool placed = false;
        for (auto point = curve.points.rbegin(); point != curve.points.rend() && !placed; ++point) {
            const Point p = f.at(*point);
            placed = labels.offer(p.x + 5, p.y, Anchor::start, {curve.name}, attributes, kInside);
        }
        for (auto point = curve.points.rbegin(); point != curve.points.rend() && !placed; ++point) {
            const Point p = f.at(*point);
            placed = labels.offer(p.x - 5, p.y, Anchor::end, {curve.name}, attributes, kInside);
        }
    }
}

// "Nebelgebiet" low in the region right of and below the saturation curve,
// where there is room.
void placeFogName(Labels& labels, const Frame& f, const std::vector<Point>& saturation)
{
    if (saturation.size() < 2) {
        return;
    }
    std::vector<Point> curve(saturation.size());
    std::transform(saturation.begin(), saturation.end(), curve.begin(), [&f](Point p) { return f.at(p); });
    // The curve's height on the drawing at abscissa x; beyond its ends, its end.
    const auto curveY = [&curve](double x) {
        for (std::size_t i = 1; i < curve.size(); ++i) {
            if (x <= curve[i].x) {
                const Point a = curve[i - 1];
                const Point b = curve[i];
                return b.x == a.x ? b.y : a.y + (std::max(x, a.x) - a.x) / (b.x - a.x) * (b.y - a.y);
            }
        }
        return curve.back().y;
    };
    const std::vector<std::string> name{"Nebelgebiet"};
    const std::string attributes =
        std::string(" id=\"nebelgebiet\" font-style=\"italic\" fill=\"") + kSaturationColour + '"';
    for (int row = 0; kBottom - kPad - 12 * (row + 1) > kTop + 20; ++row) {
        for (int column = 0; kRight - 8 - 12 * column > kLeft + 60; ++column) {
            const double y = kBottom - kPad - 12 * (row + 1);
            const double x = kRight - 8 - 12 * column;
            const Box box = textBox(x, y, Anchor::end, name, kFont);
            if (box.y0 > curveY(box.x0) + 6 && labels.offer(x, y, Anchor::end, name, attributes, kInside)) {
                return;
            }
        }
    }
}

// A sentence on the plot, in lines of at most 44 characters, on a white field.
void notice(std::ostream& out, const std::string& sentence)
{
    std::vector<std::string> lines{""};
    std::size_t start = 0;
    while (start < sentence.size()) {
        const std::size_t end = std::min(sentence.find(' ', start), sentence.size());
        const std::string word = sentence.substr(start, end - start);
        if (!lines.back().empty() && codePoints(lines.back()) + 1 + codePoints(word) > 44) {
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

// A series: dots, or cells shaded by their count, in one group.
void writeCloud(std::ostream& out, const Frame& f, const std::vector<Dot>& cloud)
{
    out << "<g id=\"reihe-punkte\">\n";
    for (const Dot& dot : cloud) {
        if (dot.corners.empty()) {
            const Point p = f.at(dot.at);
            out << "<circle cx=\"" << coord(p.x) << "\" cy=\"" << coord(p.y) << "\" r=\"2.5\" fill=\""
                << dot.colour << "\" data-n=\"1\" data-t=\"" << data(dot.t) << "\" data-x=\"" << data(dot.x)
                << "\"/>\n";
            continue;
        }
        out << "<polygon points=\"";
        for (std::size_t i = 0; i < dot.corners.size(); ++i) {
            const Point p = f.at(dot.corners[i]);
            out << (i == 0 ? "" : " ") << coord(p.x) << ',' << coord(p.y);
        }
        out << "\" fill=\"" << dot.colour << "\" data-n=\"" << dot.n << "\"/>\n";
    }
    out << "</g>\n";
}

// The series' key below the plot's axis title, in rows of swatches and
// texts: where each item begins, and how many rows they take.
constexpr double kSwatch = 12;
constexpr double kLegendRow = 24;

struct LegendPlace {
    double x;
    int row;
};

std::vector<LegendPlace> legendLayout(const std::vector<Swatch>& legend)
{
    std::vector<LegendPlace> places;
    double x = 8;
    int row = 0;
    for (const Swatch& swatch : legend) {
        const double width = (swatch.colour != nullptr ? kSwatch + (swatch.text.empty() ? 1 : 3) : 4) +
                             (swatch.text.empty() ? 0 : ems(swatch.text) * kFont + kGap);
        if (x + width > kWidth - 8 && x > 8) {
            x = 8;
            ++row;
        }
        places.push_back({x, row});
        x += width;
    }
    return places;
}

void writeLegend(std::ostream& out, const std::vector<Swatch>& legend, double top)
{
    const std::vector<LegendPlace> places = legendLayout(legend);
    out << "<g id=\"reihe-legende\">\n";
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const Swatch& swatch = legend[i];
        double x = places[i].x;
        const double y = top + kLegendRow * (places[i].row + 0.5);
        if (swatch.colour != nullptr) {
            out << "<rect x=\"" << coord(x) << "\" y=\"" << coord(y - kSwatch / 2) << "\" width=\""
                << data(kSwatch) << "\" height=\"" << data(kSwatch) << "\" fill=\"" << swatch.colour
                << "\"/>\n";
            x += kSwatch + 3;
        } else {
            x += 4;  // clear of a swatch before it
        }
        if (!swatch.text.empty()) {
            out << "<text x=\"" << coord(x) << "\" y=\"" << coord(y + kFont * kBaseline) << "\">"
                << swatch.text << "</text>\n";
        }
    }
    out << "</g>\n";
}

void writeMark(std::ostream& out, Point p, const Mark& mark)
{
    out << "<circle id=\"" << mark.id << "\" cx=\"" << coord(p.x) << "\" cy=\"" << coord(p.y) << "\" r=\""
        << data(mark.radius) << "\" fill=\"" << mark.fill << '"' << penAttributes(mark.pen);
    for (const auto& [key, value] : mark.data) {
        out << " data-" << key << "=\"" << data(value) << '"';
    }
    out << "/>\n";
}

}  // namespace

void writeSvg(std::ostream& out, const Chart& chart)
{
    const Frame f{chart.range};
    // Rows below the axis title for a series' key.
    const double legendHeight =
        chart.legend.empty() ? 0 : kLegendRow * (legendLayout(chart.legend).back().row + 1) + 4;
    const double height = kHeight + legendHeight;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"hx\" role=\"img\" viewBox=\"0 0 " << data(kWidth)
        << ' ' << data(height) << "\" width=\"" << data(kWidth) << "\" height=\"" << data(height)
        << "\" font-family=\"sans-serif\" font-size=\"" << data(kFont) << "\" fill=\"#111\">\n"
        << "<title>" << chart.title << "</title>\n<desc>" << chart.description << "</desc>\n"
        << "<rect width=\"" << data(kWidth) << "\" height=\"" << data(height) << "\" fill=\"#fff\"/>\n";
    for (const Line& line : chart.grid) {
        polyline(out, f, line);
    }
    out << "<rect x=\"" << coord(kLeft) << "\" y=\"" << coord(kTop) << "\" width=\"" << coord(kRight - kLeft)
        << "\" height=\"" << coord(kBottom - kTop) << "\" fill=\"none\" stroke=\"" << kGrey << "\"/>\n";
    for (const Line& line : chart.curves) {
        polyline(out, f, line);
    }
    if (!chart.cloud.empty()) {
        writeCloud(out, f, chart.cloud);
    }
    for (const Line& line : chart.guides) {
        polyline(out, f, line);
    }
    for (const Line& line : chart.arrows) {
        arrow(out, f, line);
    }

    // The points and their labels first, so that nothing covers them.
    Labels labels;
    for (const Mark& mark : chart.marks) {
        const Point p = f.at(mark.at);
        labels.take(
            {p.x - mark.radius - 2, p.y - mark.radius - 2, p.x + mark.radius + 2, p.y + mark.radius + 2});
    }
    std::ostringstream leaders;
    for (const Mark& mark : chart.marks) {
        labels.placePoint(f.at(mark.at), mark, leaders);
    }
    out << leaders.str();
    for (const Mark& mark : chart.marks) {
        writeMark(out, f.at(mark.at), mark);
    }

    labels.offer(8, 18, Anchor::start, {chart.heading}, " font-weight=\"bold\"", kDrawing, 17);
    labels.offer(8, 44, Anchor::start, {"t in °C"}, "");
    labels.offer(kRight, 44, Anchor::end, {"h in kJ/kg"}, std::string(" fill=\"") + kIsenthalpColour + '"');
    labels.offer((kLeft + kRight) / 2, kBottom + 42, Anchor::middle, {"Wassergehalt x in g/kg"}, "");
    placeTicks(labels, f, chart.ticks);
    placeCurveNames(labels, f, chart.curves);
    placeFogName(labels, f, chart.fogArea);
    out << "<g stroke=\"#fff\" stroke-width=\"4\" stroke-linejoin=\"round\" paint-order=\"stroke\">\n"
        << labels.markup() << "</g>\n";
    if (!chart.legend.empty()) {
        writeLegend(out, chart.legend, kHeight);
    }
    if (!chart.notice.empty()) {
        notice(out, chart.notice);
    }
    out << "</svg>\n";
}

}  // namespace hx

void writeHx(std::ostream& out, const hx::Room& room, const hx::Others& others)
{
    hx::writeSvg(out, hx::makeChart(room, others));
}

void writeSeriesHx(std::ostream& out, const hx::Series& series)
{
    hx::writeSvg(out, hx::makeSeriesChart(series));
}
