// SPDX-License-Identifier: MIT
// The h,x diagram written as SVG: the chart's lines, curves and points
// mapped onto the drawing, and its labels placed so that none covers
// another. The points' labels are placed first and always written; grid
// and curve labels give way.
#include "chart.h"
#include "hx.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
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
// The narrow no-break space (U+202F) of the saturation curve's small name,
// which has to fit the margin: 0.2 of the font size in DejaVu Sans, 0.3
// estimated.
constexpr const char* kNarrowSpace = "\u202f";
constexpr double kNarrowWidth = 0.3;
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
    std::size_t narrow = 0;  // narrow no-break spaces, a thin space wide
    for (std::size_t at = line.find(kNarrowSpace); at != std::string::npos;
         at = line.find(kNarrowSpace, at + 1)) {
        ++narrow;
    }
    return kCharWidth * static_cast<double>(codePoints(line) - minus - narrow) +
           kMinusWidth * static_cast<double>(minus) + kNarrowWidth * static_cast<double>(narrow);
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

// Whether two boxes come nearer each other than `gap` across and up or
// down alike: the test of a label's room against one taken.
bool closeTo(const Box& box, const Box& other, double gap)
{
    return box.x0 < other.x1 + gap && other.x0 < box.x1 + gap && box.y0 < other.y1 + gap &&
           other.y0 < box.y1 + gap;
}

bool within(const Box& box, const Box& area)
{
    return box.x0 >= area.x0 && box.x1 <= area.x1 && box.y0 >= area.y0 && box.y1 <= area.y1;
}

// Distances on the drawing, for placing labels: sqrt, correctly rounded
// everywhere and much quicker than hypot, whose wider range these few
// hundred units never need.
double sumOfSquares(double dx, double dy)
{
    return dx * dx + dy * dy;
}

double norm(double dx, double dy)
{
    return std::sqrt(sumOfSquares(dx, dy));
}

// How far v lies outside the span from low to high: 0 within it.
double offset(double v, double low, double high)
{
    return std::max({low - v, 0.0, v - high});
}

// How far the point p lies from the box, squared: 0 inside it.
double squaredDistance(Point p, const Box& box)
{
    return sumOfSquares(offset(p.x, box.x0, box.x1), offset(p.y, box.y0, box.y1));
}

double distance(Point p, const Box& box)
{
    return std::sqrt(squaredDistance(p, box));
}

// The segment from a to b, for the distance of points from it.
struct Segment {
    Segment(Point from, Point to) : a(from), dx(to.x - from.x), dy(to.y - from.y), squared(dx * dx + dy * dy)
    {
    }
    [[nodiscard]] double squaredDistance(Point p) const { return squaredDistance(p, along(p)); }
    // How far along the segment p's foot lies, times `squared`.
    [[nodiscard]] double along(Point p) const { return (p.x - a.x) * dx + (p.y - a.y) * dy; }
    // The same from p's `along`: the foot's share of the segment clamped to
    // 0 to 1, without the division where it lies beyond an end (the
    // quotient of a positive `squared` rises with `along`, and is 1 at it).
    [[nodiscard]] double squaredDistance(Point p, double along) const
    {
        const double s = !(along > 0) || squared == 0 ? 0 : along >= squared ? 1 : along / squared;
        return sumOfSquares(p.x - a.x - s * dx, p.y - a.y - s * dy);
    }
    [[nodiscard]] double distance(Point p) const { return std::sqrt(squaredDistance(p)); }
    Point a;
    double dx;
    double dy;
    double squared;
};

double distance(Point p, Point a, Point b)
{
    return Segment(a, b).distance(p);
}

// Whether the segment a-b enters the box (Liang and Barsky's clipping).
bool crosses(Point a, Point b, const Box& box)
{
    // A segment whose own box lies a unit or more off cannot enter it:
    // decided without the divisions, and far beyond their rounding.
    if (std::max(a.x, b.x) < box.x0 - 1 || box.x1 + 1 < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < box.y0 - 1 || box.y1 + 1 < std::min(a.y, b.y)) {
        return false;
    }
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double r = q[i] / p[i];
        (p[i] < 0 ? t0 : t1) = p[i] < 0 ? std::max(t0, r) : std::min(t1, r);
    }
    return t0 <= t1;
}

// How far a polyline of the drawing passes from the box: 0 through it;
// `within` where it stays as far off or farther.
// Where `rising`, the line's x never falls along it, and where `falling`
// its y never rises: then only the run of segments within reach across,
// or up and down, is measured, a unit beyond the rounding of the test
// each other segment would fail; a rising line from the segment level
// with the box's middle outwards, so that the nearest so far soon lets
// the rest be passed over. The nearest of them all is the same in any
// order.
double distance(const std::vector<Point>& line, const Box& box, double within, bool rising, bool falling)
{
    double best = within;
    const Point corners[] = {{box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}};
    // Segment i runs from point i - 1 to point i; true where it enters the box.
    const auto measure = [&](std::size_t i) {
        const Box span{std::min(line[i - 1].x, line[i].x), std::min(line[i - 1].y, line[i].y),
                       std::max(line[i - 1].x, line[i].x), std::max(line[i - 1].y, line[i].y)};
        if (std::max({span.x0 - box.x1, box.x0 - span.x1, span.y0 - box.y1, box.y0 - span.y1}) >= best) {
            return false;  // the segment's own box lies farther off than the nearest so far
        }
        if (crosses(line[i - 1], line[i], box)) {
            return true;
        }
        // The nearest of its ends to the box and of the box's corners to
        // it, squared: the root rises with its argument, so the root of the
        // nearest is the nearest of the roots, to the bit.
        double nearest = std::min(squaredDistance(line[i - 1], box), squaredDistance(line[i], box));
        // A corner whose foot falls before the segment's start lies as far
        // from it as from that end, no nearer than the box does, to the bit.
        const Segment segment(line[i - 1], line[i]);
        for (const Point c : corners) {
            const double along = segment.along(c);
            if (along > 0) {
                nearest = std::min(nearest, segment.squaredDistance(c, along));
            }
        }
        best = std::min(best, std::sqrt(nearest));
        return false;
    };
    // Where the line falls and does not rise, from the first segment
    // reaching down to the box; a rising one walks out from its middle
    // either way until the segments lie beyond reach.
    std::size_t from = 1;
    std::size_t middle = 1;
    if (rising) {
        const auto level = std::lower_bound(line.begin(), line.end(), (box.x0 + box.x1) / 2,
                                            [](Point a, double x) { return a.x < x; });
        middle = std::max(from, static_cast<std::size_t>(level - line.begin()));
    } else if (falling) {
        const auto reach = std::lower_bound(line.begin(), line.end(), box.y1 + within + 1,
                                            [](Point a, double y) { return a.y > y; });
        from = std::max(from, static_cast<std::size_t>(reach - line.begin()));
        middle = from;
    }
    for (std::size_t i = middle; i < line.size(); ++i) {
        if ((rising && line[i - 1].x - box.x1 > best + 1) || (falling && box.y0 - line[i - 1].y > best + 1)) {
            break;  // this segment and all after it begin farther right, or lower down
        }
        if (measure(i)) {
            return 0;
        }
    }
    for (std::size_t i = std::min(middle, line.size()); i-- > from;) {
        if ((rising && box.x0 - line[i].x > best + 1) || (falling && line[i].y - box.y1 > best + 1)) {
            break;  // this segment and all before it end farther left, or higher up
        }
        if (measure(i)) {
            return 0;
        }
    }
    return best;
}

double distance(const std::vector<Point>& line, const Box& box,
                double within = std::numeric_limits<double>::infinity())
{
    return distance(line, box, within, false, false);
}

// A curve of the drawing, with the order of its points that the searches
// over it may rely on: a humidity curve's water content and temperature
// rise together, so its x rises and its y falls along it.
struct Curve {
    explicit Curve(std::vector<Point> along)
        : points(std::move(along)),
          rising(std::is_sorted(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x; })),
          falling(std::is_sorted(points.begin(), points.end(), [](Point a, Point b) { return a.y > b.y; }))
    {
    }
    std::vector<Point> points;
    bool rising;   // x never falls along it
    bool falling;  // y never rises along it
};

double distance(const Curve& line, const Box& box, double within = std::numeric_limits<double>::infinity())
{
    return distance(line.points, box, within, line.rising, line.falling);
}

// Along a curve whose x never falls and whose y never rises: for each of
// `count` spans across, its heights there, which run from where it first
// stands at the span's left end (or begins) down to where it last stands
// at its right end (or ends); within a segment they are interpolated.
// The spans, each given as `span(n)` (its left and right end, or an empty
// one, to be passed over), lie in order from left to right, each end
// right of or at the one before: so those places are found walking along
// the curve once, from the first point at or right of a left end, and
// from the first right of a right end. `heights(n, first, last)` takes
// span n's, where the curve reaches it: its height at the left end and at
// the right (the greater y and the less). (The curve's coordinates are
// finite.)
template <typename Span, typename Heights>
void heightsWithin(const Curve& curve, std::size_t count, Span span, Heights heights)
{
    const std::vector<Point>& line = curve.points;
    if (line.empty()) {
        return;
    }
    const auto height = [&line](std::size_t at, double x) {
        const Point a = line[at - 1];
        const Point b = line[at];
        return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
    };
    std::size_t from = line.size();  // not yet found
    std::size_t to = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const auto [left, right] = span(n);
        const double x0 = std::max(left, line.front().x);
        const double x1 = std::min(right, line.back().x);
        if (!(x0 <= x1)) {
            continue;
        }
        if (from == line.size()) {
            from = static_cast<std::size_t>(
                std::lower_bound(line.begin(), line.end(), x0, [](Point a, double x) { return a.x < x; }) -
                line.begin());
            to = from;
        }
        while (line[from].x < x0) {
            ++from;
        }
        while (to < line.size() && !(x1 < line[to].x)) {
            ++to;
        }
        heights(n, line[from].x == x0 ? line[from].y : height(from, x0),
                line[to - 1].x == x1 ? line[to - 1].y : height(to, x1));
    }
}

// Which of a grid's boxes w by h, their corners at xs across and ys up
// and down (each rising), a room comes within a gap of (see Labels::free):
// the columns and the rows where that test holds, each a run in one piece,
// as the corners move on evenly; marked in `near`, row by row.
void markNear(const Box& other, const std::vector<double>& xs, const std::vector<double>& ys, double w,
              double h, std::vector<char>& near)
{
    const auto cut = [](const std::vector<double>& at, auto before) {
        return static_cast<std::size_t>(std::partition_point(at.begin(), at.end(), before) - at.begin());
    };
    const std::size_t i0 = cut(xs, [&](double x0) { return !(other.x0 < x0 + w + kGap); });
    const std::size_t i1 = cut(xs, [&](double x0) { return x0 < other.x1 + kGap; });
    const std::size_t j0 = cut(ys, [&](double y0) { return !(other.y0 < y0 + h + kGap); });
    const std::size_t j1 = cut(ys, [&](double y0) { return y0 < other.y1 + kGap; });
    for (std::size_t j = j0; i0 < i1 && j < j1; ++j) {
        const auto row = near.begin() + static_cast<std::ptrdiff_t>(j * xs.size());
        std::fill(row + static_cast<std::ptrdiff_t>(i0), row + static_cast<std::ptrdiff_t>(i1), char{1});
    }
}

const Box kDrawing{0, 0, kWidth, kHeight};
const Box kInside{kLeft + 2, kTop + 2, kRight - 2, kBottom - 2};
// Curve names may also stand right of the plot, where a curve leaves it.
const Box kNames{kLeft + 2, kTop + 2, kWidth - 2, kBottom - 2};
// The saturation curve's name at its end may reach the drawing's edge,
// its halo, white on white, beyond it.
const Box kMargin{kLeft + 2, kTop + 2, kWidth - 0.5, kBottom - 2};
// The smallest type of a name: 10 px where the page shows the drawing on
// a screen 360 px wide (at 0.675 of its size).
constexpr double kSmallFont = 15;

// The labels of one drawing: the room each takes, and their markup.
class Labels {
    // A room taken, filed under a column of the drawing (see take).
    struct Filed {
        Box box;
        std::size_t first;  // the first column it is filed under
    };

public:
    void take(const Box& box)
    {
        // Filed under each column of the drawing its room and gap reach
        // into, a unit beyond the rounding of the test in free.
        const std::size_t first = column(box.x0 - kGap - 1);
        for (std::size_t c = first; c <= column(box.x1 + kGap + 1); ++c) {
            columns_[c].push_back({box, first});
        }
    }

    // Whether the box lies in the area, a gap clear of every room taken:
    // of those, only the ones filed under the columns the box spans can
    // come that near.
    [[nodiscard]] bool free(const Box& box, const Box& area) const
    {
        if (!within(box, area)) {
            return false;
        }
        for (std::size_t c = column(box.x0); c <= column(box.x1); ++c) {
            if (std::any_of(columns_[c].begin(), columns_[c].end(),
                            [&box](const Filed& other) { return closeTo(box, other.box, kGap); })) {
                return false;
            }
        }
        return true;
    }

    // The rooms taken that may come within a gap of a box inside the
    // region, a unit beyond the rounding of the test: to try many boxes
    // there against these few (see free). Each once: a room filed
    // under several of the columns is taken from the first of them.
    void takenNear(const Box& region, std::vector<Box>& near) const
    {
        near.clear();
        const std::size_t from = column(region.x0 - kGap - 1);
        for (std::size_t c = from; c <= column(region.x1 + kGap + 1); ++c) {
            for (const Filed& other : columns_[c]) {
                if (std::max(from, other.first) == c && closeTo(region, other.box, kGap + 1)) {
                    near.push_back(other.box);
                }
            }
        }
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
        std::ostringstream text;
        text << "<text x=\"" << coord(x) << "\" y=\"" << coord(first) << "\" text-anchor=\""
             << anchorName(anchor) << '"' << attributes;
        if (size != kFont) {
            text << " font-size=\"" << data(size) << '"';
        }
        text << '>';
        if (lines.size() == 1) {
            text << lines[0];
        }
        for (std::size_t i = 0; lines.size() > 1 && i < lines.size(); ++i) {
            text << "<tspan x=\"" << coord(x) << "\" y=\""
                 << coord(first + kLineHeight * size * static_cast<double>(i)) << "\">" << lines[i]
                 << "</tspan>";
        }
        text << "</text>\n";
        markup_ += text.str();
    }

    // A point's label: beside it if there is room and it stands clearly
    // nearer its point than any other, else further out in one of eight
    // directions, else at the nearest free place, with a leader line from
    // the point that passes no other point. If nowhere is free, it is
    // written beside the point all the same. It lies on an opaque box of
    // its own, so that no line shows through it; where it can, the box
    // leaves the saturation curve in sight, and near the point the humidity
    // curves through it (see hides). Points close together are labelled as
    // a group, in their order (see inOrder).
    // Returns how well it stands: 5 beside its point or with a clear
    // leader, 4 to 0 at the nearest free place with fewer of its demands
    // met (see searchGrid), -1 written where there is no room.
    int placePoint(Point p, const Mark& mark, const std::vector<Point>& others, std::ostream& leaders,
                   bool inSight)
    {
        const Box probe = textBox(0, 0, Anchor::start, mark.label, kFont);
        const double w = probe.x1 - probe.x0;
        const double h = probe.y1 - probe.y0;
        const double beside = mark.radius + 2 + kGap + 2;  // clear of the mark's room
        const std::vector<Box> candidates = pointPlaces(p, w, h, beside, lean(p, others, w, h));
        // Leaving the lines in sight comes after a clear leader and the
        // label's standing nearer its point, but before any other order:
        // at each level the places beside the point, then the grid's
        // nearest with all demands met; at the last level the grid's with
        // fewer and fewer.
        Grid grid;
        for (const int level : {2, 1, 0}) {
            if (!inSight && level > 0) {
                continue;
            }
            const auto fits = [&](const Box& box) {
                return free(box, kInside) && inOrder(p, box, w, h) && !underLeader(box) &&
                       !hides(p, box, level);
            };
            const auto near = std::find_if(candidates.begin(), candidates.end(), [&](const Box& box) {
                return fits(box) && ownWithout(p, box, others);
            });
            if (near != candidates.end()) {
                writePoint(*near, p, mark);
                return 5;
            }
            const auto led = std::find_if(candidates.begin(), candidates.end(), [&](const Box& box) {
                return fits(box) && clearLeader(p, box, others);
            });
            if (led != candidates.end()) {
                lead(leaders, p, padded(*led));
                writePoint(*led, p, mark);
                return 5;
            }
            if (grid.trials.empty()) {
                grid = search(p, w, h, others, inSight);
            }
            for (int clear = 4; clear >= (level > 0 ? 4 : 0); --clear) {
                const GridTrial& trial = grid.at(level, clear);
                if (std::isfinite(trial.nearest)) {
                    lead(leaders, p, padded(trial.box));
                    writePoint(trial.box, p, mark);
                    return clear;
                }
            }
        }
        writePoint({p.x + beside, p.y - h / 2, p.x + beside + w, p.y + h / 2}, p, mark);
        return -1;
    }

    // The lines a point's opaque box should leave in sight: the saturation
    // curve, and near each point the humidity curves through it.
    void keepInSight(std::vector<Point> saturation, std::vector<std::vector<Point>> own)
    {
        saturation_ = std::move(saturation);
        own_.clear();
        std::transform(own.begin(), own.end(), std::back_inserter(own_),
                       [](std::vector<Point>& line) { return Curve(std::move(line)); });
        // The saturation curve's water content rises with its temperature:
        // its points run left to right, which the search below relies on.
        rising_ = std::is_sorted(saturation_.begin(), saturation_.end(),
                                 [](Point a, Point b) { return a.x < b.x; });
    }

    // Whether the label's opaque box hides part of a line it should leave in
    // sight: at `level` 2 the saturation curve or, within 60 units of the
    // point p, a humidity curve through p; at 1 the saturation curve; at 0
    // nothing.
    [[nodiscard]] bool hides(Point p, const Box& text, int level) const
    {
        const Box box = padded(text);
        return (level >= 1 && hidesSaturation(box)) || (level >= 2 && hidesThrough(p, box));
    }

    // The lines it leaves in sight: 2 all, 1 the saturation curve, 0 not that.
    [[nodiscard]] int linesInSight(Point p, const Box& text) const
    {
        const Box box = padded(text);
        return hidesSaturation(box) ? 0 : hidesThrough(p, box) ? 1 : 2;
    }

    // Whether the opaque box hides part of the saturation curve.
    [[nodiscard]] bool hidesSaturation(const Box& box) const
    {
        if (rising_) {
            // Only the segments whose run across reaches the box can enter
            // it (see crosses): from the last point left of it.
            auto from = std::lower_bound(saturation_.begin(), saturation_.end(), box.x0 - 1,
                                         [](Point a, double x) { return a.x < x; });
            for (from = from == saturation_.begin() ? from : from - 1;
                 from + 1 < saturation_.end() && from->x <= box.x1 + 1; ++from) {
                if (crosses(from[0], from[1], box)) {
                    return true;
                }
            }
            return false;
        }
        for (std::size_t i = 1; i < saturation_.size(); ++i) {
            if (crosses(saturation_[i - 1], saturation_[i], box)) {
                return true;
            }
        }
        return false;
    }

    // And a humidity curve through p within 60 units of it.
    [[nodiscard]] bool hidesThrough(Point p, const Box& box) const
    {
        if (!(p.x == throughAt_.x && p.y == throughAt_.y)) {
            // The segments of the curves through p that end within 70
            // units of it (60 and the 10 a segment may reach back), found
            // once for all the boxes tried around it.
            throughAt_ = p;
            through_.clear();
            for (const Curve& curve : own_) {
                // Whether the curve runs through p: measured up to half a
                // unit, which tells it as well as the whole distance.
                if (distance(curve, Box{p.x, p.y, p.x, p.y}, 0.5) >= 0.5) {
                    continue;
                }
                const std::vector<Point>& line = curve.points;
                for (std::size_t i = 1; i < line.size(); ++i) {
                    if (norm(line[i].x - p.x, line[i].y - p.y) <= 60 + 10) {
                        through_.emplace_back(line[i - 1], line[i]);
                    }
                }
            }
        }
        return std::any_of(through_.begin(), through_.end(), [&box](const std::pair<Point, Point>& segment) {
            return crosses(segment.first, segment.second, box);
        });
    }

    // The grid's nearest free place for each of the demands a crowded
    // label's place is searched with, in the order they are tried: at
    // hides level 2, 1 and 0 with all demands met (clear 4), then at level
    // 0 with fewer (clear 3 to 0).
    struct GridTrial {
        int level;
        int clear;
        Box box{};
        double nearest = std::numeric_limits<double>::infinity();
    };
    struct Grid {
        std::vector<GridTrial> trials;
        [[nodiscard]] const GridTrial& at(int level, int clear) const
        {
            return *std::find_if(trials.begin(), trials.end(),
                                 [&](const GridTrial& t) { return t.level == level && t.clear == clear; });
        }
    };

    // The places of a crowded label's grid (see searchGrid): the boxes w by
    // h on a grid of 4 units over the plot, in rings of growing distance
    // from the point p, each ring in the grid's order (rows from the top,
    // each from the left), with their distance from p; `starts` where each
    // ring begins, and ends, in `places`. A box's corner is its column's
    // x and its row's y, kept once for all.
    struct Place {
        double d;
        std::uint32_t k;  // its place in the grid's order
        std::uint16_t i;  // its column (see xs)
        std::uint16_t j;  // and row (see ys)
    };
    // With, by the grid's order, what of a place depends on the point, the
    // label's size and the other points alone, found once where asked for
    // (-1 not yet): how far its leader passes the others (see
    // leaderPasses), and which lines it leaves in sight (2 all, 1 the
    // saturation curve, 0 not that; see hides).
    struct Rings {
        std::vector<double> xs;
        std::vector<double> ys;
        std::vector<Place> places;
        std::vector<std::size_t> starts;
        std::vector<std::int8_t> passes;
        std::vector<std::int8_t> sight;
    };
    static constexpr double kRings[] = {16, 32, 64, 128, 256, std::numeric_limits<double>::infinity()};

    static Rings ringsAround(Point p, double w, double h)
    {
        Rings rings;
        for (double x0 = kInside.x0; x0 + w <= kInside.x1; x0 += 4) {
            rings.xs.push_back(x0);
        }
        for (double y0 = kInside.y0; y0 + h <= kInside.y1; y0 += 4) {
            rings.ys.push_back(y0);
        }
        const std::size_t columns = rings.xs.size();
        const std::size_t count = columns * rings.ys.size();
        constexpr std::size_t kRingCount = std::size(kRings);
        std::vector<double> far(count);
        std::vector<std::uint8_t> ringOf(count);
        rings.starts.assign(kRingCount + 1, 0);
        // How far each column and each row lies from p across and up or
        // down (see distance).
        std::vector<double> across(columns);
        std::vector<double> down(rings.ys.size());
        std::transform(rings.xs.begin(), rings.xs.end(), across.begin(),
                       [&](double x0) { return offset(p.x, x0, x0 + w); });
        std::transform(rings.ys.begin(), rings.ys.end(), down.begin(),
                       [&](double y0) { return offset(p.y, y0, y0 + h); });
        for (std::size_t j = 0, k = 0; j < rings.ys.size(); ++j) {
            for (std::size_t i = 0; i < columns; ++i, ++k) {
                far[k] = norm(across[i], down[j]);
                // The first ring reaching beyond it (a distance of no
                // number, which comes nearer for nothing, in the last).
                std::size_t ring = 0;
                while (ring + 1 < kRingCount && !(far[k] < kRings[ring])) {
                    ++ring;
                }
                ringOf[k] = static_cast<std::uint8_t>(ring);
                ++rings.starts[ring + 1];
            }
        }
        std::partial_sum(rings.starts.begin(), rings.starts.end(), rings.starts.begin());
        rings.places.resize(count);
        rings.passes.assign(count, -1);
        rings.sight.assign(count, -1);
        std::vector<std::size_t> next(rings.starts.begin(), rings.starts.end() - 1);
        for (std::size_t j = 0, k = 0; j < rings.ys.size(); ++j) {
            for (std::size_t i = 0; i < columns; ++i, ++k) {
                rings.places[next[ringOf[k]]++] = {far[k], static_cast<std::uint32_t>(k),
                                                   static_cast<std::uint16_t>(i),
                                                   static_cast<std::uint16_t>(j)};
            }
        }
        return rings;
    }

    // The searches of a drawing's trial layouts, by all they depend on,
    // each to the bit, and their grids' rings, by point, label size and
    // the other points: the trials repeat many (see layOut).
    struct Searches {
        std::map<std::vector<std::uint64_t>, Grid> done;
        std::map<std::vector<std::uint64_t>, Rings> rings;
    };
    void share(Searches* searches) { searches_ = searches; }

    [[nodiscard]] Grid search(Point p, double w, double h, const std::vector<Point>& others,
                              bool inSight) const
    {
        if (searches_ == nullptr) {
            Rings rings = ringsAround(p, w, h);
            return searchGrid(rings, p, w, h, others, inSight);
        }
        const auto bitsOf = [](double value) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            return bits;
        };
        std::vector<std::uint64_t> key;
        const auto add = [&key, &bitsOf](double value) { key.push_back(bitsOf(value)); };
        const auto addBox = [&add](const Box& box) {
            add(box.x0);
            add(box.y0);
            add(box.x1);
            add(box.y1);
        };
        add(p.x);
        add(p.y);
        add(w);
        add(h);
        key.push_back(inSight ? 1 : 0);
        key.push_back(others.size());
        for (const Point q : others) {
            add(q.x);
            add(q.y);
        }
        // The rooms taken, each once (the columns they are filed under
        // follow from them), after their number.
        const std::size_t count = key.size();
        key.push_back(0);
        for (std::size_t c = 0; c < kColumns; ++c) {
            for (const Filed& filed : columns_[c]) {
                if (filed.first == c) {
                    addBox(filed.box);
                    ++key[count];
                }
            }
        }
        key.push_back(placed_.size());
        for (const auto& [at, box] : placed_) {
            add(at.x);
            add(at.y);
            addBox(box);
        }
        key.push_back(leaders_.size());
        for (const auto& [from, to] : leaders_) {
            add(from.x);
            add(from.y);
            add(to.x);
            add(to.y);
        }
        const auto found = searches_->done.find(key);
        if (found != searches_->done.end()) {
            return found->second;
        }
        std::vector<std::uint64_t> around{bitsOf(p.x), bitsOf(p.y), bitsOf(w), bitsOf(h)};
        for (const Point q : others) {
            around.push_back(bitsOf(q.x));
            around.push_back(bitsOf(q.y));
        }
        auto rings = searches_->rings.find(around);
        if (rings == searches_->rings.end()) {
            rings = searches_->rings.emplace(around, ringsAround(p, w, h)).first;
        }
        Grid grid = searchGrid(rings->second, p, w, h, others, inSight);
        return searches_->done.emplace(std::move(key), std::move(grid)).first->second;
    }

    // Whether the box, where it is free, meets the demands of a crowded
    // label's place at the level and clearance given (see searchGrid).
    template <typename Sight, typename Passes>
    [[nodiscard]] bool meets(Point p, const Box& box, double w, double h, int level, int clear, Sight sight,
                             Passes passes) const
    {
        // What does not depend on the labels placed is known once for all
        // (see Rings): that first.
        if ((clear >= 1 && passes() < (clear >= 3 ? 2 : 1)) || (level > 0 && sight() < level)) {
            return false;
        }
        return !(clear == 4 && !inOrder(p, box, w, h)) &&
               !(clear >= 2 && (underLeader(box) || leaderCrosses(p, box)));
    }

    // Crowded around the point: the free place nearest to it, anywhere in
    // the plot, on a grid of 4 units, first in scan order among those as
    // near: in the group's order, nearer it than any other point and with a
    // clear leader, clear of the other labels and their leaders (clear 4);
    // else out of order (3); else with a clear leader (2); else one that
    // may cross another label (1); else anywhere (0). All the demands are
    // searched for in one pass: each place is judged once, for every one
    // it meets.
    [[nodiscard]] Grid searchGrid(Rings& rings, Point p, double w, double h, const std::vector<Point>& others,
                                  bool inSight) const
    {
        Grid grid;
        for (const int level : {2, 1}) {
            if (inSight) {
                grid.trials.push_back({level, 4});
            }
        }
        for (int clear = 4; clear >= 0; --clear) {
            grid.trials.push_back({0, clear});
        }
        std::vector<GridTrial>& trials = grid.trials;
        // The first demand met so far: the answer is it or one before it.
        std::size_t first = trials.size();
        const std::vector<double>& xs = rings.xs;
        const std::vector<double>& ys = rings.ys;
        // Which places a room taken comes within a gap of (see free).
        const std::size_t columns = xs.size();
        std::vector<char> taken(columns * ys.size(), 0);
        for (std::size_t c = 0; c < kColumns; ++c) {
            for (const Filed& filed : columns_[c]) {
                if (filed.first != c) {
                    continue;  // marked from the first column it is filed under
                }
                markNear(filed.box, xs, ys, w, h, taken);
            }
        }
        // The nearest places are judged first: once the strictest demand is
        // met, the places of the rings farther out can give none nearer.
        // The loosest demand still open that a place would come nearer for:
        // the first met so far, else the one before it; where it fails
        // that, it fails all the stricter ones too. Judged cheapest first.
        std::size_t loosest = trials.size() - 1;
        double bound = trials[loosest].nearest;  // how near a place must be for it
        for (std::size_t ring = 0; ring + 1 < rings.starts.size(); ++ring) {
            for (std::size_t n = rings.starts[ring]; n < rings.starts[ring + 1]; ++n) {
                const Place& place = rings.places[n];
                const std::size_t k = place.k;
                if (taken[k] != 0) {
                    continue;
                }
                const double d = place.d;
                const auto open = [&](std::size_t t) { return t <= first && d < trials[t].nearest; };
                std::size_t loose = loosest;
                if (!(d < bound)) {
                    if (loose == 0) {
                        continue;
                    }
                    --loose;
                }
                const Box box{xs[place.i], ys[place.j], xs[place.i] + w, ys[place.j] + h};
                const auto sightOf = [&] {
                    if (rings.sight[k] < 0) {
                        rings.sight[k] = static_cast<std::int8_t>(linesInSight(p, box));
                    }
                    return int{rings.sight[k]};
                };
                const auto passesOf = [&] {
                    if (rings.passes[k] < 0) {
                        rings.passes[k] = static_cast<std::int8_t>(leaderPasses(p, box, others));
                    }
                    return int{rings.passes[k]};
                };
                if (!meets(p, box, w, h, trials[loose].level, trials[loose].clear, sightOf, passesOf)) {
                    continue;
                }
                const int sight = inSight ? sightOf() : 0;
                const int passes = passesOf();
                const int leader = leaderStands(passes, p, box);
                int clear = leader >= 1 ? 1 : 0;
                if (leader >= 2 && !underLeader(box)) {
                    clear = leader == 3 && inOrder(p, box, w, h) ? 4 : leader;
                }
                for (std::size_t t = 0; t < trials.size(); ++t) {
                    if (open(t) && trials[t].level <= sight && trials[t].clear <= clear) {
                        trials[t].box = box;
                        trials[t].nearest = d;
                        first = std::min(first, t);
                    }
                }
                loosest = std::min(first, trials.size() - 1);
                bound = trials[loosest].nearest;
            }
            if (first == 0) {
                break;
            }
        }
        return grid;
    }

    // The opaque boxes under the points' labels, to be drawn before the
    // leaders and the points.
    [[nodiscard]] const std::string& boxes() const { return boxes_; }

    [[nodiscard]] const std::string& markup() const { return markup_; }

    // The room taken so far, without the markup: to try labels on.
    [[nodiscard]] Labels copy() const
    {
        Labels trial;
        trial.columns_ = columns_;
        return trial;
    }

private:
    // Whether q is a close neighbour of the point p, whose label is w by h:
    // within half its width across and two heights up or down.
    static bool close(Point p, Point q, double w, double h)
    {
        return std::abs(q.x - p.x) < w / 2 && std::abs(q.y - p.y) < 2 * h && q.y != p.y;
    }

    // Which way the label of p leans: below 0 with more close neighbours
    // below it than above, so that it goes above or level with it; above 0
    // the other way.
    static double lean(Point p, const std::vector<Point>& others, double w, double h)
    {
        return std::accumulate(others.begin(), others.end(), 0.0, [&](double sum, Point q) {
            return close(p, q, w, h) ? sum + (q.y > p.y ? -1 : 1) : sum;
        });
    }

    // A label at the box stands in the group's order: its top above the
    // top of each close neighbour's label placed so far that lies below
    // it, and below that of each above it.
    [[nodiscard]] bool inOrder(Point p, const Box& box, double w, double h) const
    {
        return std::all_of(placed_.begin(), placed_.end(), [&](const std::pair<Point, Box>& other) {
            const Point q = other.first;
            return !close(p, q, w, h) || (q.y > p.y) == (other.second.y0 > box.y0);
        });
    }

    // The boxes of a label w by h of the point p, in the order they are
    // tried: on rings from `beside` outwards, in eight directions, those
    // against its lean last; and right or left of it with the point level
    // with the box's lowest or highest line, so that points 7 units apart,
    // one above the other, keep their boxes a gap apart: for a point in a
    // group first on each ring, the way it leans, else after the eight
    // directions, either way up.
    static std::vector<Box> pointPlaces(Point p, double w, double h, double beside, double lean)
    {
        // Diagonally the box's corner stands 0.9 r off in each axis, so that
        // it clears the mark's room (r + 2 and a gap) at the first ring.
        const double dx[] = {1, -1, 0, 0, 0.9, 0.9, -0.9, -0.9};
        const double dy[] = {0, 0, 1, -1, 0.9, -0.9, 0.9, -0.9};
        constexpr double kLevel = 0.5;
        const auto late = [&](int k) { return dy[k] * lean < 0 ? 1 : 0; };
        std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7};
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return late(a) < late(b); });
        std::vector<Box> tries;
        const auto level = [&](double r, bool above) {
            const double y0 = above ? p.y + kLevel - h : p.y - kLevel;
            const double right = p.x + r;
            const double left = p.x - r - w;
            tries.push_back({right, y0, right + w, y0 + h});
            tries.push_back({left, y0, left + w, y0 + h});
        };
        for (const double r : {beside, beside + 14, beside + 30, beside + 50, beside + 75, beside + 105,
                               beside + 140, beside + 180, beside + 230}) {
            if (lean != 0) {
                level(r, lean < 0);
            }
            for (const int k : order) {
                // The box's side or corner nearest the point r from it.
                const double x0 = dx[k] > 0 ? p.x + dx[k] * r : dx[k] < 0 ? p.x + dx[k] * r - w : p.x - w / 2;
                const double y0 = dy[k] > 0 ? p.y + dy[k] * r : dy[k] < 0 ? p.y + dy[k] * r - h : p.y - h / 2;
                tries.push_back({x0, y0, x0 + w, y0 + h});
            }
            level(r, lean > 0);
            if (lean == 0) {
                level(r, true);
            }
        }
        return tries;
    }

    // A label's opaque box: its estimated extent and 2 units around, for a
    // glyph that reaches a little beyond it (the side bearing of a "T").
    static Box padded(const Box& box) { return {box.x0 - 2, box.y0 - 2, box.x1 + 2, box.y1 + 2}; }

    // A label near the point p reads as its own without a leader where it
    // stands beside it and clearly nearer to it than to any other point:
    // by 10 units and by half again.
    static bool ownWithout(Point p, const Box& text, const std::vector<Point>& others)
    {
        const Box box = padded(text);
        constexpr double kBeside = 20;
        const double own = distance(p, box);
        return own <= kBeside && std::all_of(others.begin(), others.end(), [&](Point q) {
                   return distance(q, box) >= std::max(own + 10, 1.5 * own);
               });
    }

    // A leader from p to the nearest point of the box passes no other point
    // (a mark's radius, its ring's pen and a little), unless that point is
    // as near p itself, and then the leader leads away from it; no other
    // point stands nearer the box than p, or, for a box farther than 30
    // units from p, within 30 units of it, so that the label is not read
    // as theirs; nor does it cross another point's label.
    [[nodiscard]] bool clearLeader(Point p, const Box& text, const std::vector<Point>& others) const
    {
        return leaderStands(leaderPasses(p, text, others), p, text) == 3;
    }

    // How much of that a leader from p to the box meets, from how it
    // passes the other points (see leaderPasses): 3 all, 2 all but the
    // other points' standing nearer, 1 only passing no other point, 0 not
    // even that.
    [[nodiscard]] int leaderStands(int passes, Point p, const Box& text) const
    {
        return passes == 0 ? 0 : leaderCrosses(p, text) ? 1 : passes + 1;
    }

    // Of that, the other points: 2 passing them, and none standing nearer
    // the box; 1 passing them; 0 not.
    [[nodiscard]] static int leaderPasses(Point p, const Box& text, const std::vector<Point>& others)
    {
        const Box box = padded(text);
        constexpr double kClear = 10;
        constexpr double kFar = 30;
        const Point near{std::clamp(p.x, box.x0, box.x1), std::clamp(p.y, box.y0, box.y1)};
        const double own = distance(p, box);
        bool nearer = true;
        for (const Point q : others) {
            // The leader passes q by kClear, or by as far as q lies from p.
            const double off = distance(q, box);
            const double by = off > kClear ? distance(q, p, near) : 0;
            if (!(off > kClear && (by >= kClear || by >= norm(q.x - p.x, q.y - p.y)))) {
                return 0;
            }
            nearer = nearer && off >= std::min(own, kFar);
        }
        return nearer ? 2 : 1;
    }

    // And whether it crosses another point's label.
    [[nodiscard]] bool leaderCrosses(Point p, const Box& text) const
    {
        const Box box = padded(text);
        const Point near{std::clamp(p.x, box.x0, box.x1), std::clamp(p.y, box.y0, box.y1)};
        return std::any_of(placed_.begin(), placed_.end(), [&](const std::pair<Point, Box>& label) {
            return crosses(p, near, padded(label.second));
        });
    }

    // The label's lines flush with the side of its box that faces the
    // point p, centred above or below it: a browser's text is narrower
    // than the estimate, and the room it leaves lies away from the point.
    void writePoint(const Box& text, Point p, const Mark& mark)
    {
        placed_.emplace_back(p, text);
        const Box box = padded(text);
        boxes_ += std::string("<rect class=\"etikett\" data-for=\"") + mark.id + "\" x=\"" + coord(box.x0) +
                  "\" y=\"" + coord(box.y0) + "\" width=\"" + coord(box.x1 - box.x0) + "\" height=\"" +
                  coord(box.y1 - box.y0) + "\" rx=\"3\" fill=\"#fff\"/>\n";
        const std::string attributes =
            std::string(" class=\"punkt\" data-for=\"") + mark.id + "\" fill=\"" + mark.ink + '"';
        const Anchor anchor = text.x0 >= p.x ? Anchor::start : text.x1 <= p.x ? Anchor::end : Anchor::middle;
        const double x = anchor == Anchor::start ? text.x0
                         : anchor == Anchor::end ? text.x1
                                                 : (text.x0 + text.x1) / 2;
        write(text, x, anchor, mark.label, attributes, kFont);
    }

    // Whether a leader drawn so far crosses the label's box.
    [[nodiscard]] bool underLeader(const Box& text) const
    {
        const Box box = padded(text);
        return std::any_of(leaders_.begin(), leaders_.end(), [&box](const std::pair<Point, Point>& l) {
            return crosses(l.first, l.second, box);
        });
    }

    // A leader line from the point p to the nearest point of its label's box.
    void lead(std::ostream& leaders, Point p, const Box& box)
    {
        const Point near{std::clamp(p.x, box.x0, box.x1), std::clamp(p.y, box.y0, box.y1)};
        leaders_.emplace_back(p, near);
        leaders << "<line x1=\"" << coord(p.x) << "\" y1=\"" << coord(p.y) << "\" x2=\"" << coord(near.x)
                << "\" y2=\"" << coord(near.y) << "\" stroke=\"" << kGrey
                << "\" stroke-width=\"1\" class=\"leitlinie\"/>\n";
    }

    // The drawing's columns, 32 units wide, the first and last reaching
    // on beyond its edges.
    static constexpr std::size_t kColumns = 16;
    static std::size_t column(double x)
    {
        const double c = std::floor(x / 32);
        return c >= 1 ? static_cast<std::size_t>(std::min(c, double{kColumns - 1})) : 0;
    }
    std::vector<std::vector<Filed>> columns_ = std::vector<std::vector<Filed>>(kColumns);
    std::vector<Point> saturation_;  // lines to leave in sight (see hides)
    std::vector<Curve> own_;
    bool rising_ = false;
    mutable Point throughAt_{std::numeric_limits<double>::quiet_NaN(), 0};
    mutable std::vector<std::pair<Point, Point>> through_;
    std::vector<std::pair<Point, Box>> placed_;     // the points' labels so far
    std::vector<std::pair<Point, Point>> leaders_;  // and their leaders
    Searches* searches_ = nullptr;
    std::string markup_;
    std::string boxes_;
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
    const char* cls = line.key != nullptr ? line.key : "pfeil";
    out << "<line class=\"" << cls << "\" x1=\"" << coord(a.x) << "\" y1=\"" << coord(a.y) << "\" x2=\""
        << coord(base.x) << "\" y2=\"" << coord(base.y) << '"' << penAttributes(line.pen) << "/>\n"
        << "<polygon class=\"" << cls << "\" points=\"" << coord(tip.x) << ',' << coord(tip.y) << ' '
        << coord(base.x - along.y * kHeadHalfWidth) << ',' << coord(base.y + along.x * kHeadHalfWidth) << ' '
        << coord(base.x + along.y * kHeadHalfWidth) << ',' << coord(base.y - along.x * kHeadHalfWidth)
        << "\" fill=\"" << line.pen.colour << "\"/>\n";
}

// Where a tick's number stands: its anchor, its centre's height, the area
// it must keep to.
struct TickPlace {
    double x, y;
    Anchor anchor;
    Box area;
};

TickPlace tickPlace(const Frame& f, const Tick& tick)
{
    const Point p = f.at(tick.at);
    switch (tick.edge) {
        case Edge::below:
            return {p.x, kBottom + 16, Anchor::middle, kDrawing};
        case Edge::left:
            return {kLeft - 6, p.y, Anchor::end, kDrawing};
        case Edge::above:
            return {p.x, kTop - 9, Anchor::middle, kDrawing};
        case Edge::right:
            return {kRight + 3, p.y, Anchor::start, kDrawing};
        case Edge::inside:
            break;
    }
    return {p.x - 3, p.y - 10, Anchor::end, kInside};
}

std::string tickAttributes(const Tick& tick)
{
    std::string attributes = std::string(" class=\"") + tick.cls + '"';
    if (tick.colour != nullptr) {
        attributes += std::string(" fill=\"") + tick.colour + '"';
    }
    return attributes;
}

// The isenthalps' numbers along one edge, at one step: of 10, 20, 50, 100
// and 200 kJ/kg, the step whose longest run of consecutive multiples that
// each find room, apart from each other, spans the most (the smaller step
// where two span as much). Numbers are left out only at the run's ends.
void placeEnthalpyEdge(Labels& labels, const Frame& f, const std::vector<const Tick*>& edge)
{
    std::vector<const Tick*> best;
    double span = -1;
    for (const double step : {10.0, 20.0, 50.0, 100.0, 200.0}) {
        std::vector<const Tick*> run;
        std::vector<const Tick*> longest;
        Labels trial = labels.copy();
        for (const Tick* tick : edge) {
            if (std::fmod(tick->value, step) != 0) {
                continue;
            }
            const TickPlace at = tickPlace(f, *tick);
            if (!trial.offer(at.x, at.y, at.anchor, {tick->text}, "", at.area)) {
                trial = labels.copy();
                run.clear();
                if (!trial.offer(at.x, at.y, at.anchor, {tick->text}, "", at.area)) {
                    continue;
                }
            }
            run.push_back(tick);
            longest = run.size() > longest.size() ? run : longest;
        }
        const double covered = longest.empty() ? -1 : step * static_cast<double>(longest.size() - 1);
        if (covered > span) {
            best = longest;
            span = covered;
        }
    }
    for (const Tick* tick : best) {
        const TickPlace at = tickPlace(f, *tick);
        labels.offer(at.x, at.y, at.anchor, {tick->text}, tickAttributes(*tick), at.area);
    }
}

// The numbers of the axes and isenthalps, each beside its edge of the plot.
void placeTicks(Labels& labels, const Frame& f, const std::vector<Tick>& ticks)
{
    std::vector<const Tick*> edges[3];  // the isenthalps' above, inside and right of the plot
    for (const Tick& tick : ticks) {
        if (std::string(tick.cls) == "h-achse") {
            edges[tick.edge == Edge::above ? 0 : tick.edge == Edge::inside ? 1 : 2].push_back(&tick);
            continue;
        }
        const TickPlace at = tickPlace(f, tick);
        labels.offer(at.x, at.y, at.anchor, {tick.text}, tickAttributes(tick), at.area);
    }
    for (const auto& edge : edges) {
        placeEnthalpyEdge(labels, f, edge);
    }
}

// The saturation curve's abscissa on the drawing at height y, the fog
// region's left edge there; below its lower end its start's. Above its
// upper end, where the curve has left the plot, nothing is fog.
double saturationX(const Curve& line, double y)
{
    const std::vector<Point>& curve = line.points;
    if (curve.empty()) {
        return std::numeric_limits<double>::infinity();
    }
    if (y >= curve.front().y) {
        return curve.front().x;
    }
    std::size_t from = 1;
    if (line.falling) {
        // The first segment reaching down to y is the first whose lower end
        // does; all before it lie above y.
        from = static_cast<std::size_t>(
            std::lower_bound(curve.begin(), curve.end(), y, [](Point a, double h) { return a.y > h; }) -
            curve.begin());
        from = std::max<std::size_t>(1, from);
    }
    for (std::size_t i = from; i < curve.size(); ++i) {
        const Point a = curve[i - 1];
        const Point b = curve[i];
        if (b.y <= y && y <= a.y) {
            return a.y == b.y ? a.x : a.x + (a.y - y) / (a.y - b.y) * (b.x - a.x);
        }
    }
    return std::numeric_limits<double>::infinity();
}

// The ink of a one-line label in its box: digits and capitals reach 0.73
// of the font size above the baseline (DejaVu Sans), descenders 0.24 below
// it; with the halo's 2 units around.
bool descends(const std::string& text)
{
    return text.find_first_of("gjpqy") != std::string::npos;
}

Box inkBox(const Box& box, bool descends, double size = kFont)
{
    const double baseline = (box.y0 + box.y1) / 2 + kBaseline * size;
    return {box.x0 - 2, baseline - 0.73 * size - 2, box.x1 + 2, baseline + (descends ? 0.24 * size : 0) + 2};
}

// Whether a name's ink stands in the fog region: the part of it inside
// the plot (left of where the lines end) right of the saturation curve.
// A name whose letters begin right of the plot or end above it stands in
// the margin, which is no fog, whatever the curve does below its end.
// `edge` is the saturation curve's x at the ink's bottom (see saturationX).
// Decided as the ink's reach across beyond the bound up and down, each
// found from its own side: so that many boxes in rows and columns are
// judged from each row's and each column's alone (see NameBoxes::fog).
constexpr double kPlotRight = kRight - kPad;
constexpr double kPlotTop = kTop + kPad;
// How far right its part inside the plot reaches; or none (-infinity)
// where it begins right of the plot. To the hundredth of a unit the
// drawing's coordinates are written in.
double fogReach(double x0, double x1)
{
    return x0 + 2 < kPlotRight - 0.01 ? std::min(x1, kPlotRight) : -std::numeric_limits<double>::infinity();
}
// How far right it must reach: a unit short of the curve's x; beyond any
// (infinity) where it ends above the plot.
double fogBound(double y1, double edge)
{
    return y1 - 2 > kPlotTop + 0.01 ? edge - 1 : std::numeric_limits<double>::infinity();
}
bool inFog(const Box& ink, double edge)
{
    return fogReach(ink.x0, ink.x1) > fogBound(ink.y1, edge);
}

// Places along a polyline of the drawing every `spacing` units, from its
// last point back to its first.
std::vector<Point> placesAlong(const std::vector<Point>& line, double spacing)
{
    std::vector<Point> places;
    double carried = 0;
    for (std::size_t i = line.size(); i-- > 1;) {
        const Point a = line[i];
        const Point b = line[i - 1];
        const double piece = norm(b.x - a.x, b.y - a.y);
        for (int k = 0; carried + spacing * k < piece; ++k) {
            const double s = carried + spacing * k;
            places.push_back({a.x + (b.x - a.x) * s / piece, a.y + (b.y - a.y) * s / piece});
        }
        carried = piece > 0 ? std::fmod(carried - piece, spacing) : carried;
        carried = carried < 0 ? carried + spacing : carried;
    }
    return places;
}

// The humidity curves other than curves[i], nearest in humidity first:
// those most likely to pass nearest a name of it.
std::vector<std::size_t> neighbours(const std::vector<Line>& curves, std::size_t i)
{
    std::vector<std::size_t> found;
    for (std::size_t j = 0; j < curves.size(); ++j) {
        if (j != i && std::string(curves[j].key) == "phi") {
            found.push_back(j);
        }
    }
    std::stable_sort(found.begin(), found.end(), [&](std::size_t a, std::size_t b) {
        return std::abs(curves[a].value - curves[i].value) < std::abs(curves[b].value - curves[i].value);
    });
    return found;
}

// How far those curves pass from the box, up to 30 units (farther makes
// no difference to a name), or, once one comes within `bound`, that one's
// distance.
double othersDistance(const std::vector<Curve>& drawn, const std::vector<std::size_t>& others, const Box& ink,
                      double bound)
{
    double other = 30;
    for (const std::size_t j : others) {
        other = distance(drawn[j], ink, other);
        if (other <= bound) {
            break;
        }
    }
    return other;
}

// The boxes a curve's name may take at the place q of its curve: with q on
// or just beside its edge at a quarter, half or three quarters of its
// side, at a corner, or inside it, where the halo parts the curve; with
// their ink (see inkBox). Box 7 a + b spans across as the a-th of 7 and up
// and down as the b-th: its tests against rooms taken and the fog region
// fall apart into 7 across and 7 up and down, which tell all 49 at once.
struct NameBoxes {
    static constexpr std::size_t kCount = 49;
    static constexpr std::uint64_t kAll = (std::uint64_t{1} << kCount) - 1;
    // How far each span lies left of q across, and above it up and down,
    // in widths and heights of the box.
    static constexpr std::array<double, 7> kAcross{0.5, 0.25, 0.75, 0, 1, -0.1, 1.1};
    static constexpr std::array<double, 7> kDown{0.5, 0.25, 0.75, 0, 1, -0.15, 1.15};
    // The spans across from left to right, as kAcross falls.
    static constexpr std::array<std::size_t, 7> kLeftToRight{6, 4, 2, 0, 1, 3, 5};
    static constexpr bool leftToRight()
    {
        for (std::size_t n = 1; n < 7; ++n) {
            if (!(kAcross[kLeftToRight[n - 1]] > kAcross[kLeftToRight[n]])) {
                return false;
            }
        }
        return true;
    }

    NameBoxes(Point q, double w, double h, bool low, double size)
    {
        for (std::size_t j = 0; j < 7; ++j) {
            const double x0 = q.x - kAcross[j] * w;
            const double y0 = q.y - kDown[j] * h;
            across[j] = {x0, 0, x0 + w, 0};
            down[j] = {0, y0, 0, y0 + h};
        }
        for (std::size_t j = 0; j < 7; ++j) {
            inkAcross[j] = inkBox(box(7 * j), low, size);
            inkDown[j] = inkBox(box(j), low, size);
            offAcross[j] = offset(q.x, inkAcross[j].x0, inkAcross[j].x1);
            offDown[j] = offset(q.y, inkDown[j].y0, inkDown[j].y1);
        }
    }
    [[nodiscard]] Box box(std::size_t k) const
    {
        return {across[k / 7].x0, down[k % 7].y0, across[k / 7].x1, down[k % 7].y1};
    }
    [[nodiscard]] Box ink(std::size_t k) const
    {
        return {inkAcross[k / 7].x0, inkDown[k % 7].y0, inkAcross[k / 7].x1, inkDown[k % 7].y1};
    }
    // All 49 boxes.
    [[nodiscard]] Box region() const
    {
        Box all = box(0);
        for (std::size_t j = 0; j < 7; ++j) {
            all = {std::min(all.x0, across[j].x0), std::min(all.y0, down[j].y0),
                   std::max(all.x1, across[j].x1), std::max(all.y1, down[j].y1)};
        }
        return all;
    }

    // Which boxes are free (see Labels::free), as bits.
    [[nodiscard]] std::uint64_t free(const Box& area, const std::vector<Box>& near) const
    {
        std::uint64_t inside = 0;  // the spans up and down within the area
        for (std::size_t b = 0; b < 7; ++b) {
            inside |= bit(down[b].y0 >= area.y0 && down[b].y1 <= area.y1, b);
        }
        // In each span across, the spans up and down a room comes near.
        std::array<std::uint64_t, 7> blocked{};
        for (const Box& other : near) {
            std::uint64_t rows = 0;
            for (std::size_t b = 0; b < 7; ++b) {
                rows |= bit(both(down[b].y0 < other.y1 + kGap, other.y0 < down[b].y1 + kGap), b);
            }
            for (std::size_t a = 0; rows != 0 && a < 7; ++a) {
                if (across[a].x0 < other.x1 + kGap && other.x0 < across[a].x1 + kGap) {
                    blocked[a] |= rows;
                }
            }
        }
        std::uint64_t open = 0;
        for (std::size_t a = 0; a < 7; ++a) {
            if (across[a].x0 >= area.x0 && across[a].x1 <= area.x1) {
                open |= (inside & ~blocked[a]) << (7 * a);
            }
        }
        return open;
    }

    // Which have their ink in the fog region (see inFog), as bits: the
    // saturation curve's x and the bound found once for each span up and
    // down, the reach for each across.
    [[nodiscard]] std::uint64_t fog(const Curve& saturation) const
    {
        std::array<double, 7> bound{};
        for (std::size_t b = 0; b < 7; ++b) {
            bound[b] = fogBound(inkDown[b].y1, saturationX(saturation, inkDown[b].y1));
        }
        std::uint64_t found = 0;
        for (std::size_t a = 0; a < 7; ++a) {
            const double reach = fogReach(inkAcross[a].x0, inkAcross[a].x1);
            for (std::size_t b = 0; b < 7; ++b) {
                found |= bit(reach > bound[b], 7 * a + b);
            }
        }
        return found;
    }

    // Which boxes' ink the curve passes through, or within half a unit of
    // it across and up or down: so within 0.71 units of it, nearer than the
    // least margin a name keeps from the other curves (see placeCurveName),
    // by far more than the rounding of this test or of distance: a box it
    // takes in or leaves out by its rounding fails all the same, here or
    // where the distances are measured. The heights a humidity curve
    // covers within each span across (see heightsWithin) tell the spans up
    // and down it meets; only the spans across that hold a box `asked` for
    // are measured. A curve whose points run otherwise passes over none.
    [[nodiscard]] std::uint64_t crossedBy(const Curve& curve, std::uint64_t asked) const
    {
        constexpr double kNear = 0.5;
        std::uint64_t crossed = 0;
        if (!(curve.rising && curve.falling)) {
            return crossed;
        }
        // The spans from left to right (kAcross falling); those without a
        // box asked for are passed over.
        heightsWithin(
            curve, 7,
            [&](std::size_t n) {
                const std::size_t j = kLeftToRight[n];
                return (asked >> (7 * j) & 0x7f) == 0
                           ? std::pair(std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity())
                           : std::pair(inkAcross[j].x0 - kNear, inkAcross[j].x1 + kNear);
            },
            [&](std::size_t n, double high, double low) {
                std::uint64_t rows = 0;
                for (std::size_t r = 0; r < 7; ++r) {
                    rows |= bit(both(low <= inkDown[r].y1 + kNear, high >= inkDown[r].y0 - kNear), r);
                }
                crossed |= rows << (7 * kLeftToRight[n]);
            });
        return crossed;
    }

    // How far q lies from box k's ink, squared (see squaredDistance): from
    // its offsets across and up or down, the same terms.
    [[nodiscard]] double squaredNear(std::size_t k) const
    {
        return sumOfSquares(offAcross[k / 7], offDown[k % 7]);
    }

    // Without a branch: which boxes a test holds for is hard to foresee.
    static std::uint64_t bit(bool set, std::size_t at) { return static_cast<std::uint64_t>(set) << at; }
    static bool both(bool a, bool b) { return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0; }

    // Each set by the constructor, for every one of the 7.
    std::array<Box, 7> across;
    std::array<Box, 7> down;
    std::array<Box, 7> inkAcross;
    std::array<Box, 7> inkDown;
    std::array<double, 7> offAcross;  // q's offset from the ink across, 0 within its span
    std::array<double, 7> offDown;
};
static_assert(NameBoxes::leftToRight());

// The places along curve i where its name may stand: from its upper end
// down; for a curve that a point lies on, from that point outwards.
std::vector<Point> namePlacesAlong(const std::vector<Point>& line, const std::vector<Point>& on)
{
    std::vector<Point> places = placesAlong(line, 4);
    if (!on.empty()) {
        std::vector<std::pair<double, Point>> away(places.size());
        std::transform(places.begin(), places.end(), away.begin(), [&on](Point q) {
            double d = std::numeric_limits<double>::infinity();
            for (const Point p : on) {
                d = std::min(d, norm(q.x - p.x, q.y - p.y));
            }
            return std::make_pair(d, q);
        });
        std::stable_sort(away.begin(), away.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::transform(away.begin(), away.end(), places.begin(), [](const auto& a) { return a.second; });
    }
    return places;
}

// What a name's boxes meet apart from the room taken, found as far as a
// search asks and kept for the drawing: the same whichever layout of the
// points' labels they are tried beside, of which a drawing names up to
// two (see writeSvg). All zero before anything is measured.
struct NameTrial {
    double other;           // the other curves' distance so far (see othersDistance), once checked
    double own;             // its own curve's distance, up to a touch, once measured
    std::uint32_t checked;  // how many of the other curves that has measured
    bool measured;
};
// At a place along the curve: its 49 boxes (see NameBoxes), and which of
// them fail whatever the room taken: those standing in the fog region or
// beyond the names' area, and those whose ink a near curve passes through
// (see NameBoxes::crossedBy).
struct NamePlace {
    std::uint64_t shut = 0;
    std::array<std::uint32_t, 49> trial{};  // each box's trial, from 1 (see NameSearch); 0 none yet
};
// A name's search along its curve: the places tried so far, in order, and
// the trials of the boxes judged there.
struct NameSearch {
    std::vector<NamePlace> places;
    std::vector<NameTrial> trials;
};
// Of the saturation curve's name at its end (see placeSaturationEnd): the
// curve's run near the end, the fog region's edge along each row of the
// grid, and each of the grid's boxes judged where first free: whether its
// ink touches the end out of the fog region (-1 not yet), its own and the
// other curves' distance (below 0 not yet).
struct EndTrial {
    std::int8_t touches = -1;
    double own = 0;
    double other = -1;
};
struct EndSearch {
    Curve near{std::vector<Point>()};
    std::vector<double> edge;
    std::vector<EndTrial> grid;
    // By column, the run's heights a hair inside the ink's left and right
    // ends (see heightsWithin; no number where it does not reach them).
    std::vector<std::pair<double, double>> through;
};
struct NameTrials {
    // By curve, name and font size, the places tried so far, in order.
    std::map<std::tuple<std::size_t, std::string, double>, NameSearch> along;
    // By curve and font size.
    std::map<std::pair<std::size_t, double>, EndSearch> ends;
};

// A curve's name, if it finds a place (see placeCurveNames): the first
// place along the curve where its ink touches its curve and every other
// humidity curve stays clearly farther off; there the box that keeps them
// farthest.
bool placeCurveName(Labels& labels, const std::vector<Line>& curves, const std::vector<Curve>& drawn,
                    const Curve& saturation, std::size_t i, const std::string& text,
                    const std::vector<Point>& on, NameTrials& trials, double size = kFont)
{
    constexpr double kTouch = 7;
    constexpr double kClearer = 1;  // units the nearest other curve stays beyond the own one
    const Line& curve = curves[i];
    const std::string attributes = std::string(" class=\"kurve\" data-") + curve.key + "=\"" +
                                   data(curve.value) + "\" fill=\"" + curve.pen.colour + '"';
    const std::vector<std::string> name{text};
    const Box probe = textBox(0, 0, Anchor::start, name, size);
    const bool low = descends(text);
    const std::vector<std::size_t> others = neighbours(curves, i);
    std::vector<Box> taken;  // near the stretch `reach` of the curve
    Box reach{0, 0, -1, -1};
    NameSearch& search = trials.along[{i, text, size}];
    std::vector<NamePlace>& tried = search.places;
    const std::vector<Point> along = namePlacesAlong(drawn[i].points, on);
    tried.reserve(along.size());
    for (std::size_t n = 0; n < along.size(); ++n) {
        if (n < tried.size() && (~tried[n].shut & NameBoxes::kAll) == 0) {
            continue;  // whatever the room taken
        }
        const Point q = along[n];
        Box best{};
        double margin = kClearer;
        const NameBoxes places(q, probe.x1 - probe.x0, probe.y1 - probe.y0, low, size);
        if (n == tried.size()) {
            NamePlace& fresh = tried.emplace_back();
            fresh.shut = places.fog(saturation) | ~places.free(kNames, {});
            // Another curve through the ink or all but through it fails the
            // box whatever the rest (see reached): the two nearest in
            // humidity, which pass through most boxes that fail so, tested
            // for all 49 at once; the second where the first leaves a box.
            for (std::size_t m = 0;
                 m < std::min<std::size_t>(2, others.size()) && (~fresh.shut & NameBoxes::kAll) != 0; ++m) {
                fresh.shut |= places.crossedBy(drawn[others[m]], ~fresh.shut & NameBoxes::kAll);
            }
        }
        NamePlace& place = tried[n];
        if ((~place.shut & NameBoxes::kAll) == 0) {
            continue;  // whatever the room taken
        }
        // The rooms near a stretch of the curve, taken again once a place's
        // boxes reach beyond it: more rooms than those near the place
        // change nothing, as only a room that comes near a box blocks it.
        const Box region = places.region();
        if (!within(region, reach)) {
            reach = {region.x0 - 16, region.y0 - 16, region.x1 + 16, region.y1 + 16};
            labels.takenNear(reach, taken);
        }
        const std::uint64_t open = places.free(kNames, taken) & ~place.shut;
        for (std::size_t k = 0; open != 0 && k < NameBoxes::kCount; ++k) {
            if ((open >> k & 1) == 0) {
                continue;
            }
            // The curve passes through q, so no farther from the ink than
            // q: the curve itself is measured only where that decides. The
            // root of a square is above 7 exactly where the square is above
            // 49 (the root of the next number after 49 rounds above 7).
            const double squared = places.squaredNear(k);
            if (squared > kTouch * kTouch) {
                continue;
            }
            const double near = std::sqrt(squared);
            const Box box = places.box(k);
            const Box ink = places.ink(k);
            if (place.trial[k] == 0) {
                search.trials.emplace_back();
                place.trial[k] = static_cast<std::uint32_t>(search.trials.size());
            }
            NameTrial& trial = search.trials[place.trial[k] - 1];
            // Whether another curve comes as near as `bound`: the others
            // measured, nearest in humidity first, until one does, or all
            // are. Where none does, `trial.other` is their distance.
            const auto reached = [&](double bound) {
                if (trial.checked == 0) {
                    trial.other = 30;  // farther makes no difference to a name
                }
                while (trial.other > bound && trial.checked < others.size()) {
                    trial.other = distance(drawn[others[trial.checked++]], ink, trial.other);
                }
                return trial.other <= bound;
            };
            if (reached(margin)) {
                continue;
            }
            double own = near;
            if (reached(near + margin)) {
                if (!trial.measured) {
                    trial.own = distance(drawn[i], ink, kTouch + 1);  // farther fails all the same
                    trial.measured = true;
                }
                own = trial.own;
                // (another curve as near as the margin fails all the same)
                if (reached(own + margin - 1e-6)) {
                    continue;
                }
            }
            const double other = trial.other;
            if (own <= kTouch && other - own > margin) {
                best = box;
                margin = other - own;
            }
        }
        if (margin > kClearer) {
            labels.write(best, best.x0, Anchor::start, name, attributes, size);
            return true;
        }
    }
    return false;
}

// The saturation curve's name where it finds no place along the curve:
// "100 %" at the curve's upper end, where it leaves the plot, in the
// margin right of the plot or above it, in the font size that fits
// there; its ink touches the curve's end and the next curves' ends stay
// clearly farther off, so it may stand a little below the end. Of the
// boxes that do, the one nearest the end, then the one keeping the others
// farthest. The margin is no fog region (see inFog).
bool placeSaturationEnd(Labels& labels, const std::vector<Line>& curves, const std::vector<Curve>& drawn,
                        std::size_t i, NameTrials& trials)
{
    constexpr double kTouch = 7;
    constexpr double kClearer = 1;
    constexpr double kHair = 1e-6;  // units: far above the rounding of the drawing's coordinates
    const std::vector<std::size_t> others = neighbours(curves, i);
    const std::vector<Point>& curve = drawn[i].points;
    if (curve.empty()) {
        return false;
    }
    const Point end = curve.back();
    for (const double size : {kFont, kSmallFont}) {
        const std::vector<std::string> name{size == kFont ? "100\u00a0%" : "100\u202f%"};
        const Box probe = textBox(0, 0, Anchor::start, name, size);
        const double w = probe.x1 - probe.x0;
        const double h = probe.y1 - probe.y0;
        Box best{};
        double nearest = kTouch;
        double margin = kClearer;
        // On a grid of whole units from the end, so that the name may begin
        // just where the plot ends.
        const int left = static_cast<int>(std::ceil(w)) + 8;
        const int up = static_cast<int>(std::ceil(h)) + 8;
        const std::size_t columns = static_cast<std::size_t>(left) + 9;
        const std::size_t rows = static_cast<std::size_t>(up) + 9;
        // Its boxes' corners across and up or down.
        std::vector<double> xs(columns);
        std::vector<double> ys(rows);
        for (std::size_t c = 0; c < columns; ++c) {
            xs[c] = end.x + (static_cast<double>(c) - left);
        }
        for (std::size_t r = 0; r < rows; ++r) {
            ys[r] = end.y + (static_cast<double>(r) - up);
        }
        const auto [found, fresh] = trials.ends.try_emplace({i, size});
        EndSearch& search = found->second;
        const bool low = descends(name[0]);
        if (fresh) {
            // The curve's run of segments near the grid, 20 units around
            // it: those farther off are farther than a touch from every
            // place tried. The curve rises monotonically, so that run is one
            // piece.
            const Box region{end.x - left - 20, end.y - up - 20, end.x + 8 + w + 20, end.y + 8 + h + 20};
            std::size_t first = curve.size();
            std::size_t last = 0;
            for (std::size_t k = 1; k < curve.size(); ++k) {
                const Point a = curve[k - 1];
                const Point b = curve[k];
                if (std::max(a.x, b.x) >= region.x0 && std::min(a.x, b.x) <= region.x1 &&
                    std::max(a.y, b.y) >= region.y0 && std::min(a.y, b.y) <= region.y1) {
                    first = std::min(first, k - 1);
                    last = k;
                }
            }
            search.near =
                Curve(first < last ? std::vector<Point>(curve.begin() + static_cast<std::ptrdiff_t>(first),
                                                        curve.begin() + static_cast<std::ptrdiff_t>(last) + 1)
                                   : std::vector<Point>());
            // The fog region's edge at the ink's bottom, the same along a
            // row.
            for (const double y0 : ys) {
                search.edge.push_back(
                    saturationX(drawn[i], inkBox({end.x, y0, end.x + w, y0 + h}, low, size).y1));
            }
            search.grid.resize(rows * columns);
            search.through.assign(columns, {std::numeric_limits<double>::quiet_NaN(),
                                            std::numeric_limits<double>::quiet_NaN()});
            if (search.near.rising && search.near.falling) {
                heightsWithin(
                    search.near, columns,
                    [&](std::size_t c) {
                        const Box ink = inkBox({xs[c], end.y, xs[c] + w, end.y + h}, low, size);
                        return std::pair(ink.x0 + kHair, ink.x1 - kHair);
                    },
                    [&](std::size_t c, double first, double last) {
                        search.through[c] = {first, last};
                    });
            }
        }
        // The room taken near the grid's boxes, each of which lies inside
        // this, as each sum only grows with its terms; and the boxes a room
        // comes within a gap of (see Labels::free), row by row.
        std::vector<Box> taken;
        labels.takenNear({end.x + -left, end.y + -up, end.x + 8 + w, end.y + 8 + h}, taken);
        std::vector<char> blocked(rows * columns, 0);
        for (const Box& other : taken) {
            markNear(other, xs, ys, w, h, blocked);
        }
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < columns; ++c) {
                const double x0 = xs[c];
                const double y0 = ys[r];
                const Box box{x0, y0, x0 + w, y0 + h};
                if (!within(box, kMargin) || blocked[r * columns + c] != 0) {
                    continue;
                }
                // Its own curve first: many places of the grid lie too far
                // off, and the distance stops looking beyond the touch.
                EndTrial& trial = search.grid[r * columns + c];
                const Box ink = inkBox(box, low, size);
                if (trial.touches < 0) {
                    // Where the run passes through the ink a hair inside it
                    // on every side, by far more than the rounding, one of
                    // its segments enters the ink: its distance is 0 (see
                    // distance), known without measuring.
                    const auto [first, last] = search.through[c];
                    trial.own = std::max(last, ink.y0 + kHair) < std::min(first, ink.y1 - kHair)
                                    ? 0
                                    : distance(search.near, ink, kTouch + 1);
                    trial.touches =
                        static_cast<std::int8_t>(trial.own <= kTouch && !inFog(ink, search.edge[r]));
                }
                // No nearer than the nearest so far, or another curve as near
                // as the clearance (by far more than the rounding), fails
                // whatever the others' distance.
                const double own = trial.own;
                if (trial.touches == 0 || !(own < nearest + 0.5)) {
                    continue;
                }
                if (trial.other < 0) {
                    trial.other = othersDistance(drawn, others, ink, own + kClearer - 1e-6);
                }
                const double other = trial.other;
                if (other - own > kClearer &&
                    (own < nearest - 0.5 || (own < nearest + 0.5 && other - own > margin))) {
                    best = box;
                    nearest = std::min(nearest, own);
                    margin = other - own;
                }
            }
        }
        if (margin > kClearer) {
            const std::string attributes = std::string(" class=\"kurve\" data-") + curves[i].key + "=\"" +
                                           data(curves[i].value) + "\" fill=\"" + curves[i].pen.colour + '"';
            labels.write(best, best.x0, Anchor::start, name, attributes, size);
            return true;
        }
    }
    return false;
}

// Each humidity curve's name where its ink touches its curve (within 7
// units), every other humidity curve stays clearly farther off, it stays
// out of the fog region and clear of the points: as near its upper end as
// there is room, or, for a curve a point lies on, as near that point.
// Where the curves lie closer together than a name is high, no place may
// be clear: then the name is left out rather than read as a neighbour's.
// The saturation curve and the curves the points lie on are named first;
// where the saturation curve's full name finds no place, "100 %", else at
// its end (see placeSaturationEnd), else smaller along it. `named` tells
// which curves have a name; those named already are left as they are.
// Where `early`, only the saturation curve's name at its end, to be placed
// before the axes' numbers where it would otherwise find no room. Only the
// names of the ranks from `first` to `last` in that order (0 saturation, 1
// the curves with a point on them, 2 the rest): a naming may stop after a
// rank and go on later with the next, the same as in one go.
void placeCurveNames(Labels& labels, const Frame& f, const std::vector<Line>& curves,
                     const std::vector<Mark>& marks, std::vector<bool>& named, NameTrials& trials,
                     bool early = false, int first = 0, int last = 2)
{
    std::vector<Curve> drawn;
    std::size_t fullAt = curves.size();
    for (const Line& curve : curves) {
        std::vector<Point> points(curve.points.size());
        std::transform(curve.points.begin(), curve.points.end(), points.begin(),
                       [&f](Point p) { return f.at(p); });
        if (std::string(curve.key) == "phi" && curve.value == 100) {
            fullAt = drawn.size();
        }
        drawn.emplace_back(std::move(points));
    }
    const Curve saturation = fullAt < drawn.size() ? drawn[fullAt] : Curve({});
    named.resize(curves.size(), false);
    // The points on each curve, and the order of naming: saturation, the
    // curves with a point on them, the rest.
    std::vector<std::vector<Point>> on(curves.size());
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        for (const Mark& mark : marks) {
            const Point p = f.at(mark.at);
            if (std::string(curves[i].key) == "phi" &&
                distance(drawn[i], Box{p.x, p.y, p.x, p.y}, 0.5) < 0.5) {
                on[i].push_back(p);
            }
        }
        const bool full = std::string(curves[i].key) == "phi" && curves[i].value == 100;
        order.emplace_back(full ? 0 : on[i].empty() ? 2 : 1, i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, i] : order) {
        const Line& curve = curves[i];
        if (curve.name.empty() || named[i] || (early && rank != 0) || rank < first || rank > last) {
            continue;
        }
        named[i] = early ? placeSaturationEnd(labels, curves, drawn, i, trials)
                         : placeCurveName(labels, curves, drawn, saturation, i, curve.name, on[i], trials) ||
                               (rank == 0 && (placeCurveName(labels, curves, drawn, saturation, i,
                                                             "100\u00a0%", on[i], trials) ||
                                              placeSaturationEnd(labels, curves, drawn, i, trials) ||
                                              placeCurveName(labels, curves, drawn, saturation, i,
                                                             "100\u00a0%", on[i], trials, kSmallFont)));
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
            // Small and half transparent, so that thousands show their density.
            out << "<circle cx=\"" << coord(p.x) << "\" cy=\"" << coord(p.y) << "\" r=\"2\" fill=\""
                << dot.colour << "\" fill-opacity=\"0.5\" data-n=\"1\" data-t=\"" << data(dot.t)
                << "\" data-x=\"" << data(dot.x) << "\"/>\n";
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

// The air treatment's arrows (those with a class of their own) are kept
// clear of every label, so that no box hides a step: small boxes every 4
// units along each shaft.
void keepClear(Labels& labels, const Frame& f, const std::vector<Line>& arrows)
{
    for (const Line& line : arrows) {
        if (line.key == nullptr) {
            continue;
        }
        const Point a = f.at(line.points[line.points.size() - 2]);
        const Point b = f.at(line.points.back());
        const double length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        const int n = static_cast<int>(std::ceil(length / 4));
        for (int i = 0; i <= n; ++i) {
            const double share = n > 0 ? static_cast<double>(i) / n : 0;
            const Point q{a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share};
            labels.take({q.x - 1.5, q.y - 1.5, q.x + 1.5, q.y + 1.5});
        }
    }
}

// One layout of the labels: the points' first, so that nothing covers
// them, the titles, the axes' numbers and the curves' names. Where
// `saturationEarly`, the saturation curve's name at its end goes before
// the axes' numbers (see placeCurveNames).
struct Layout {
    Labels labels;
    std::string leaders;
    std::vector<bool> named;  // which curves have a name
    std::vector<int> stands;  // how well each point's label stands (see Labels::placePoint)
};

// The points' labels alone, for how well they stand; the rest of the
// layout follows them (see finish).
Layout placePoints(const Chart& chart, const Frame& f, const std::vector<Mark>& marks,
                   const std::vector<bool>& inSight, Labels::Searches& searches)
{
    Layout layout;
    Labels& labels = layout.labels;
    labels.share(&searches);
    for (const Mark& mark : marks) {
        const Point p = f.at(mark.at);
        labels.take(
            {p.x - mark.radius - 2, p.y - mark.radius - 2, p.x + mark.radius + 2, p.y + mark.radius + 2});
    }
    keepClear(labels, f, chart.arrows);
    std::vector<Point> saturation;
    std::vector<std::vector<Point>> humidity;
    for (const Line& curve : chart.curves) {
        if (curve.key == nullptr || std::string(curve.key) != "phi") {
            continue;
        }
        std::vector<Point> points(curve.points.size());
        std::transform(curve.points.begin(), curve.points.end(), points.begin(),
                       [&f](Point p) { return f.at(p); });
        (curve.value == 100 ? saturation : humidity.emplace_back()) = std::move(points);
    }
    labels.keepInSight(std::move(saturation), std::move(humidity));
    std::ostringstream leaders;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        std::vector<Point> others;
        for (const Mark& other : marks) {
            if (&other != &marks[i]) {
                others.push_back(f.at(other.at));
            }
        }
        layout.stands.push_back(labels.placePoint(f.at(marks[i].at), marks[i], others, leaders, inSight[i]));
    }
    layout.leaders = leaders.str();
    labels.share(nullptr);
    return layout;
}

// Where not `whole`, the names of the saturation curve and of the curves
// with a point on them alone, which tell whether the points need their
// humidity on a line of their own (see withHumidity); finishRest places the
// other names.
void finish(Layout& layout, const Chart& chart, const Frame& f, const std::vector<Mark>& marks,
            NameTrials& trials, bool saturationEarly, bool whole = true)
{
    Labels& labels = layout.labels;
    labels.offer(8, 18, Anchor::start, {chart.heading}, " font-weight=\"bold\"", kDrawing, 17);
    labels.offer(8, 44, Anchor::start, {"t in °C"}, "");
    labels.offer(kRight, 44, Anchor::end, {"h in kJ/kg"}, std::string(" fill=\"") + kIsenthalpColour + '"');
    labels.offer((kLeft + kRight) / 2, kBottom + 42, Anchor::middle, {"Wassergehalt x in g/kg"}, "");
    if (saturationEarly) {
        placeCurveNames(labels, f, chart.curves, marks, layout.named, trials, true);
    }
    placeTicks(labels, f, chart.ticks);
    placeCurveNames(labels, f, chart.curves, marks, layout.named, trials, false, 0, whole ? 2 : 1);
}

void finishRest(Layout& layout, const Chart& chart, const Frame& f, const std::vector<Mark>& marks,
                NameTrials& trials)
{
    placeCurveNames(layout.labels, f, chart.curves, marks, layout.named, trials, false, 2, 2);
}

// The points' labels laid out alone, for each set of marks and choice of
// which leave the lines in sight (see layOut): a drawing's trials repeat
// many, and each is laid out once. The marks stand where the chart's do
// and differ in their labels alone (see withHumidity).
class PointLayouts {
public:
    PointLayouts(const Chart& chart, const Frame& f) : chart_(chart), f_(f) {}

    const Layout& at(const std::vector<Mark>& marks, const std::vector<bool>& inSight)
    {
        std::vector<std::vector<std::string>> labels(marks.size());
        std::transform(marks.begin(), marks.end(), labels.begin(),
                       [](const Mark& mark) { return mark.label; });
        auto key = std::make_pair(std::move(labels), inSight);
        const auto found = done_.find(key);
        if (found != done_.end()) {
            return found->second;
        }
        return done_.emplace(std::move(key), placePoints(chart_, f_, marks, inSight, searches_))
            .first->second;
    }

private:
    const Chart& chart_;
    const Frame& f_;
    Labels::Searches searches_;
    std::map<std::pair<std::vector<std::vector<std::string>>, std::vector<bool>>, Layout> done_;
};

// The points, those on a humidity curve left without a name (where the
// curves lie closer together than a name is high) with its humidity on a
// line of their label's own, "φ = 65 %", so that a reader sees which
// humidity the point has; a label that gives one already stays as it is.
std::vector<Mark> withHumidity(const Chart& chart, const Frame& f, const std::vector<bool>& named,
                               std::size_t most)
{
    std::vector<Mark> marks = chart.marks;
    std::size_t given = 0;
    for (Mark& mark : marks) {
        const Point p = f.at(mark.at);
        if (given == most || std::any_of(mark.label.begin(), mark.label.end(),
                                         [](const std::string& line) { return line.rfind("φ", 0) == 0; })) {
            continue;
        }
        for (std::size_t i = 0; i < chart.curves.size() && i < named.size(); ++i) {
            const Line& curve = chart.curves[i];
            if (named[i] || curve.key == nullptr || std::string(curve.key) != "phi" || curve.name.empty()) {
                continue;
            }
            std::vector<Point> drawn(curve.points.size());
            std::transform(curve.points.begin(), curve.points.end(), drawn.begin(),
                           [&f](Point q) { return f.at(q); });
            if (distance(drawn, Box{p.x, p.y, p.x, p.y}, 0.5) < 0.5) {
                mark.label.push_back("φ = " + (curve.value == 100 ? std::string("100\u00a0%") : curve.name));
                ++given;
                break;
            }
        }
    }
    return marks;
}

// The first point whose label stands worse than `without`, up to a clear
// leader (3), or the number of points.
std::size_t strained(const std::vector<int>& stands, const std::vector<int>& without)
{
    std::size_t i = 0;
    while (i < stands.size() && stands[i] >= std::min(without[i], 3)) {
        ++i;
    }
    return i;
}

// The layout with the points' labels leaving the lines in sight (see
// Labels::hides), as far as that leaves each label as clear a place as it
// has without (up to a clear leader): where a label stands worse, one
// label placed before it is placed as if the lines were not there, the
// last one whose doing so mends it, else the last one, and so on. The
// points' labels alone: the rest follows them (see finish).
const Layout& layOut(PointLayouts& trials, const std::vector<Mark>& marks)
{
    std::vector<bool> inSight(marks.size(), false);
    const std::vector<int> without = trials.at(marks, inSight).stands;
    inSight.assign(marks.size(), true);
    const Layout* layout = &trials.at(marks, inSight);
    for (std::size_t worse = strained(layout->stands, without); worse < marks.size();
         worse = strained(layout->stands, without)) {
        std::size_t last = worse;
        while (last > 0 && !inSight[last - 1]) {
            --last;
        }
        if (last == 0) {
            break;
        }
        std::size_t flip = last - 1;
        for (std::size_t j = last; j-- > 0;) {
            std::vector<bool> trial = inSight;
            trial[j] = false;
            if (inSight[j] && strained(trials.at(marks, trial).stands, without) > worse) {
                flip = j;
                break;
            }
        }
        inSight[flip] = false;
        layout = &trials.at(marks, inSight);
    }
    return *layout;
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

    PointLayouts trials(chart, f);
    Layout layout = layOut(trials, chart.marks);
    NameTrials names;
    finish(layout, chart, f, chart.marks, names, false, false);
    const auto saturation = std::find_if(chart.curves.begin(), chart.curves.end(), [](const Line& line) {
        return line.key != nullptr && std::string(line.key) == "phi" && line.value == 100;
    });
    const auto s = static_cast<std::size_t>(saturation - chart.curves.begin());
    const bool early = saturation != chart.curves.end() && s < layout.named.size() && !layout.named[s];
    // The humidity lines where every label still stands as well as without
    // them (up to a clear leader), else the first point's alone, else none.
    // Where no label gains a line and the saturation curve's name keeps its
    // turn, that is the layout there is already. How well the labels stand
    // is known before the rest is placed: that follows the one chosen.
    std::vector<Mark> marks = withHumidity(chart, f, layout.named, chart.marks.size());
    const auto labelled = [&chart](const std::vector<Mark>& some) {
        return std::equal(some.begin(), some.end(), chart.marks.begin(), chart.marks.end(),
                          [](const Mark& a, const Mark& b) { return a.label == b.label; });
    };
    if (early || !labelled(marks)) {
        const std::vector<int> before = layout.stands;
        const Layout* better = &layOut(trials, marks);
        if (strained(better->stands, before) < marks.size()) {
            marks = withHumidity(chart, f, layout.named, 1);
            better = &layOut(trials, marks);
        }
        if (strained(better->stands, before) < marks.size()) {
            marks = chart.marks;
            better = &layOut(trials, marks);
        }
        Layout whole = *better;
        finish(whole, chart, f, marks, names, early);
        layout = std::move(whole);
    } else {
        finishRest(layout, chart, f, chart.marks, names);
    }
    Labels& labels = layout.labels;
    out << labels.boxes() << layout.leaders;
    for (const Mark& mark : chart.marks) {
        writeMark(out, f.at(mark.at), mark);
    }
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

void writeHx(std::ostream& out, const hx::Room& room, const hx::Others& others,
             const hx::Treatment& treatment)
{
    hx::writeSvg(out, hx::makeChart(room, others, treatment));
}

void writeSeriesHx(std::ostream& out, const hx::Series& series)
{
    hx::writeSvg(out, hx::makeSeriesChart(series));
}
