// SPDX-License-Identifier: MIT
// Hours, not counts: a logger that writes every minute during a damp week
// and every hour afterwards must not count the damp week sixty times, and
// two days without the logger must count as nothing, and be named.
#include "season.h"

#include "chart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

namespace hx {
namespace {

constexpr double kHour = 3600;
constexpr double kDay = 86400;

std::string value(const char* key, double v, const std::string& text)
{
    return std::string("<span data-groesse=\"") + key + "\" data-wert=\"" + data(v) + "\">" + text +
           "</span>";
}

// A time as the summary writes it: "TT.MM.JJJJ hh:mm".
std::string when(double seconds)
{
    const std::string text = germanTime(seconds);
    return text.size() > 3 ? text.substr(0, text.size() - 3) : text;
}

std::string timeValue(const char* key, double seconds)
{
    return std::string("<span data-groesse=\"") + key + "\" data-wert=\"" + isoTime(seconds) + "\">" +
           when(seconds) + "</span>";
}

std::string hours(double seconds)
{
    // One decimal, the thousands grouped as German writes them: "8.760,0".
    std::string text = fixed(seconds / kHour, 1);
    for (std::size_t at = text.find(',');
         at != std::string::npos && at > 3 && std::isdigit(static_cast<unsigned char>(text[at - 4])) != 0;
         at -= 3) {
        text.insert(at - 3, ".");
    }
    return text;
}

// The middle of three values.
double middleOf(double a, double b, double c)
{
    return a < b ? (b < c ? b : a < c ? c : a) : a < c ? a : b < c ? c : b;
}

}  // namespace

double median(std::vector<double>& values)
{
    // Hoare's selection around the middle of three, on the array itself;
    // after it no value before k is larger than v[k], none after smaller.
    // Should it not have narrowed down after 64 rounds, the library's own
    // selection finishes it.
    double* const v = values.data();
    const auto n = static_cast<std::ptrdiff_t>(values.size());
    const std::ptrdiff_t k = n / 2;
    std::ptrdiff_t low = 0;
    std::ptrdiff_t high = n - 1;
    for (int round = 0; low < high; ++round) {
        if (round == 64) {
            std::nth_element(v + low, v + k, v + high + 1);
            break;
        }
        const double pivot = middleOf(v[low], v[low + (high - low) / 2], v[high]);
        std::ptrdiff_t i = low;
        std::ptrdiff_t j = high;
        while (i <= j) {
            while (v[i] < pivot) {
                ++i;
            }
            while (pivot < v[j]) {
                --j;
            }
            if (i <= j) {
                std::swap(v[i], v[j]);
                ++i;
                --j;
            }
        }
        if (k <= j) {
            high = j;
        } else if (k >= i) {
            low = i;
        } else {
            break;  // v[k] is the pivot, between the two parts
        }
    }
    const double upper = v[k];
    if (n % 2 == 1) {
        return upper;
    }
    double lower = v[0];
    for (std::ptrdiff_t i = 1; i < k; ++i) {
        lower = v[i] > lower ? v[i] : lower;
    }
    return (lower + upper) / 2;
}

YearMonth yearMonthOf(double seconds)
{
    const std::string iso = isoTime(seconds);  // [-]JJJJ-MM-TTThh:mm:ss
    const std::size_t dash = iso.find('-', 1);
    long year = 0;
    for (std::size_t i = iso[0] == '-' ? 1 : 0; i < dash && dash != std::string::npos; ++i) {
        year = year * 10 + (iso[i] - '0');
    }
    const int month = dash == std::string::npos ? 1 : (iso[dash + 1] - '0') * 10 + (iso[dash + 2] - '0');
    return {iso[0] == '-' ? -year : year, month};
}

Coverage coverageOf(const Series& s)
{
    // Plain pointers and loops: the page's build, optimised for size,
    // calls the containers' accessors as functions, too slow a million
    // times over.
    Coverage c;
    const Reading* const r = s.readings.data();
    const std::size_t n = s.readings.size();
    c.seconds.assign(n, 1.0);
    bool finite = n >= 2;
    for (std::size_t i = 0; i < n && finite; ++i) {
        finite = std::isfinite(r[i].time);
    }
    if (!finite) {
        return c;
    }
    std::vector<double> steps(n - 1);
    double* const step = steps.data();
    std::size_t m = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (r[i + 1].time > r[i].time) {
            step[m++] = r[i + 1].time - r[i].time;
        }
    }
    if (m == 0) {
        return c;  // all at one time: no time to weigh by
    }
    steps.resize(m);
    c.timed = true;
    c.step = median(steps);
    double* const w = c.seconds.data();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double d = r[i + 1].time - r[i].time;
        const double at = d < 0.0 ? 0.0 : d;       // std::max(d, 0.0)
        w[i] = 2 * c.step < at ? 2 * c.step : at;  // std::min(at, 2 * c.step)
    }
    w[n - 1] = c.step;
    return c;
}

bool gapAfter(const Series& s, const Coverage& c, std::size_t i)
{
    return c.timed && i + 1 < s.readings.size() && s.readings[i + 1].time - s.readings[i].time > 3 * c.step;
}

namespace {

// The time-weighted means of t, relative humidity and x.
void writeMeans(std::ostream& out, const Series& s, const Coverage& c)
{
    double total = 0;
    double t = 0;
    double phi = 0;
    double x = 0;
    const Reading* const readings = s.readings.data();
    const double* const seconds = c.seconds.data();
    for (std::size_t i = 0, n = s.readings.size(); i < n; ++i) {
        const Reading& r = readings[i];
        const double w = seconds[i];
        total += w;
        t += w * static_cast<double>(r.t);
        phi += w * static_cast<double>(r.relF);
        x += w * r.x;
    }
    t /= total;
    phi /= total;
    x /= total;
    out << "<p id=\"reihe-mittel\">" << (c.timed ? "Zeitlich gewichtete Mittel" : "Mittel") << ": Temperatur "
        << value("t-mittel", t, fixed(t, 1)) << "\u00a0°C, relative Feuchte "
        << value("phi-mittel", phi, fixed(phi, 1)) << "\u00a0%, Wassergehalt "
        << value("x-mittel", x, fixed(x, 2)) << "\u00a0g/kg.</p>\n";
}

// The first time each extreme of t and relative humidity is reached.
void writeWhen(std::ostream& out, const Series& s)
{
    const Reading* const r = s.readings.data();
    std::size_t tMin = 0;
    std::size_t tMax = 0;
    std::size_t phiMin = 0;
    std::size_t phiMax = 0;
    for (std::size_t i = 1, n = s.readings.size(); i < n; ++i) {
        tMin = r[i].t < r[tMin].t ? i : tMin;
        tMax = r[i].t > r[tMax].t ? i : tMax;
        phiMin = r[i].relF < r[phiMin].relF ? i : phiMin;
        phiMax = r[i].relF > r[phiMax].relF ? i : phiMax;
    }
    out << "<p id=\"reihe-extreme\">Tiefste Temperatur zuerst am " << timeValue("t-min-zeit", r[tMin].time)
        << ", höchste am " << timeValue("t-max-zeit", r[tMax].time) << "; tiefste relative Feuchte am "
        << timeValue("phi-min-zeit", r[phiMin].time) << ", höchste am "
        << timeValue("phi-max-zeit", r[phiMax].time) << ".</p>\n";
}

// The hours at or above 60, 70 and 80 % and their shares of the covered
// time.
void writeHours(std::ostream& out, const Series& s, const Coverage& c)
{
    double total = 0;
    double at[3] = {0, 0, 0};
    const Reading* const r = s.readings.data();
    const double* const w = c.seconds.data();
    for (std::size_t i = 0, n = s.readings.size(); i < n; ++i) {
        total += w[i];
        for (int k = 0; k < 3; ++k) {
            at[k] += r[i].relF >= static_cast<float>(60 + 10 * k) ? w[i] : 0;
        }
    }
    out << "<p id=\"reihe-stunden\">Erfasst " << value("stunden", total / kHour, hours(total))
        << "\u00a0Stunden; relative Feuchte";
    for (int k = 0; k < 3; ++k) {
        const std::string limit = std::to_string(60 + 10 * k);
        const double share = 100 * at[k] / total;
        out << (k == 0 ? " " : ", ") << "ab " << limit
            << "\u00a0%: " << value(("stunden-" + limit).c_str(), at[k] / kHour, hours(at[k]))
            << "\u00a0Stunden (" << value(("anteil-" + limit).c_str(), share, fixed(share, 1)) << "\u00a0%)";
    }
    out << ".</p>\n";
}

// The longest stretch of readings at or above 80 %, unbroken by a gap.
void writeStretch(std::ostream& out, const Series& s, const Coverage& c)
{
    double best = 0;
    double run = 0;
    std::size_t bestFrom = 0;
    std::size_t bestTo = 0;
    std::size_t from = 0;
    const Reading* const r = s.readings.data();
    const double* const w = c.seconds.data();
    const std::size_t n = s.readings.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (r[i].relF < 80.0f) {
            run = 0;
            continue;
        }
        from = run == 0 ? i : from;
        run += w[i];
        if (run > best) {
            best = run;
            bestFrom = from;
            bestTo = i;
        }
        run = i + 1 < n && r[i + 1].time - r[i].time > 3 * c.step ? 0 : run;  // a gap after it
    }
    out << "<p id=\"reihe-laengste\">Längste Zeit ab 80\u00a0% am Stück: "
        << value("laengste-80", best / kHour, hours(best)) << "\u00a0Stunden";
    if (best > 0) {
        out << ", von " << when(s.readings[bestFrom].time) << " bis "
            << when(s.readings[bestTo].time + c.seconds[bestTo]);
    }
    out << ".</p>\n";
}

// The gaps, with the first twenty named.
void writeGaps(std::ostream& out, const Series& s, const Coverage& c)
{
    std::size_t n = 0;
    double seconds = 0;
    std::string named;
    const Reading* const r = s.readings.data();
    for (std::size_t i = 0, size = s.readings.size(); i + 1 < size; ++i) {
        if (r[i + 1].time - r[i].time > 3 * c.step) {  // gapAfter(s, c, i), c being timed
            const double from = r[i].time;
            const double to = r[i + 1].time;
            seconds += to - from;
            if (++n <= 20) {
                named += (n == 1 ? ": " : "; ") + std::string("von ") + when(from) + " bis " + when(to) +
                         " (" + hours(to - from) + "\u00a0h)";
            }
        }
    }
    // The usual interval in whole hours, minutes or seconds where it is one.
    const double h = c.step / kHour;
    const double m = c.step / 60;
    const std::string usual = std::floor(h) == h   ? fixed(h, 0) + "\u00a0h"
                              : std::floor(m) == m ? fixed(m, 0) + "\u00a0min"
                                                   : fixed(c.step, 1) + "\u00a0s";
    out << "<p id=\"reihe-luecken\">Lücken (Abstände über dem Dreifachen des üblichen von " << usual
        << "): " << value("luecken", static_cast<double>(n), n == 0 ? "keine" : grouped(n))
        << (n == 0 ? " (" : ", zusammen ") << value("luecken-stunden", seconds / kHour, hours(seconds))
        << "\u00a0Stunden" << (n == 0 ? ")" : "") << (n > 20 ? " (die ersten 20 genannt)" : "") << named
        << ".</p>\n";
}

// A calendar day or month of the series: its covered seconds and the
// weighted sums of its means.
struct Period {
    std::string key;   // "JJJJ-MM-TT" or "JJJJ-MM"
    double first = 0;  // its first day's midnight, s
    double seconds = 0, t = 0, phi = 0, x = 0, damp = 0;
    float phiMin = 1e30f, phiMax = -1e30f;
    std::size_t days = 0;  // of a month: the calendar days with readings
};

void add(Period& p, const Reading& r, double w)
{
    p.seconds += w;
    p.t += w * static_cast<double>(r.t);
    p.phi += w * static_cast<double>(r.relF);
    p.x += w * r.x;
    p.damp += r.relF >= 80.0f ? w : 0;
    p.phiMin = r.relF < p.phiMin ? r.relF : p.phiMin;  // std::min, std::max
    p.phiMax = p.phiMax < r.relF ? r.relF : p.phiMax;
}

// The days and months, each reading in the day of its own time. Times
// are the logger's local time in seconds since 2000, so a day is a whole
// multiple of 86400 s.
void periodsOf(const Series& s, const Coverage& c, std::vector<Period>& days, std::vector<Period>& months)
{
    double day = std::nan("");
    Period* today = nullptr;
    Period* month = nullptr;
    const Reading* const readings = s.readings.data();
    const double* const w = c.seconds.data();
    for (std::size_t i = 0, n = s.readings.size(); i < n; ++i) {
        const Reading& r = readings[i];
        const double d = std::floor(r.time / kDay);
        if (!(d == day)) {
            day = d;
            const std::string iso = isoTime(d * kDay);
            days.push_back({iso.substr(0, 10), d * kDay});
            if (months.empty() || months.back().key != iso.substr(0, 7)) {
                months.push_back({iso.substr(0, 7), d * kDay});
            }
            ++months.back().days;
            today = &days.back();
            month = &months.back();
        }
        add(*today, r, w[i]);
        add(*month, r, w[i]);
    }
}

// The mean and the largest range of relative humidity within a day,
// over the days covered for at least 20 hours.
void writeDailyRange(std::ostream& out, const std::vector<Period>& days)
{
    std::size_t n = 0;
    double sum = 0;
    const Period* widest = nullptr;
    for (const Period& d : days) {
        if (d.seconds >= 20 * kHour) {
            ++n;
            sum += static_cast<double>(d.phiMax - d.phiMin);
            widest = widest == nullptr || d.phiMax - d.phiMin > widest->phiMax - widest->phiMin ? &d : widest;
        }
    }
    out << "<p id=\"reihe-tagesspanne\">Tagesspanne der relativen Feuchte (die höchste eines Tages weniger "
           "die tiefste)";
    if (n == 0) {
        out << ": kein Tag ist für mindestens 20\u00a0Stunden erfasst.</p>\n";
        return;
    }
    const double mean = sum / static_cast<double>(n);
    const double span = static_cast<double>(widest->phiMax - widest->phiMin);
    out << ", über " << (n == 1 ? "den " : "die ") << grouped(n) << (n == 1 ? "\u00a0Tag" : "\u00a0Tage")
        << " mit Messungen über mindestens 20\u00a0Stunden: im Mittel "
        << value("phi-tagesspanne-mittel", mean, fixed(mean, 1)) << "\u00a0%, am größten "
        << value("phi-tagesspanne-max", span, fixed(span, 1)) << "\u00a0% am " << widest->key.substr(8, 2)
        << '.' << widest->key.substr(5, 2) << '.' << widest->key.substr(0, 4) << ".</p>\n";
}

int daysIn(long year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string cell(const char* key, double v, int decimals)
{
    return std::string("<td data-groesse=\"") + key + "\" data-wert=\"" + data(v) + "\">" +
           fixed(v, decimals) + "</td>";
}

// A row for each calendar month: its means, hours at or above 80 %, its
// maximum, and the days it covers; a mean of 80 % or more marked.
void writeMonths(std::ostream& out, const std::vector<Period>& months)
{
    static const char* const names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    static const char* const shortNames[] = {"Jan.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                             "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};
    // Short heads and names, so that the table fits 360 px.
    out << "<table id=\"reihe-monate\">\n<caption>Monate: zeitlich gewichtete Mittel, Stunden ab 80\u00a0% "
           "und "
           "höchste relative Feuchte</caption>\n<thead><tr><th scope=\"col\">Monat</th>"
           "<th scope=\"col\">t °C</th><th scope=\"col\">φ %</th><th scope=\"col\">x g/kg</th>"
           "<th scope=\"col\">Std. ab 80\u00a0%</th><th scope=\"col\">φ max. %</th>"
           "<th scope=\"col\">Tage</th></tr></thead>\n<tbody>\n";
    std::string mould;
    for (const Period& m : months) {
        const auto [year, month] = yearMonthOf(m.first);
        const double phi = m.phi / m.seconds;
        const std::string year4 = ' ' + m.key.substr(0, 4);
        const bool damp = phi >= 80;
        mould += damp ? (mould.empty() ? "" : ", ") + std::string(names[month - 1]) + year4 : "";
        const auto all = static_cast<std::size_t>(daysIn(year, month));
        out << "<tr data-monat=\"" << m.key << '"' << (damp ? " data-urteil=\"schimmel\"" : "")
            << "><th scope=\"row\">" << shortNames[month - 1] << year4 << "</th>"
            << cell("t-mittel", m.t / m.seconds, 1) << cell("phi-mittel", phi, 1)
            << cell("x-mittel", m.x / m.seconds, 2) << cell("stunden-80", m.damp / kHour, 1)
            << cell("phi-max", static_cast<double>(m.phiMax), 1) << "<td data-groesse=\"tage\" data-wert=\""
            << m.days << "\">" << (m.days < all ? grouped(m.days) + " von " + grouped(all) : "alle")
            << "</td></tr>\n";
    }
    out << "</tbody>\n</table>\n<p id=\"reihe-schimmel\">Nach DIN EN ISO 13788 ist eine Oberfläche "
           "schimmelgefährdet, wenn ihre monatlich gemittelte relative Feuchte 80\u00a0% erreicht. "
        << (mould.empty() ? "Kein Monat erreicht sie hier." : "Hier erreicht: " + mould + ".")
        << " Gemessen ist die Luft am Logger: An einer kälteren Wand ist ihre relative Feuchte höher.</p>\n";
}

}  // namespace

bool writeSeason(std::ostream& out, const Series& s)
{
    const Coverage c = coverageOf(s);
    writeMeans(out, s, c);
    if (!c.timed) {
        return false;
    }
    writeHours(out, s, c);
    writeWhen(out, s);
    writeStretch(out, s, c);
    writeGaps(out, s, c);
    std::vector<Period> days;
    std::vector<Period> months;
    periodsOf(s, c, days, months);
    writeDailyRange(out, days);
    writeMonths(out, months);
    return true;
}

}  // namespace hx
