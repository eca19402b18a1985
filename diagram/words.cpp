// SPDX-License-Identifier: MIT
// The h,x diagram's words: its number texts, title, description and the
// notice for a state it cannot draw. Numbers are written by printf, which
// rounds the binary value exactly on every C library, so the text is the
// same wherever it is made.
#include "chart.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace hx {
namespace {

// A value that is not finite, as the report writes it; "" for a finite one.
std::string notFinite(double value)
{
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
    if (!notFinite(value).empty()) {
        return notFinite(value);
    }
    char text[64];
    if (std::fabs(value) >= 1e6) {
        std::snprintf(text, sizeof text, "%g", value);
    } else {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    }
    std::string s = text;
    if (trim && s.find('.') != std::string::npos && s.find('e') == std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') {
            s.pop_back();
        }
    }
    if (s.find_first_of("123456789") == std::string::npos && s[0] == '-') {
        s.erase(0, 1);  // -0, -0,0
    }
    std::string out;
    for (const char c : s) {
        out += c == '.' ? std::string(",") : c == '-' ? std::string(kMinus) : std::string(1, c);
    }
    return out;
}

}  // namespace

std::string german(double value, int decimals)
{
    return germanText(value, decimals, true);
}

std::string fixed(double value, int decimals)
{
    return germanText(value, decimals, false);
}

std::string data(double value)
{
    if (!notFinite(value).empty()) {
        return notFinite(value);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string titleOf(const Facts& f)
{
    return "h,x-Diagramm für p = " + german(f.p, 1) + " hPa";
}

// One sentence naming why the state is not drawn, with the values.
std::string noticeOf(const Facts& f)
{
    if (!f.pressureOk) {
        return "Für diesen Luftdruck in Ortshöhe (" + german(f.p, 1) +
               " hPa) gibt es keine Linien gleicher Feuchte und keinen Zustandspunkt.";
    }
    if (!std::isfinite(f.t)) {
        return "Der Zustandspunkt lässt sich nicht zeichnen, weil die Temperatur (" + fixed(f.t, 1) +
               " °C) keine endliche Zahl ist.";
    }
    if (!std::isfinite(f.x)) {
        return "Der Zustandspunkt lässt sich nicht zeichnen, weil der Wassergehalt (" + fixed(f.x, 2) +
               " g/kg) keine endliche Zahl ist.";
    }
    std::vector<std::string> causes;
    if (f.t < kTLowLimit) {
        causes.push_back("die Temperatur von " + fixed(f.t, 1) + " °C liegt unter " + german(kTLowLimit, 0) +
                         " °C");
    }
    if (f.t > kTHighLimit) {
        causes.push_back("die Temperatur von " + fixed(f.t, 1) + " °C liegt über " + german(kTHighLimit, 0) +
                         " °C");
    }
    if (f.x < 0) {
        causes.push_back("der Wassergehalt von " + fixed(f.x, 2) + " g/kg ist negativ");
    }
    if (f.x > kXLimit) {
        causes.push_back("der Wassergehalt von " + fixed(f.x, 2) + " g/kg liegt über " + german(kXLimit, 0) +
                         " g/kg");
    }
    if (f.fogBelow) {
        causes.push_back("der Nebel mit " + fixed(f.x, 2) + " g/kg Wasser und h = " + fixed(f.h, 1) +
                         " kJ/kg liegt unter der Isotherme von " + german(kTLowLimit, 0) + " °C");
    }
    std::string sentence = "Der Zustandspunkt liegt außerhalb des Diagramms: ";
    for (std::size_t i = 0; i < causes.size(); ++i) {
        sentence += (i == 0 ? "" : " und ") + causes[i];
    }
    return sentence + ".";
}

std::string descriptionOf(const Facts& f, const std::string& notice)
{
    const Range& r = f.range;
    std::string d =
        "h,x-Diagramm nach Mollier für p = " + german(f.p, 1) +
        " hPa: waagerecht der Wassergehalt x = 622 · e/(p " + kMinus + " e) von 0 bis " + german(r.xmax, 0) +
        " g/kg, schräg die Isothermen von " + german(r.tmin, 0) + " bis " + german(r.tmax, 0) +
        " °C, rechts der Sättigungslinie zu Nebelisothermen geknickt, mit den Linien gleicher "
        "relativer Feuchte von 10 bis 100 % (Sättigungslinie) und gleicher Enthalpie h in kJ/kg. ";
    if (!f.stateShown) {
        return d + notice;
    }
    d += "Zustand: Temperatur " + fixed(f.t, 1) + " °C, Wassergehalt " + fixed(f.x, 2) + " g/kg";
    if (f.fog) {
        d += ", davon " + fixed(f.xSaturated, 2) + " g/kg als Dampf und der Rest als Nebeltröpfchen";
    }
    d += ", Enthalpie " + fixed(f.h, 1) + " kJ/kg, relative Feuchte " + german(f.relF, 1) +
         " %. Die spezifische Feuchte des Berichts, 622 · e/p, ist " + fixed(f.xReport, 2) + " g/kg, um " +
         fixed(f.x - f.xReport, 2) + " g/kg kleiner. ";
    if (f.fog) {
        return d +
               "Die Luft ist übersättigt (Nebel): der Zustand liegt im Nebelgebiet auf seiner Nebelisotherme "
               "und hat keinen Taupunkt. Der Taupunkt des Berichts, " +
               fixed(f.dewReport, 1) + " °C, kommt aus seiner Formel und liegt über der Lufttemperatur.";
    }
    if (f.dewShown) {
        return d + "Taupunkt " + fixed(f.dewReport, 1) +
               " °C (nach dem Bericht), bei gleichem Wassergehalt auf der Sättigungslinie, mit der "
               "Senkrechten "
               "vom Zustand dorthin.";
    }
    if (!std::isfinite(f.dewReport)) {
        return d +
               "Der Taupunkt fehlt: er ist keine endliche Zahl, wie bei 0 % relativer Feuchte, wo die Luft "
               "keinen Wasserdampf enthält.";
    }
    if (f.dewBelow) {
        return d + "Der Taupunkt (nach dem Bericht " + fixed(f.dewReport, 1) +
               " °C) liegt bei diesem Wassergehalt unter " + german(kTLowLimit, 0) +
               " °C, außerhalb des Diagramms.";
    }
    return d + "Der Zustand liegt auf der Sättigungslinie und ist sein eigener Taupunkt; der Bericht gibt " +
           fixed(f.dewReport, 1) + " °C an.";
}

}  // namespace hx
