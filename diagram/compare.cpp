// SPDX-License-Identifier: MIT
// The comparisons, from the engine's own operations, so that their numbers
// are the report's for the same readings: the outside air's vapour
// pressure, dew point and water per cubic metre come from the report's
// chain; every saturation pressure is the engine's Magnus value.
#include "compare.h"

#include "chart.h"
#include "engine.h"
#include "physics.h"
#include "treatment.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace hx {
namespace {

// The comparisons' own engine, so that the report's Berechnung keeps the
// values the report left in it.
engine vergleichRechnung;

// Saturation vapour pressure at t (°C), hPa: the engine's.
float saturation(float t)
{
    return vergleichRechnung.pSatt(t, vergleichRechnung.tKelvin(t));
}

// The relative humidity (%) that vapour at e (hPa) has at temperature t
// (°C): double: 100 e / E(t), with E the engine's saturation pressure.
double humidityAt(float e, float t)
{
    return 100.0 * static_cast<double>(e) / static_cast<double>(saturation(t));
}

WallVerdict wallVerdict(double phi)
{
    if (!std::isfinite(phi)) {
        return WallVerdict::none;
    }
    return phi < kMouldPhi          ? WallVerdict::noRisk
           : phi < kCondensationPhi ? WallVerdict::mould
                                    : WallVerdict::condensation;
}

// The float a field reads from the text of k hundredths of a degree
// ("12.63"), so that a surface typed at the value shown gets the verdict
// the value promises.
float hundredths(long k)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(k) / 100);
    return std::strtof(text, nullptr);
}

// The lowest surface temperature without mould risk for vapour at e (hPa):
// the smallest hundredth of a degree at which the verdict on the engine's
// own saturation pressure is "no risk". The surface humidity falls as the
// temperature rises, so a bisection over whole hundredths finds it.
void lowestSafe(Wall& wall, float e)
{
    wall.tMin = std::nanf("");
    wall.tMinBeyond = 0;
    const auto safe = [e](long k) {
        return wallVerdict(humidityAt(e, hundredths(k))) == WallVerdict::noRisk;
    };
    long low = std::lround(kTMinLow * 100);
    long high = std::lround(kTMinHigh * 100);
    if (!std::isfinite(e) || e <= 0.0f) {
        return;  // no vapour: no risk anywhere; or no number
    }
    if (safe(low)) {
        wall.tMinBeyond = -1;
        return;
    }
    if (!safe(high)) {
        wall.tMinBeyond = 1;
        return;
    }
    while (high - low > 1) {  // not safe at low, safe at high
        const long middle = low + (high - low) / 2;
        (safe(middle) ? high : low) = middle;
    }
    wall.tMin = hundredths(high);
}

// The water (g/kg) that falls out when vapour at e (hPa) is cooled to t
// (°C) at pressure p (hPa): its water content above the saturation
// content there; none where the air stays unsaturated.
double condensedAt(float e, float t, float p)
{
    const auto pressure = static_cast<double>(p);
    const double more = waterContent(static_cast<double>(e), pressure) -
                        waterContent(static_cast<double>(saturation(t)), pressure);
    return more > 0 ? more : 0;
}

}  // namespace

Comparison compare(const Room& room, const Others& others)
{
    Comparison c{room, others, {}, {}};
    if (others.wall) {
        Wall& w = c.wall;
        w.t = others.tWall;
        w.phi = humidityAt(room.pD, w.t);
        w.verdict = wallVerdict(w.phi);
        lowestSafe(w, room.pD);
        w.condensed = condensedAt(room.pD, w.t, room.pO);
    }
    if (others.outside) {
        Outside& o = c.outside;
        engine& e = vergleichRechnung;
        o.t = others.tOut;
        o.relF = others.relFOut;
        const float pS = saturation(o.t);
        o.pD = e.pDampf(pS, e.saettDef(pS, o.relF));
        o.dew = e.TauPunkt(o.pD);
        o.gm3 = e.spezFeuchte2(e.spezFeuchte1(o.pD, room.pO), e.LDichte(room.pO, o.t));
        o.gm3Room = room.spezF2;
        const auto p = static_cast<double>(room.pO);
        o.x = waterContent(static_cast<double>(o.pD), p);
        o.xRoom = waterContent(static_cast<double>(room.pD), p);
        o.phiRoom = humidityAt(o.pD, room.t);
        const double more = o.x - o.xRoom;
        o.verdict = !std::isfinite(more)    ? AiringVerdict::none
                    : more < -kAiringMargin ? AiringVerdict::dries
                    : more > kAiringMargin  ? AiringVerdict::wets
                                            : AiringVerdict::hardly;
        o.condensation = o.dew >= room.t || (others.wall && o.dew >= others.tWall);
        o.condensedRoom = condensedAt(o.pD, room.t, room.pO);
    }
    return c;
}

std::string phiText(double phi)
{
    return std::isfinite(phi) ? fixed(std::floor(phi * 10) / 10, 1) : fixed(phi, 1);
}

std::string humidityText(double phi, double condensed)
{
    if (phi >= kCondensationPhi) {
        return german(kCondensationPhi, 0) + "\u00a0% – Tauwasser fällt aus, " + fixed(condensed, 2) +
               "\u00a0g/kg";
    }
    return phiText(phi) + "\u00a0%";
}

namespace {

// Each verdict's data-urteil key (none where no verdict is given), its
// sentence, in the order of its enum; and for the answer at a glance its
// short words, its symbol and its tone (gut, mittel, schlecht), which
// repeat what the words say.
struct Verdict {
    const char* key;
    const char* sentence;
    const char* brief;
    const char* mark;
    const char* tone;
};
constexpr Verdict kWallVerdicts[] = {
    {nullptr, "Kein Urteil, weil die relative Feuchte an der Oberfläche keine endliche Zahl ist.",
     "Oberfläche: kein Urteil", "?", "mittel"},
    {"kein-risiko", "Keine Schimmelgefahr an dieser Oberfläche.", "Oberfläche: kein Risiko", "✔", "gut"},
    {"schimmel", "Schimmelgefahr: An dieser Oberfläche kann auf Dauer Schimmel wachsen.", "Schimmelgefahr",
     "▲", "mittel"},
    {"tauwasser",
     "Tauwasser: Die Oberfläche ist so kalt wie der Taupunkt der Raumluft oder kälter, "
     "Wasser schlägt sich an ihr nieder.",
     "Tauwasser an der Oberfläche", "✖", "schlecht"},
};
constexpr Verdict kAiringVerdicts[] = {
    {nullptr, "Kein Urteil zum Lüften, weil ein Wassergehalt keine endliche Zahl ist.", "Lüften: kein Urteil",
     "?", "mittel"},
    {"trocknet", "Lüften trocknet den Raum.", "Lüften trocknet", "✔", "gut"},
    {"befeuchtet", "Lüften bringt Feuchte in den Raum.", "Lüften befeuchtet", "▲", "mittel"},
    {"kaum", "Lüften ändert die Feuchte im Raum kaum.", "Lüften ändert kaum etwas", "●", "mittel"},
};
// The outside air's dew point at or above a temperature of the room, and
// the room's own reading above 100 %: named in the answer as the verdicts.
constexpr Verdict kOutsideCondensation{"tauwasser-lueften", "", "Tauwasser beim Lüften", "✖", "schlecht"};
constexpr Verdict kFog{"nebel", "", "Übersättigte Luft", "!", "schlecht"};
// A reading the formulas do not hold for: beyond the chart's limits, or
// with a water content that is negative or no finite number.
constexpr Verdict kBeyond{"grenzen", "", "Außerhalb der Grenzen", "!", "schlecht"};

const Verdict& verdictOf(WallVerdict verdict)
{
    return kWallVerdicts[static_cast<int>(verdict)];
}

const Verdict& verdictOf(AiringVerdict verdict)
{
    return kAiringVerdicts[static_cast<int>(verdict)];
}

}  // namespace

std::string wallVerdictText(WallVerdict verdict)
{
    return verdictOf(verdict).sentence;
}

std::string airingVerdictText(AiringVerdict verdict)
{
    return verdictOf(verdict).sentence;
}

namespace {

// A number of the section: its text, in an element that carries its key
// and its value for scripts and tests.
std::string value(const char* tag, const char* key, double v, const std::string& text)
{
    return std::string("<") + tag + " data-groesse=\"" + key + "\" data-wert=\"" + data(v) + "\">" + text +
           "</" + tag + ">";
}

std::string span(const char* key, double v, const std::string& text)
{
    return value("span", key, v, text);
}

// A verdict's paragraph, with its key where a verdict is given.
template <typename V>
void writeVerdict(std::ostream& out, const char* id, V verdict)
{
    const Verdict& v = verdictOf(verdict);
    out << "<p id=\"" << id << '"';
    if (v.key != nullptr) {
        out << " data-urteil=\"" << v.key << '"';
    }
    out << '>' << v.sentence;
}

void writeWall(std::ostream& out, const Comparison& c)
{
    const Wall& w = c.wall;
    const double t = static_cast<double>(w.t);
    out << "<h3>Oberfläche</h3>\n<p>An einer Oberfläche von " << fixed(t, 1)
        << "\u00a0°C erreicht die Raumluft eine relative Feuchte von "
        << span("phi-wand", w.phi, humidityText(w.phi, w.condensed)) << ".</p>\n";
    writeVerdict(out, "urteil-wand", w.verdict);
    out << "</p>\n<p>";
    const double tMin = static_cast<double>(w.tMin);
    if (std::isfinite(tMin)) {
        out << "Ohne Schimmelgefahr (unter " << german(kMouldPhi, 0) << "\u00a0%) bleibt eine Oberfläche ab "
            << span("t-wand-min", tMin, fixed(tMin, 2)) << "\u00a0°C.";
    } else if (w.tMinBeyond < 0) {
        out << "Ohne Schimmelgefahr bleibt hier jede Oberfläche über " << german(kTMinLow, 0) << "\u00a0°C.";
    } else if (w.tMinBeyond > 0) {
        out << "Schimmelgefahr besteht hier an jeder Oberfläche bis " << german(kTMinHigh, 0) << "\u00a0°C.";
    } else if (c.room.pD == 0.0f) {
        out << "Luft ohne Wasserdampf bringt keiner Oberfläche Schimmelgefahr.";
    } else {
        out << "Eine Mindesttemperatur gibt es nicht, weil der Dampfdruck der Raumluft ("
            << fixed(static_cast<double>(c.room.pD), 2) << "\u00a0hPa) keine endliche positive Zahl ist.";
    }
    out << "</p>\n";
}

void writeOutside(std::ostream& out, const Comparison& c)
{
    const Outside& o = c.outside;
    const double tRoom = static_cast<double>(c.room.t);
    const double dew = static_cast<double>(o.dew);
    out << "<h3>Außenluft</h3>\n<table>\n<thead><tr><th scope=\"col\">Größe</th><th "
           "scope=\"col\">Raumluft</th>"
           "<th scope=\"col\">Außenluft</th></tr></thead>\n<tbody>\n<tr><th scope=\"row\">Wassergehalt x "
           "(g/kg)</th>"
        << value("td", "x-raum", o.xRoom, fixed(o.xRoom, 2)) << value("td", "x-aussen", o.x, fixed(o.x, 2))
        << "</tr>\n<tr><th scope=\"row\">absolute Feuchte (g/m³)</th>"
        << value("td", "g-m3-raum", static_cast<double>(o.gm3Room), fixed(static_cast<double>(o.gm3Room), 2))
        << value("td", "g-m3-aussen", static_cast<double>(o.gm3), fixed(static_cast<double>(o.gm3), 2))
        << "</tr>\n</tbody>\n</table>\n<p>Die Außenluft hat ihren Taupunkt bei "
        << span("taupunkt-aussen", dew, fixed(dew, 1)) << "\u00a0°C. "
        << (o.t == c.room.t ? "Bei der Raumtemperatur von " : "Auf die Raumtemperatur von ")
        << fixed(tRoom, 1)
        << (o.t < c.room.t   ? "\u00a0°C erwärmt"
            : o.t > c.room.t ? "\u00a0°C abgekühlt"
                             : "\u00a0°C")
        << ", hätte sie eine relative Feuchte von "
        << span("phi-aussen-raum", o.phiRoom, humidityText(o.phiRoom, o.condensedRoom)) << ".</p>\n";
    writeVerdict(out, "urteil-lueften", o.verdict);
    const double more = o.x - o.xRoom;
    if (o.verdict == AiringVerdict::dries || o.verdict == AiringVerdict::wets) {
        out << " Die Außenluft enthält " << fixed(std::fabs(more), 2)
            << "\u00a0g Wasser je kg trockener Luft " << (more < 0 ? "weniger" : "mehr")
            << " als die Raumluft.";
    } else if (o.verdict == AiringVerdict::hardly) {
        out << " Die Wassergehalte unterscheiden sich um höchstens " << german(kAiringMargin, 1)
            << "\u00a0g/kg.";
    }
    out << "</p>\n";
    if (o.condensation) {
        const bool wall = o.dew < c.room.t;  // below the room's temperature, so at or above the surface's
        out << "<p id=\"warnung-tauwasser\" data-urteil=\"tauwasser\">Achtung, Tauwasser: Der Taupunkt der "
               "Außenluft liegt nicht unter "
            << (wall ? "der Oberflächentemperatur (" + fixed(static_cast<double>(c.others.tWall), 1)
                     : "der Raumtemperatur (" + fixed(tRoom, 1))
            << "\u00a0°C). Hereinströmende Außenluft würde an den Flächen des Raums kondensieren.</p>\n";
    }
}

}  // namespace

void writeComparison(std::ostream& out, const Comparison& c)
{
    if (!c.others.wall && !c.others.outside) {
        return;
    }
    out << "<h2>Vergleich</h2>\n";
    if (c.others.wall) {
        writeWall(out, c);
    }
    if (c.others.outside) {
        writeOutside(out, c);
    }
}

namespace {

// One verdict of the answer: its symbol, hidden from screen readers since
// its words say the same, its words and what they are about.
void writeLine(std::ostream& out, const Verdict& v, const std::string& about)
{
    out << "<li class=\"" << v.tone << '"';
    if (v.key != nullptr) {
        out << " data-urteil=\"" << v.key << '"';
    }
    out << "><span class=\"zeichen\" aria-hidden=\"true\">" << v.mark << "</span> <strong>" << v.brief
        << "</strong>" << about << "</li>\n";
}

void writeWallLine(std::ostream& out, const Wall& w)
{
    const std::string at = fixed(static_cast<double>(w.t), 1) + "\u00a0°C";
    writeLine(out, verdictOf(w.verdict),
              w.verdict == WallVerdict::condensation
                  ? ": bei " + at + " fallen " + fixed(w.condensed, 2) + "\u00a0g/kg Wasser aus."
                  : " (" + at + ", relative Feuchte dort " + humidityText(w.phi, w.condensed) + ").");
}

void writeOutsideLines(std::ostream& out, const Comparison& c)
{
    const Outside& o = c.outside;
    writeLine(
        out, verdictOf(o.verdict),
        " (Wassergehalt außen " + fixed(o.x, 2) + "\u00a0g/kg, innen " + fixed(o.xRoom, 2) + "\u00a0g/kg).");
    if (o.condensation) {
        const bool wall = o.dew < c.room.t;  // below the room's temperature, so at or above the surface's
        const double t = static_cast<double>(wall ? c.others.tWall : c.room.t);
        writeLine(out, kOutsideCondensation,
                  ": Der Taupunkt der Außenluft (" + fixed(static_cast<double>(o.dew), 1) +
                      "\u00a0°C) liegt nicht unter " +
                      (wall ? "der Oberflächentemperatur (" : "der Raumtemperatur (") + fixed(t, 1) +
                      "\u00a0°C).");
    }
}

// The air at the end of the treatment's chain: after its last step, or
// after the last one before a refused step.
void writeProcessLine(std::ostream& out, const Process& p)
{
    std::size_t done = 0;
    while (done < p.count && p.steps[done].refusal == Refusal::none) {
        ++done;
    }
    const Air& a = done == 0 ? p.start : p.steps[done - 1].air;
    static constexpr Verdict kEnd{"prozess", "", "", "\u2192", "mittel"};
    const std::string brief = done == 0 ? "Luftbehandlung" : "Nach Schritt " + std::to_string(done);
    std::string about = done == 0 ? ": Schritt 1 ist nicht möglich, die Luft bleibt, wie sie ist."
                                  : ": " + fixed(a.t, 1) + "\u00a0°C, relative Feuchte " + fixed(a.phi, 1) +
                                        "\u00a0%, Wassergehalt " + fixed(a.x, 2) + "\u00a0g/kg" +
                                        (a.fog ? ", Nebel." : ".");
    if (done > 0 && done < p.count) {
        about += " Schritt " + std::to_string(done + 1) + " ist nicht möglich.";
    }
    out << "<li class=\"" << kEnd.tone << "\" data-urteil=\"" << kEnd.key
        << "\"><span class=\"zeichen\" aria-hidden=\"true\">" << kEnd.mark << "</span> <strong>" << brief
        << "</strong>" << about << "</li>\n";
}

// A value of the answer with its unit, or the words for one the formulas
// give no finite number for (dry air has no dew point: ln 0).
std::string valueOr(double value, int decimals, const char* unit, const char* otherwise)
{
    return std::isfinite(value) ? fixed(value, decimals) + "\u00a0" + unit : otherwise;
}

}  // namespace

void writeAnswer(std::ostream& out, const Comparison& c, const Process* process)
{
    const Room& r = c.room;
    const double relF = static_cast<double>(r.relF);
    const double t = static_cast<double>(r.t);
    const double x = waterContent(static_cast<double>(r.pD), static_cast<double>(r.pO));
    const bool fog = r.relF > 100.0f;
    const bool treated = process != nullptr && process->count > 0 && process->treatable;
    const double dew = static_cast<double>(r.TP);
    out << "<h2 id=\"antwort-titel\">Auf einen Blick</h2>\n<p>" << (treated ? "Ausgangsluft " : "Raumluft ")
        << fixed(t, 1) << "\u00a0°C, relative Feuchte " << fixed(relF, 1)
        << (fog ? "\u00a0% (gemessen)" : "\u00a0%") << ", Wassergehalt "
        << valueOr(x, 2, "g/kg", "nicht bestimmbar") << ", "
        << (std::isfinite(dew) ? "Taupunkt " + fixed(dew, 1) + "\u00a0°C"
            : r.relF == 0.0f   ? std::string("kein Taupunkt (trockene Luft)")
                               : std::string("Taupunkt nicht bestimmbar"))
        << ".</p>\n<ul>\n";
    if (!withinLimits(t, x)) {
        writeLine(out, kBeyond,
                  ": So eine Luft gibt es nicht, oder die Formeln gelten für sie nicht mehr (" +
                      german(kTLowLimit, 0) + " bis " + german(kTHighLimit, 0) +
                      "\u00a0°C, Wassergehalt 0 bis " + german(kXLimit, 0) +
                      "\u00a0g/kg). Bitte die Eingaben prüfen.");
    }
    if (fog) {
        writeLine(out, kFog,
                  ": Mehr als 100\u00a0% relative Feuchte kann Luft nur als Nebel zeigen, sonst ist es ein "
                  "Messfehler. Darum liegt der Taupunkt im Bericht über der Lufttemperatur.");
    }
    if (c.others.wall) {
        writeWallLine(out, c.wall);
    }
    if (c.others.outside) {
        writeOutsideLines(out, c);
    }
    if (treated) {
        writeProcessLine(out, *process);
    }
    if (!c.others.wall && !c.others.outside && !treated) {
        out << "<li class=\"ohne\">Ein Urteil zu Schimmel oder Lüften gibt es mit einer "
               "Oberflächentemperatur "
               "oder der Außenluft oben.</li>\n";
    }
    out << "</ul>\n";
}

}  // namespace hx
