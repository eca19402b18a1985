// SPDX-License-Identifier: MIT
// The air treatment's steps, in double precision on the moist-air
// relations of physics.h, with the engine's saturation pressures, so that
// every state lies on the chart's curves: the water content at t and phi
// comes from the report's chain of engine operations, as the chart's
// curves do. Mixing balances water and enthalpy over the dry air.
#include "treatment.h"

#include "chart.h"
#include "engine.h"
#include "physics.h"

#include <cmath>
#include <ostream>

namespace hx {
namespace {

// The treatment's own engine, so that the report's Berechnung keeps the
// values the report left in it.
engine prozessRechnung;

constexpr double kKelvin = 273.15;  // K at 0 °C
constexpr double kSteamT = 100;     // °C, the steam of a steam humidifier
constexpr double kWaterT = 10;      // °C, the water of a spray humidifier
constexpr double kPascal = 100;     // Pa per hPa
constexpr double kSecondsPerHour = 3600;

float saturationPressure(float t)
{
    return prozessRechnung.pSatt(t, prozessRechnung.tKelvin(t));
}

// Vapour pressure (hPa) at t and phi by the report's chain; its water
// content (g/kg) at p is the chart's curveX.
double vapourAt(float t, float phi)
{
    const float pS = saturationPressure(t);
    return static_cast<double>(prozessRechnung.pDampf(pS, prozessRechnung.saettDef(pS, phi)));
}

double xAt(float t, float phi, double p)
{
    return waterContent(vapourAt(t, phi), p);
}

// The air at water content x (g/kg) and temperature t: clear up to the
// saturation content, beyond it fog on its fog isotherm. No fog where the
// saturation pressure is not below p (as the chart has it).
Air airAt(double x, double t, double p)
{
    const double xs = xAt(static_cast<float>(t), 100.0f, p);
    if (xs >= 0 && x > xs) {
        return {t, x, fogEnthalpy(x, xs, t), 100, p * xs / (kEpsilon + xs), x - xs, true};
    }
    const double e = p * x / (kEpsilon + x);
    const double phi = 100 * e / static_cast<double>(saturationPressure(static_cast<float>(t)));
    return {t, x, enthalpy(x, t), phi, e, 0, false};
}

// Dry-air mass flow (kg/h) of a volume flow v (m³/h) of air with vapour
// pressure e (hPa) at t (°C): v (p - e) / (R_L T).
double dryMass(double v, double p, double e, double t)
{
    return v * kPascal * (p - e) / (kRAir * (t + kKelvin));
}

// The temperature at which the air leaves a humidifier that brings its
// water with enthalpy hAdd (kJ/kg water) to relative humidity phi: the
// root of h(t, x(t)) - h1 - (x(t) - x1) hAdd between low and high, by
// bisection on the engine's chain; NaN where it is not bracketed.
double humidified(const Air& in, float phi, double hAdd, double low, double high, double p)
{
    const auto excess = [&](double t) {
        const double x = xAt(static_cast<float>(t), phi, p);
        return enthalpy(x, t) - in.h - (x - in.x) * hAdd * kPerGram;
    };
    if (!(excess(low) <= 0 && excess(high) >= 0)) {
        return std::nan("");
    }
    for (int i = 0; i < 64; ++i) {
        const double middle = (low + high) / 2;
        (excess(middle) < 0 ? low : high) = middle;
    }
    return static_cast<double>(static_cast<float>(high));
}

// The temperature of fog with water x and enthalpy h: the root of its fog
// enthalpy, above the temperature `clear` that clear air of x and h has.
double fogTemperature(double x, double h, double clear, double p)
{
    const auto excess = [&](double t) {
        return fogEnthalpy(x, xAt(static_cast<float>(t), 100.0f, p), t) - h;
    };
    double low = clear;
    double high = clear + 40;
    for (int i = 0; i < 64; ++i) {
        const double middle = (low + high) / 2;
        (excess(middle) < 0 ? low : high) = middle;
    }
    return static_cast<double>(static_cast<float>(high));
}

// The mix of the air `in` with the second air of the step: each air's
// dry-air mass is its share of the volume times (p - e) / (R_L T); x and h
// are the dry-air-mass means. `ratio` is the second air's dry-air mass per
// kg of the first's.
Air mixed(const Air& in, const Air& second, double share, double p, double& ratio)
{
    const double m1 = dryMass(100 - share, p, in.e, in.t);
    const double m2 = dryMass(share, p, second.e, second.t);
    ratio = m2 / m1;
    const double x = (m1 * in.x + m2 * second.x) / (m1 + m2);
    const double h = (m1 * in.h + m2 * second.h) / (m1 + m2);
    const double clear = (h - kR0 * kPerGram * x) / (kCpAir + kCpVapour * kPerGram * x);
    Air out = airAt(x, clear, p);
    if (out.fog) {
        out = airAt(x, fogTemperature(x, h, clear, p), p);
    }
    out.h = h;
    return out;
}

// Why a step's target cannot be reached from the air `in`, and the field
// it belongs to.
Refusal refusalOf(const StepInput& s, const Air& in, const char*& field)
{
    const auto t = static_cast<double>(s.t);
    const auto phi = static_cast<double>(s.phi);
    field = "t";
    const bool humidify = s.kind == StepKind::steam || s.kind == StepKind::water;
    if (!humidify && !(t >= kTLowLimit && t <= kTHighLimit)) {
        return Refusal::range;
    }
    if (s.kind == StepKind::heat && t < in.t) {
        return Refusal::warmer;
    }
    if (s.kind == StepKind::cool && t > in.t) {
        return Refusal::colder;
    }
    field = "phi";
    if (humidify && !(phi < 100)) {
        return Refusal::saturating;
    }
    if (humidify && !(phi >= in.phi)) {
        return Refusal::drier;
    }
    if (s.kind == StepKind::mix && !(phi >= 0 && phi <= 100)) {
        return Refusal::secondPhi;
    }
    field = "anteil";
    if (s.kind == StepKind::mix && !(s.share > 0.0f && s.share < 100.0f)) {
        return Refusal::share;
    }
    return Refusal::none;
}

// The air leaving step s for the air `in`; a mix sets its second air.
Air leaving(Step& s, const Air& in, double p)
{
    const StepInput& i = s.input;
    const auto t = static_cast<double>(i.t);
    switch (i.kind) {
        case StepKind::heat:
            return airAt(in.x, t, p);
        case StepKind::cool: {  // an ideal cooler: saturated where it reaches the dew point
            const double xs = xAt(i.t, 100.0f, p);
            return airAt(xs >= 0 && in.x > xs ? xs : in.x, t, p);
        }
        case StepKind::steam:
        case StepKind::water: {
            const bool steam = i.kind == StepKind::steam;
            const double hAdd = steam ? kR0 + kCpVapour * kSteamT : kCWater * kWaterT;
            const double tOut = steam ? humidified(in, i.phi, hAdd, in.t, std::min(in.t + 10, kTHighLimit), p)
                                      : humidified(in, i.phi, hAdd, std::max(in.t - 80, kTLowLimit), in.t, p);
            Air out = airAt(xAt(static_cast<float>(tOut), i.phi, p), tOut, p);
            out.phi = static_cast<double>(i.phi);
            return out;
        }
        case StepKind::mix:
            break;
    }
    s.second = airAt(xAt(i.t, i.phi, p), t, p);
    s.second.phi = static_cast<double>(i.phi);
    double ratio = 0;
    Air out = mixed(in, s.second, static_cast<double>(i.share), p, ratio);
    s.secondMass = ratio;
    return out;
}

}  // namespace

Process treat(const Room& room, const Treatment& treatment)
{
    Process pr{};
    pr.p = static_cast<double>(room.pO);
    pr.flow = treatment.flow;
    pr.volume = treatment.volume;
    const double x = waterContent(static_cast<double>(room.pD), pr.p);
    pr.start = airAt(x, static_cast<double>(room.t), pr.p);
    pr.start.phi = static_cast<double>(room.relF);
    pr.treatable = std::isfinite(pr.p) && pr.p > 0 && std::isfinite(x) && x >= 0 && std::isfinite(pr.start.h);
    if (!pr.treatable) {
        return pr;
    }
    pr.mass =
        treatment.flow ? dryMass(static_cast<double>(treatment.volume), pr.p, pr.start.e, pr.start.t) : 0;
    Air in = pr.start;
    double mass = pr.mass;
    for (std::size_t k = 0; k < treatment.count && k < kChainSteps; ++k) {
        Step s{treatment.steps[k], {}, {}, 0, 0, 0, 0, 0, 0, Refusal::none, nullptr};
        s.refusal = refusalOf(s.input, in, s.field);
        if (s.refusal == Refusal::none) {
            s.air = leaving(s, in, pr.p);
            if (!std::isfinite(s.air.t) || !std::isfinite(s.air.x)) {
                s.field = "phi";
                s.refusal = Refusal::unreachable;
            }
        }
        if (s.refusal != Refusal::none) {
            pr.steps[pr.count++] = s;
            break;
        }
        s.dh = s.air.h - in.h;
        s.dx = s.air.x - in.x;
        // A mix adds the second air's dry air; no power and no water.
        s.secondMass *= mass;
        const bool mix = s.input.kind == StepKind::mix;
        s.power = mix ? 0 : mass * s.dh / kSecondsPerHour;
        s.water = mix ? 0 : mass * s.dx * kPerGram;
        mass += s.secondMass;
        s.mass = mass;
        in = s.air;
        pr.steps[pr.count++] = s;
    }
    return pr;
}

namespace {

constexpr const char* kNames[] = {"Erwärmen", "Kühlen", "Befeuchten mit Dampf", "Befeuchten mit Wasser",
                                  "Mischen"};

// A number of the table: in a cell with its key and its value (%g),
// written with `decimals` decimals.
void cell(std::ostream& out, const char* key, double v, int decimals)
{
    out << "<td data-groesse=\"" << key << "\" data-wert=\"" << data(v) << "\">" << fixed(v, decimals)
        << "</td>";
}

void writeRow(std::ostream& out, const Air& a, double dh, double dx, const Process& pr, const Step* s)
{
    cell(out, "t", a.t, 1);
    cell(out, "x", a.x, 2);
    cell(out, "h", a.h, 1);
    cell(out, "phi", a.phi, 1);
    if (s == nullptr) {
        out << "<td></td><td></td>" << (pr.flow ? "<td></td><td></td>" : "") << "</tr>\n";
        return;
    }
    cell(out, "delta-h", dh, 1);
    cell(out, "delta-x", dx, 2);
    if (pr.flow) {
        cell(out, "leistung", s->power, 2);
        cell(out, "wasser", s->water, 2);
    }
    out << "</tr>\n";
}

std::ostream& degrees(std::ostream& out, double t)
{
    return out << fixed(t, 1) << "\u00a0°C";
}

// What happened in a step, in one sentence.
void writeSentence(std::ostream& out, const Step& s, const Air& in)
{
    const StepInput& i = s.input;
    const double t = s.air.t;
    switch (i.kind) {
        case StepKind::heat:
            degrees(degrees(out << "erwärmt von ", in.t) << " auf ", t)
                << (in.fog && !s.air.fog ? "; der Nebel verdunstet." : "; der Wassergehalt bleibt.");
            return;
        case StepKind::cool:
            degrees(out << "gekühlt auf ", t);
            if (s.dx < 0) {
                out << ", unter den Taupunkt: Die Luft verlässt den Kühler gesättigt, es kondensiert "
                    << fixed(-s.dx, 2) << "\u00a0g/kg.";
            } else {
                out << "; der Wassergehalt bleibt.";
            }
            return;
        case StepKind::steam:
        case StepKind::water:
            out << "befeuchtet mit "
                << (i.kind == StepKind::steam ? "Dampf von 100\u00a0°C" : "Wasser von 10\u00a0°C") << " um "
                << fixed(s.dx, 2) << "\u00a0g/kg; die Temperatur " << (t >= in.t ? "steigt" : "sinkt")
                << " um " << fixed(std::fabs(t - in.t), 1) << "\u00a0K.";
            return;
        case StepKind::mix:
            break;
    }
    degrees(out << "gemischt mit " << fixed(static_cast<double>(i.share), 1) << "\u00a0% Luft von ",
            s.second.t)
        << " und " << fixed(s.second.phi, 1) << "\u00a0% (x = " << fixed(s.second.x, 2) << "\u00a0g/kg)";
    if (s.air.fog) {
        out << "; die Mischung ist übersättigt: Nebel, " << fixed(s.air.liquid, 2) << "\u00a0g/kg flüssig";
    }
    out << '.';
}

// Why a step is refused, in one sentence.
void writeRefusal(std::ostream& out, const Step& s, const Air& in)
{
    const auto t = static_cast<double>(s.input.t);
    switch (s.refusal) {
        case Refusal::range:
            out << "Die Temperatur muss zwischen " << fixed(kTLowLimit, 0) << " und " << fixed(kTHighLimit, 0)
                << "\u00a0°C liegen.";
            break;
        case Refusal::warmer:
            degrees(degrees(out << "Erwärmen auf ", t) << " geht nicht: Die Luft hat schon ", in.t) << '.';
            break;
        case Refusal::colder:
            degrees(degrees(out << "Kühlen auf ", t) << " geht nicht: Die Luft hat erst ", in.t) << '.';
            break;
        case Refusal::saturating:
            out << "Befeuchten geht nur bis unter 100\u00a0%; darüber entstünde Nebel.";
            break;
        case Refusal::drier:
            out << "Befeuchten auf " << fixed(static_cast<double>(s.input.phi), 1)
                << "\u00a0% geht nicht: Die Luft hat schon " << fixed(in.phi, 1) << "\u00a0%.";
            break;
        case Refusal::secondPhi:
            out << "Die zweite Luft braucht eine relative Feuchte von 0 bis 100\u00a0%.";
            break;
        case Refusal::share:
            out << "Der Anteil der zweiten Luft muss über 0 und unter 100\u00a0% liegen.";
            break;
        default:
            out << "Diese Feuchte ist bei diesem Luftdruck nicht erreichbar.";
    }
}

}  // namespace

void writeProcess(std::ostream& out, const Process& pr)
{
    out << "<h2>Luftbehandlung</h2>\n";
    if (!pr.treatable) {
        out << "<p>Ohne einen Zustand im Diagramm gibt es keine Luftbehandlung.</p>\n";
        return;
    }
    out << "<table>\n<thead><tr><th scope=\"col\">Schritt</th><th scope=\"col\">t (°C)</th><th "
           "scope=\"col\">x (g/kg)</th><th scope=\"col\">h (kJ/kg)</th><th scope=\"col\">φ (%)</th><th "
           "scope=\"col\">Δh (kJ/kg)</th><th scope=\"col\">Δx (g/kg)</th>"
        << (pr.flow ? "<th scope=\"col\">Leistung (kW)</th><th scope=\"col\">Wasser (kg/h)</th>" : "")
        << "</tr></thead>\n<tbody>\n<tr><th scope=\"row\">Zustand</th>";
    writeRow(out, pr.start, 0, 0, pr, nullptr);
    for (std::size_t k = 0; k < pr.count && pr.steps[k].refusal == Refusal::none; ++k) {
        const Step& s = pr.steps[k];
        out << "<tr data-schritt=\"" << k + 1 << "\"><th scope=\"row\">" << k + 1 << ". "
            << kNames[static_cast<int>(s.input.kind)] << "</th>";
        writeRow(out, s.air, s.dh, s.dx, pr, &s);
    }
    out << "</tbody>\n</table>\n";
    if (pr.flow) {
        out << "<p>Volumenstrom " << german(static_cast<double>(pr.volume), 1) << "\u00a0m³/h vor Schritt 1: "
            << "<span data-groesse=\"trockene-luft\" data-wert=\"" << data(pr.mass) << "\">"
            << fixed(pr.mass, 1) << "</span>"
            << "\u00a0kg/h trockene Luft. Leistung: Heizen und Befeuchten positiv, Kühlen negativ; Wasser: "
               "zugeführt positiv, Kondensat negativ.</p>\n";
    }
    Air in = pr.start;
    for (std::size_t k = 0; k < pr.count; ++k) {
        const Step& s = pr.steps[k];
        out << "<p data-schritt=\"" << k + 1 << '"';
        if (s.refusal != Refusal::none) {
            out << " data-feld=\"" << s.field << "\" class=\"abgelehnt\">Schritt " << k + 1 << ", "
                << kNames[static_cast<int>(s.input.kind)] << ": ";
            writeRefusal(out, s, in);
            out << " Die Kette endet hier.</p>\n";
            break;
        }
        out << ">Schritt " << k + 1 << ": ";
        writeSentence(out, s, in);
        if (pr.flow && s.input.kind == StepKind::mix) {
            // The steps after a mix carry both airs: their power and water
            // are for this larger flow.
            out << " Mit " << fixed(s.secondMass, 1) << "\u00a0kg/h der zweiten Luft strömen nun "
                << "<span data-groesse=\"trockene-luft-" << k + 1 << "\" data-wert=\"" << data(s.mass)
                << "\">" << fixed(s.mass, 1) << "</span>\u00a0kg/h trockene Luft.";
        }
        out << "</p>\n";
        in = s.air;
    }
}

}  // namespace hx
