// SPDX-License-Identifier: MIT
// Each line of a series is calculated by the report's own calculate(),
// through the same engine operations as a reading typed into the page, so
// its numbers are the report's and the export file's to the bit.
#include "series.h"

#include "chart.h"
#include "field.h"
#include "physics.h"
#include "report.h"
#include "season.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <sstream>
#include <utility>

namespace hx {
namespace {

std::string fieldOf(const std::vector<std::string>& fields, int column)
{
    return column >= 0 && static_cast<std::size_t>(column) < fields.size()
               ? fields[static_cast<std::size_t>(column)]
               : "";
}

// The page's own readings, kept while a series uses the report's variables
// and given back, calculated again, when it is done.
class KeepReadings {
public:
    KeepReadings() = default;
    KeepReadings(const KeepReadings&) = delete;
    KeepReadings& operator=(const KeepReadings&) = delete;
    ~KeepReadings()
    {
        ::hNN = kept_[0];
        ::pNN = kept_[1];
        ::t = kept_[2];
        ::relF = kept_[3];
        calculate();
    }

private:
    float kept_[4] = {::hNN, ::pNN, ::t, ::relF};
};

}  // namespace

Series seriesOf(const Table& table, float hNN, float pNN)
{
    Series s;
    s.table = &table;
    s.hNN = hNN;
    s.pNN = pNN;
    s.pO = engine().pOrt(hNN, pNN);
    return s;
}

std::size_t calculateLines(Series& s, std::size_t count)
{
    const Table& table = *s.table;
    const KeepReadings keep;
    ::hNN = s.hNN;
    ::pNN = s.pNN;
    for (const std::size_t end = std::min(table.lines.size(), s.next + count); s.next < end; ++s.next) {
        const std::vector<std::string> fields = table.fields(s.next);
        if (!table.ofSensor(fields)) {
            ++s.others;
            continue;
        }
        const double time = table.timeOf(fields);
        std::string reason;
        if (table.timed && table.timeColumn >= 0 && std::isnan(time)) {
            // A summary row, a repeated header or a comment among readings
            // with times: no reading.
            reason = "keine Zeit, " +
                     std::string(fieldOf(fields, table.timeColumn).empty()
                                     ? "leer"
                                     : "\xE2\x80\x9E" + fieldOf(fields, table.timeColumn) + "\xE2\x80\x9C") +
                     ": keine Messung";
        } else {
            reason = readTemperature(table, fieldOf(fields, table.tColumn), ::t);
            if (reason.empty()) {
                reason = readHumidity(table, fieldOf(fields, table.phiColumn), ::relF);
            }
        }
        if (!reason.empty()) {
            ++s.omitted;
            if (s.reasons.size() < kReasons) {
                s.reasons.push_back({table.lines[s.next].number, reason});
            }
            continue;
        }
        calculate();
        s.readings.push_back({s.next, time, ::t, ::relF, ::TP,
                              waterContent(static_cast<double>(::pD), static_cast<double>(::pO))});
    }
    return s.next;
}

std::string grouped(std::size_t n)
{
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, ".");
    }
    return digits;
}

std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

// Minimum, median and maximum of the finite values; NaN for none.
struct Spread {
    double min, median, max;
};

// Of each reading's value of one quantity. Plain pointers and loops: the
// page's build, optimised for size, calls the containers' accessors and
// the algorithms' comparisons as functions, too slow a million times over.
Spread spreadOf(const Series& s, double (*of)(const Reading&))
{
    const Reading* const r = s.readings.data();
    const std::size_t used = s.readings.size();
    std::vector<double> values(used);
    double* const v = values.data();
    std::size_t n = 0;
    for (std::size_t i = 0; i < used; ++i) {
        const double x = of(r[i]);
        v[n] = x;
        n += std::isfinite(x) ? 1U : 0U;
    }
    if (n == 0) {
        const double none = std::nan("");
        return {none, none, none};
    }
    // The first smallest and the last largest, as std::minmax_element.
    double low = v[0];
    double high = v[0];
    for (std::size_t i = 1; i < n; ++i) {
        low = v[i] < low ? v[i] : low;
        high = v[i] < high ? high : v[i];
    }
    values.resize(n);
    // By selection, not by sorting; a median of zero as +0, whichever
    // zero the selection meets first.
    const double middle = median(values);
    return {low, middle == 0 ? 0.0 : middle, high};
}

std::string value(const char* key, double v, const std::string& text)
{
    return std::string("<span data-groesse=\"") + key + "\" data-wert=\"" + data(v) + "\">" + text +
           "</span>";
}

const char* separatorName(char separator)
{
    return separator == ';' ? "Semikolon" : separator == ',' ? "Komma" : "Tabulator";
}

std::string columnName(const Table& table, int column)
{
    const std::string& name = table.header[static_cast<std::size_t>(column)];
    return name.empty()
               ? "Spalte " + std::to_string(column + 1)
               : "Spalte " + std::to_string(column + 1) + " \xE2\x80\x9E" + escaped(name) + "\xE2\x80\x9C";
}

// A select of the table's columns, for changing what was found.
void columnSelect(std::ostream& out, const Table& table, const char* id, const char* label, int chosen,
                  bool none)
{
    out << "<label for=\"" << id << "\">" << label << "</label> <select id=\"" << id << "\">";
    if (none) {
        out << "<option value=\"-1\"" << (chosen < 0 ? " selected=\"\"" : "") << ">keine</option>";
    }
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        out << "<option value=\"" << i << '"' << (static_cast<int>(i) == chosen ? " selected=\"\"" : "")
            << '>' << columnName(table, static_cast<int>(i)) << "</option>";
    }
    out << "</select>\n";
}

}  // namespace

namespace {

// Text for an attribute's value in double quotes.
std::string attribute(const std::string& text)
{
    std::string out;
    for (const char c : escaped(text)) {
        out += c == '"' ? std::string("&quot;") : std::string(1, c);
    }
    return out;
}

std::string quotedText(const std::string& text)
{
    return "\xE2\x80\x9E" + escaped(text) + "\xE2\x80\x9C";  // „…“
}

// What was found in the file, its units when converted, and the selects
// for its columns and sensors.
void writeFound(std::ostream& out, const Series& s)
{
    const Table& table = *s.table;
    out << "<h2>Messreihe</h2>\n<p id=\"reihe-erkannt\">Erkannt: Temperatur in "
        << columnName(table, table.tColumn) << ", relative Feuchte in " << columnName(table, table.phiColumn);
    if (table.timeColumn >= 0) {
        out << ", Zeit in " << columnName(table, table.timeColumn);
        if (table.clockColumn >= 0) {
            out << " und " << columnName(table, table.clockColumn);
        }
    }
    out << "; Trennzeichen " << separatorName(table.separator) << ", Dezimalzeichen "
        << (table.decimal == ',' ? "Komma" : "Punkt") << ", " << table.encoding << ", "
        << grouped(table.lines.size()) << " Datenzeilen.</p>\n";
    if (!table.form.empty()) {
        out << "<p id=\"reihe-form\">Gelesen als " << table.form << ".</p>\n";
    }
    std::string units;
    if (table.tUnit == Unit::fahrenheit || table.tUnit == Unit::kelvin) {
        units = std::string("Temperatur in ") + (table.tUnit == Unit::kelvin ? "K" : "°F") +
                ", umgerechnet in °C";
    }
    if (table.phiUnit == Unit::fraction) {
        units += (units.empty() ? "Relative" : "; relative") +
                 std::string(" Feuchte als Anteil von 1, umgerechnet in %");
    }
    if (!units.empty()) {
        out << "<p id=\"reihe-einheiten\">" << units << ".</p>\n";
    }
    out << "<p class=\"spalten\">";
    columnSelect(out, table, "reihe-spalte-t", "Temperatur:", table.tColumn, false);
    columnSelect(out, table, "reihe-spalte-phi", "relative Feuchte:", table.phiColumn, false);
    columnSelect(out, table, "reihe-spalte-zeit", "Zeit:", table.timeColumn, true);
    if (table.sensorColumn >= 0) {
        out << "<label for=\"reihe-sensor\">Sensor:</label> <select id=\"reihe-sensor\">";
        for (std::size_t i = 0; i < table.sensors.size(); ++i) {
            out << "<option value=\"" << i << '"' << (i == table.sensor ? " selected=\"\"" : "") << '>'
                << escaped(table.sensors[i]) << "</option>";
        }
        out << "</select>\n";
    }
    out << "</p>\n";
}

// The lines read, used and left out; the sensor; the first and last time.
void writeCounts(std::ostream& out, const Series& s)
{
    const Table& table = *s.table;
    const std::size_t used = s.readings.size();
    const std::size_t read = table.lines.size() + table.dropped - s.others;
    const std::size_t omitted = s.omitted + table.dropped;
    out << "<p>" << value("zeilen", static_cast<double>(read), grouped(read)) << " Zeilen gelesen, "
        << value("verwendet", static_cast<double>(used), grouped(used)) << " verwendet, "
        << value("ausgelassen", static_cast<double>(omitted), grouped(omitted)) << " ausgelassen.</p>\n";
    if (table.sensorColumn >= 0 && table.sensor < table.sensors.size()) {
        const std::string& name = table.sensors[table.sensor];
        out << "<p id=\"reihe-sensor-name\">Sensor <span data-groesse=\"sensor\" data-wert=\""
            << attribute(name) << "\">" << quotedText(name) << "</span> aus "
            << columnName(table, table.sensorColumn) << ", einer von " << grouped(table.sensors.size())
            << "; " << grouped(s.others) << " Zeilen der anderen nicht verwendet, nie gemischt.</p>\n";
    }
    if (table.timeColumn >= 0 && used > 0) {
        const auto time = [&table](const char* id, const char* key, const Reading& r) {
            const std::string iso = isoTime(r.time);
            return std::string("<span id=\"") + id + '"' +
                   (iso.empty() ? ""
                                : std::string(" data-groesse=\"") + key + "\" data-wert=\"" + iso + '"') +
                   '>' + escaped(table.timeTextOf(table.fields(r.index))) + "</span>";
        };
        out << "<p>Von " << time("reihe-von", "beginn", s.readings.front()) << " bis "
            << time("reihe-bis", "ende", s.readings.back()) << ".</p>\n";
    }
}

// Minimum, median and maximum of t, relative humidity, x and dew point.
void writeSpreads(std::ostream& out, const Series& s)
{
    out << "<table>\n<thead><tr><th scope=\"col\">Größe</th><th scope=\"col\">Minimum</th>"
           "<th scope=\"col\">Median</th><th scope=\"col\">Maximum</th></tr></thead>\n<tbody>\n";
    struct Row {
        const char* name;
        const char* key;
        double (*of)(const Reading&);
        int decimals;
    };
    const Row rows[] = {
        {"Temperatur (°C)", "t", [](const Reading& r) { return static_cast<double>(r.t); }, 1},
        {"relative Feuchte (%)", "phi", [](const Reading& r) { return static_cast<double>(r.relF); }, 1},
        {"Wassergehalt x (g/kg)", "x", [](const Reading& r) { return r.x; }, 2},
        {"Taupunkt (°C)", "tp", [](const Reading& r) { return static_cast<double>(r.TP); }, 1}};
    for (const Row& row : rows) {
        const Spread spread = spreadOf(s, row.of);
        out << "<tr><th scope=\"row\">" << row.name << "</th>";
        for (const auto& [suffix, v] : {std::pair{"-min", spread.min}, std::pair{"-median", spread.median},
                                        std::pair{"-max", spread.max}}) {
            out << "<td data-groesse=\"" << row.key << suffix << "\" data-wert=\"" << data(v) << "\">"
                << fixed(v, row.decimals) << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

// The shares at or above 60, 70 and 80 % relative humidity.
void writeShares(std::ostream& out, const Series& s)
{
    const std::size_t used = s.readings.size();
    out << "<p>Relative Feuchte";
    for (const int limit : {60, 70, 80}) {
        const auto n = static_cast<std::size_t>(
            std::count_if(s.readings.begin(), s.readings.end(),
                          [limit](const Reading& r) { return r.relF >= static_cast<float>(limit); }));
        const double share = 100.0 * static_cast<double>(n) / static_cast<double>(used);
        const std::string key = "anteil-" + std::to_string(limit);
        out << (limit == 60 ? " " : ", ") << "ab " << limit << "\u00a0%: " << grouped(n)
            << (n == 1 ? " Messwert (" : " Messwerte (") << value(key.c_str(), share, fixed(share, 1))
            << "\u00a0%)";
    }
    out << ".</p>\n";
}

// The lines left out, the reader's and the series', by their numbers.
void writeReasons(std::ostream& out, const Series& s)
{
    const Table& table = *s.table;
    std::vector<std::pair<std::size_t, std::string>> reasons = table.droppedReasons;
    std::transform(s.reasons.begin(), s.reasons.end(), std::back_inserter(reasons),
                   [](const Omitted& o) { return std::make_pair(o.line, o.reason); });
    if (reasons.empty()) {
        return;
    }
    std::stable_sort(reasons.begin(), reasons.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    reasons.resize(std::min(reasons.size(), kReasons));
    const std::size_t omitted = s.omitted + table.dropped;
    out << "<p>Ausgelassen"
        << (omitted > reasons.size() ? " (die ersten " + grouped(reasons.size()) + ")" : "")
        << ":</p>\n<ul id=\"reihe-ausgelassen\">\n";
    for (const auto& [line, reason] : reasons) {
        out << "<li>Zeile " << grouped(line) << ": " << escaped(reason) << "</li>\n";
    }
    out << "</ul>\n";
}

}  // namespace

void writeSummary(std::ostream& out, const Series& s)
{
    writeFound(out, s);
    writeCounts(out, s);
    if (!s.readings.empty()) {
        writeSpreads(out, s);
        if (!writeSeason(out, s)) {
            writeShares(out, s);
        }
    } else {
        out << "<p class=\"fehler\">Keine Zeile ließ sich verwenden. Bitte die Spalten für Temperatur und "
               "relative "
               "Feuchte prüfen.</p>\n";
    }
    writeReasons(out, s);
}

namespace {

// A number and its ";" as writeNumber writes it, in the stream's default
// format, which is printf's %g, but with a decimal comma: appended to a string, which is several
// times quicker for a million lines than the stream.
void appendNumber(std::string& out, float value)
{
    if (std::isnan(value)) {
        out += "-nan;";
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g;", static_cast<double>(value));
    // With a decimal comma, as a German spreadsheet reads a number.
    for (char* c = text; *c != '\0'; ++c) {
        *c = *c == '.' ? ',' : *c;
    }
    out += text;
}

}  // namespace

void writeSeriesFile(std::ostream& out, const Series& s, std::size_t from, std::size_t count)
{
    const Table& table = *s.table;
    const bool timed = table.timeColumn >= 0;
    const KeepReadings keep;
    if (from == 0) {
        // The export file's own header: its first two lines.
        std::ostringstream exportFile;
        writeExport(exportFile, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        const std::string header = exportFile.str();
        const std::size_t names = header.find('\n');
        const std::size_t units = header.find('\n', names + 1);
        out << (timed ? "Zeit;" : "") << "Temperatur;relative Luftfeuchtigkeit;"
            << header.substr(0, names + 1) << (timed ? ";" : "") << "Grad Celsius;%;"
            << header.substr(names + 1, units - names);
    }
    ::hNN = s.hNN;
    ::pNN = s.pNN;
    std::string line;
    const std::size_t end = from + std::min(count, s.readings.size() - std::min(from, s.readings.size()));
    for (std::size_t i = from; i < end; ++i) {
        const Reading& r = s.readings[i];
        ::t = r.t;
        ::relF = r.relF;
        calculate();
        line.clear();
        if (timed) {
            // As a German spreadsheet reads a time; the file's text where
            // the column holds none.
            line = germanTime(r.time);
            if (line.empty()) {
                line = table.timeTextOf(table.fields(r.index));
                std::replace(line.begin(), line.end(), ';', ',');
            }
            line += ';';
        }
        for (const float v : {r.t, r.relF, pO, LD, tK, pS, Sd, pD, Berechnung._dru, TP, TP2, spezF1, spezF2,
                              Berechnung._feu2, saettF1, saettF2, aequT}) {
            appendNumber(line, v);
        }
        line += '\n';
        out << line;
    }
}

}  // namespace hx
