// SPDX-License-Identifier: MIT
// The h,x diagram's words: its number texts, title, description and the
// notice for a state it cannot draw. Numbers are written by printf, which
// rounds the binary value exactly on every C library, so the text is the
// same wherever it is made.
#include "chart.h"
#include "series.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace hx {
namespace {

// A value that is not finite, as the report writes it; "" for a finite one.
std::string notFinite(double value)
{
    // The sign bit of a NaN is not looked at, so each NaN gives the same text. printf itself would
    // spell it differently from one C library to the next.
    if (std::isnan(value)) {
        return "-nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    return "";
}

// printf's text in German: `decimals` decimals, trailing zeros dropped
// with `trim`, a decimal comma, the minus sign, no "-0". From 10^6 on, six
// significant digits in exponent form, as the report would have them.
std::string germanText(double value, int decimals, bool trim)
{
    // Returning here keeps the plain hyphen of "-nan" and "-inf": the loop at the end would
    // replace it by kMinus.
    if (!notFinite(value).empty()) {
        return notFinite(value);
    }
    char text[64];
    // The test sees the value before rounding. 1234567 becomes "1,23457e+06", but 999999.96 with
    // one decimal still takes the other branch and becomes "1000000,0".
    if (std::fabs(value) >= 1e6) {
        std::snprintf(text, sizeof text, "%g", value);
    } else {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    }
    std::string s = text;
    // Both conditions protect zeros that count: without the point, "30" would shrink to "3", and
    // in exponent form "1.5e+10" would become "1.5e+1". The search is for '.', so the numeric
    // locale has to keep the point as its decimal sign.
    if (trim && s.find('.') != std::string::npos && s.find('e') == std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        // "30.0" has been cut to "30." by now.
        if (s.back() == '.') {
            s.pop_back();
        }
    }
    // This has to follow the rounding, since a small negative value only turns into zero there:
    // -0.04 with one decimal is "-0.0", and without its sign "0,0", or "0" when trimmed.
    if (s.find_first_of("123456789") == std::string::npos && s[0] == '-') {
        s.erase(0, 1);  // -0, -0,0
    }
    std::string out;
    // Pieces are appended as strings, not as chars, so that kMinus may be longer than one char.
    for (const char c : s) {
        out += c == '.' ? std::string(",") : c == '-' ? std::string(kMinus) : std::string(1, c);
    }
    return out;
}

}  // namespace

// For running text: german(30, 1) is "30", where fixed(30, 1) is "30,0".
std::string german(double value, int decimals)
{
    return germanText(value, decimals, true);
}

// Keeps the trailing zeros, so that a measured or computed value shows the decimals it was rounded
// to.
std::string fixed(double value, int decimals)
{
    return germanText(value, decimals, false);
}

// The value for the data-wert attributes, meant for programs and not for readers: decimal point,
// plain hyphen and six significant digits, so 12345.678 gives "12345.7".
std::string data(double value)
{
    if (!notFinite(value).empty()) {
        return notFinite(value);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string headingOf(const Facts& f)
{
    return "h,x-Diagramm für p = " + german(f.p, 1) + "\u00a0hPa";
}

std::string titleOf(const Facts& f)
{
    const Others& o = f.comparison.others;
    if (!o.wall && !o.outside) {
        return headingOf(f);
    }
    // After the early return at least one comparison is there, so the last branch can only mean
    // the outside air alone.
    return headingOf(f) + ": Raumluft" +
           (o.wall && o.outside ? ", Oberfläche und Außenluft"
            : o.wall            ? " und Oberfläche"
                                : " und Außenluft");
}

namespace {

// Why a point at temperature t (°C) and water content x (g/kg) lies beyond
// the chart's limits: one clause for each limit it passes.
std::vector<std::string> beyondLimits(double t, double x)
{
    // The comparisons are strict, so a point exactly on a limit is inside. A NaN passes none of
    // them and would leave the list empty; both callers therefore test for finite values first.
    std::vector<std::string> causes;
    if (t < kTLowLimit) {
        causes.push_back("die Temperatur von " + fixed(t, 1) + "\u00a0°C liegt unter " +
                         german(kTLowLimit, 0) + "\u00a0°C");
    }
    if (t > kTHighLimit) {
        causes.push_back("die Temperatur von " + fixed(t, 1) + "\u00a0°C liegt über " +
                         german(kTHighLimit, 0) + "\u00a0°C");
    }
    // x = 622 e/(p - e) turns negative once the vapour pressure exceeds the air pressure: e = 1100
    // hPa at p = 1000 hPa gives -6842 g/kg.
    if (x < 0) {
        causes.push_back("der Wassergehalt von " + fixed(x, 2) + "\u00a0g/kg ist negativ");
    }
    if (x > kXLimit) {
        causes.push_back("der Wassergehalt von " + fixed(x, 2) + "\u00a0g/kg liegt über " +
                         german(kXLimit, 0) + "\u00a0g/kg");
    }
    return causes;
}

std::string joined(const std::vector<std::string>& clauses)
{
    std::string text;
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        text += (i == 0 ? "" : " und ") + clauses[i];
    }
    return text;
}

// Why a comparison's point is not drawn: a clause after "weil".
std::string whyNot(const Spot& s, const std::string& without)
{
    // To be called only for a spot that is not shown. The order matters: the finite tests must
    // come before beyondLimits, or a NaN would end up in the dew point's clause below, which is
    // reached by elimination.
    if (s.without) {
        return without;
    }
    if (!std::isfinite(s.t)) {
        return "die Temperatur (" + fixed(s.t, 1) + "\u00a0°C) keine endliche Zahl ist";
    }
    if (!std::isfinite(s.x)) {
        return "der Wassergehalt (" + fixed(s.x, 2) + "\u00a0g/kg) keine endliche Zahl ist";
    }
    if (s.fogBelow) {
        return "der Nebel mit " + fixed(s.x, 2) + "\u00a0g/kg Wasser unter der Isotherme von " +
               german(kTLowLimit, 0) + "\u00a0°C liegt";
    }
    std::vector<std::string> causes = beyondLimits(s.t, s.x);
    if (causes.empty()) {  // a dew point: the saturation curve reaches x only below the limit
        return "er bei diesem Wassergehalt unter " + german(kTLowLimit, 0) + "\u00a0°C liegt";
    }
    // The clauses of beyondLimits have the word order of a main clause, so they can stand after a
    // colon but not directly after "weil", unlike the other texts returned here.
    return "es außerhalb des Diagramms liegt: " + joined(causes);
}

std::string wallWords(const Facts& f)
{
    // f.comparison.wall holds the computed values, f.wall the place on the chart. Humidity and
    // verdict are therefore written even when the point cannot be drawn.
    const Wall& w = f.comparison.wall;
    std::string d = " Oberfläche " + fixed(static_cast<double>(w.t), 1) + "\u00a0°C: ";
    if (f.wall.shown) {
        d += "die Raumluft bei gleichem Wassergehalt auf deren Isotherme, mit der Senkrechten vom Zustand "
             "dorthin";
    } else {
        d += "nicht eingezeichnet, weil " + whyNot(f.wall, "der Zustand der Raumluft fehlt");
    }
    return d + "; die relative Feuchte der Raumluft dort ist " + humidityText(w.phi, w.condensed) + ". " +
           wallVerdictText(w.verdict);
}

std::string outsideWords(const Facts& f)
{
    const Outside& o = f.comparison.outside;
    const std::string without = "die Außenluft fehlt";
    std::string d = " Außenluft " + fixed(static_cast<double>(o.t), 1) + "\u00a0°C und " +
                    german(static_cast<double>(o.relF), 1) + "\u00a0%: Wassergehalt " + fixed(o.x, 2) +
                    "\u00a0g/kg, Taupunkt " + fixed(static_cast<double>(o.dew), 1) + "\u00a0°C";
    // One remark at most about the dew point. At 0 % there is no finite one and at 100 % the point
    // is its own, so a missing dew point is explained only strictly between the two.
    if (!f.outside.shown) {
        d += ", nicht eingezeichnet, weil " +
             whyNot(f.outside, "der Luftdruck keine positive endliche Zahl ist");
    } else if (f.outsideDew.shown) {
        d += ", mit der Senkrechten zu ihrem Taupunkt auf der Sättigungslinie";
    } else if (o.relF > 0.0f && o.relF < 100.0f) {
        d += "; der Taupunkt ist nicht eingezeichnet, weil " + whyNot(f.outsideDew, without);
    }
    d += ". Bei der Raumtemperatur, " + fixed(static_cast<double>(f.comparison.room.t), 1) +
         "\u00a0°C, hätte sie eine relative Feuchte von " + humidityText(o.phiRoom, o.condensedRoom);
    // If the outside air itself is not drawn, its reason already stands above, and the missing
    // arrow is not explained a second time.
    if (f.outsideRoom.shown) {
        d += "; der Pfeil führt senkrecht dorthin";
    } else if (f.outside.shown) {
        d += "; dieser Punkt ist nicht eingezeichnet, weil " + whyNot(f.outsideRoom, without);
    }
    d += ". " + airingVerdictText(o.verdict);
    if (o.condensation) {
        // With the room at 20 °C, a dew point of 21 °C names the room and one of 15 °C the
        // surface. If it reaches both, only the room is named. The second case relies on
        // `condensation` being set only where one of the two is reached.
        d += " Achtung, Tauwasser: Ihr Taupunkt liegt nicht unter der Temperatur " +
             std::string(o.dew >= f.comparison.room.t ? "des Raums" : "der Oberfläche") + ".";
    }
    return d;
}

}  // namespace

// One sentence naming why the state is not drawn, with the values.
std::string noticeOf(const Facts& f)
{
    if (!f.pressureOk) {
        return "Für diesen Luftdruck in Ortshöhe (" + german(f.p, 1) +
               "\u00a0hPa) gibt es keine Linien gleicher Feuchte und keinen Zustandspunkt.";
    }
    // Pressure, temperature and water content are tested in turn and the first failure is named
    // alone, whereas passed limits are collected below. Call this only for a state that is not
    // drawn: without a cause the last sentence would have nothing after its colon.
    if (!std::isfinite(f.t)) {
        return "Der Zustandspunkt lässt sich nicht zeichnen, weil die Temperatur (" + fixed(f.t, 1) +
               "\u00a0°C) keine endliche Zahl ist.";
    }
    if (!std::isfinite(f.x)) {
        return "Der Zustandspunkt lässt sich nicht zeichnen, weil der Wassergehalt (" + fixed(f.x, 2) +
               "\u00a0g/kg) keine endliche Zahl ist.";
    }
    std::vector<std::string> causes = beyondLimits(f.t, f.x);
    if (f.fogBelow) {
        causes.push_back("der Nebel mit " + fixed(f.x, 2) + "\u00a0g/kg Wasser und h = " + fixed(f.h, 1) +
                         "\u00a0kJ/kg liegt unter der Isotherme von " + german(kTLowLimit, 0) + "\u00a0°C");
    }
    return "Der Zustandspunkt liegt außerhalb des Diagramms: " + joined(causes) + ".";
}

namespace {

// A sentence when the range is not the usual one, 0 to 30 g/kg and -20 to
// 50 °C: it was fitted to the points.
std::string rangeChange(const Range& r)
{
    // Exact comparison works here because these whole numbers have exact binary values.
    if (r.xmax == 30 && r.tmin == -20 && r.tmax == 50) {
        return "";
    }
    // The trailing space is needed, as the next sentence is appended directly. The minus is put in
    // by hand because this "20" does not pass through germanText.
    return std::string("Der Bereich ist den Punkten angepasst; üblich sind 0 bis 30\u00a0g/kg und ") +
           kMinus + "20 bis 50\u00a0°C. ";
}

// The description's first sentence: the pressure, the axes and the range.
std::string rangeWords(const Facts& f)
{
    // Shared by the descriptions of a single state and of a series. The temperature bounds are
    // rounded to whole degrees, while xmax may show one decimal.
    const Range& r = f.range;
    return "h,x-Diagramm nach Mollier für p = " + german(f.p, 1) +
           "\u00a0hPa: waagerecht der Wassergehalt x = 622 · e/(p " + kMinus + " e) von 0 bis " +
           german(r.xmax, 1) + "\u00a0g/kg, schräg die Isothermen von " + german(r.tmin, 0) + " bis " +
           german(r.tmax, 0) +
           "\u00a0°C, rechts der Sättigungslinie zu Nebelisothermen geknickt, mit den Linien gleicher "
           "relativer Feuchte von 10 bis 100\u00a0% (Sättigungslinie) und gleicher Enthalpie h in kJ/kg. " +
           rangeChange(r);
}

std::string stateWords(const Facts& f, const std::string& notice)
{
    std::string d = rangeWords(f);
    // `notice` is used only here, in place of the state's values.
    if (!f.stateShown) {
        return d + notice;
    }
    d += "Zustand: Temperatur " + fixed(f.t, 1) + "\u00a0°C, Wassergehalt " + fixed(f.x, 2) + "\u00a0g/kg";
    if (f.fog) {
        d += ", davon " + fixed(f.xSaturated, 2) + "\u00a0g/kg als Dampf und der Rest als Nebeltröpfchen";
    }
    // With e = 20 and p = 1000 hPa, 622 e/p is 12.44 and 622 e/(p - e) is 12.69, a difference of
    // 0.25. It is rounded after subtracting, so it can differ by 0.01 from what the two printed
    // numbers give.
    d += ", Enthalpie " + fixed(f.h, 1) + "\u00a0kJ/kg, relative Feuchte " + german(f.relF, 1) +
         "\u00a0%. Die spezifische Feuchte des Berichts, 622 · e/p, ist " + fixed(f.xReport, 2) +
         "\u00a0g/kg, um " + fixed(f.x - f.xReport, 2) + "\u00a0g/kg kleiner. ";
    // From here on the first matching case ends the text. The final sentence, for saturated air,
    // is reached by elimination, so a new reason for an undrawn dew point needs its own branch
    // before it.
    if (f.fog) {
        return d +
               "Die Luft ist übersättigt (Nebel): der Zustand liegt im Nebelgebiet auf seiner Nebelisotherme "
               "und hat keinen Taupunkt. Der Taupunkt des Berichts, " +
               fixed(f.dewReport, 1) + "\u00a0°C, kommt aus seiner Formel und liegt über der Lufttemperatur.";
    }
    if (f.dewShown) {
        return d + "Taupunkt " + fixed(f.dewReport, 1) +
               "\u00a0°C (nach dem Bericht), bei gleichem Wassergehalt auf der Sättigungslinie, mit der "
               "Senkrechten "
               "vom Zustand dorthin.";
    }
    if (!std::isfinite(f.dewReport)) {
        return d +
               "Der Taupunkt fehlt: er ist keine endliche Zahl, wie bei 0\u00a0% relativer Feuchte, wo die "
               "Luft "
               "keinen Wasserdampf enthält.";
    }
    if (f.dewBelow) {
        return d + "Der Taupunkt (nach dem Bericht " + fixed(f.dewReport, 1) +
               "\u00a0°C) liegt bei diesem Wassergehalt unter " + german(kTLowLimit, 0) +
               "\u00a0°C, außerhalb des Diagramms.";
    }
    return d + "Der Zustand liegt auf der Sättigungslinie und ist sein eigener Taupunkt; der Bericht gibt " +
           fixed(f.dewReport, 1) + "\u00a0°C an.";
}

}  // namespace

std::string descriptionOf(const Facts& f, const std::string& notice)
{
    std::string d = stateWords(f, notice);
    // The comparisons follow even when the state was replaced by its notice. Both texts begin with
    // a space, since stateWords ends without one.
    if (f.comparison.others.wall) {
        d += wallWords(f);
    }
    if (f.comparison.others.outside) {
        d += outsideWords(f);
    }
    return d;
}

std::string seriesTitleOf(const Facts& f, std::size_t readings)
{
    return headingOf(f) + ": Messreihe mit " + grouped(readings) + " Messwerten";
}

std::string seriesDescriptionOf(const Facts& f, std::size_t readings, std::size_t beyond, bool cells,
                                const std::string& span)
{
    std::string d = rangeWords(f) + "Eine Messreihe mit " + grouped(readings) + " Messwerten";
    // An empty span drops the dates and, for single points, the remark on colours too.
    if (!span.empty()) {
        d += " vom " + span;
    }
    d += cells ? ", gezählt in Feldern von 0,5\u00a0g/kg und 1\u00a0K, je dunkler, desto mehr Messwerte."
               : ", jeder ein Punkt" +
                     std::string(span.empty() ? "." : ", gefärbt vom ersten (blau) zum letzten (rot).");
    if (beyond > 0) {
        d += " " + grouped(beyond) + (beyond == 1 ? " Messwert liegt" : " Messwerte liegen") +
             " außerhalb des Diagramms (bis " + german(kXLimit, 0) + "\u00a0g/kg und von " +
             german(kTLowLimit, 0) + " bis " + german(kTHighLimit, 0) + "\u00a0°C) und " +
             (beyond == 1 ? "ist" : "sind") + " nicht eingezeichnet.";
    }
    return d;
}

// `seconds` count from 2000-01-01 00:00 and must be finite, as lround has no defined result for a
// NaN. No time zone or daylight saving is applied.
std::string dateText(double seconds, bool clock)
{
    // Howard Hinnant's civil_from_days, from days since 2000-01-01.
    const long z = std::lround(std::floor(seconds / 86400)) + 730425;
    // z counts days from 1 March of year 0, and 146097 days make 400 Gregorian years. Division
    // truncates towards zero, so a negative z is shifted first to round down. For 0 seconds, z =
    // 730425 gives era 4 and doe 146037.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes the leap days out so that 365 divides evenly into years, 0 to 399 within the era; the
    // example gives 399.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, which puts the leap day at the end of the year; five months from
    // March have 153 days. In the example doy = 306 gives mp = 10, so day 1 of month 1.
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    // January and February still belong to the year that began the previous March: 399 + 1600 + 1
    // = 2000.
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // Rounding down keeps times before 2000 right: -60 s is day -1 and minute 1439, so 31.12.1999
    // 23:59. Seconds are dropped, not rounded, so 24:00 cannot appear.
    const long minutes = std::lround(std::floor((seconds - std::floor(seconds / 86400) * 86400) / 60));
    char text[64];
    std::snprintf(text, sizeof text, "%02ld.%02ld.%04ld", day, month, year);
    if (!clock) {
        return text;
    }
    char time[48];
    std::snprintf(time, sizeof time, " %02ld:%02ld", minutes / 60, minutes % 60);
    return text + std::string(time);
}

}  // namespace hx
