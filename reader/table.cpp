// SPDX-License-Identifier: MIT
#include "table.h"

#include "field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>

namespace {

// ---- Text ---------------------------------------------------------------------

// The passes over a whole file read its bytes through a plain pointer:
// the page's build, optimised for size, calls a string's accessors as
// functions, which for 100 MB would keep the page from answering for
// seconds.
constexpr std::uint64_t kOnes = 0x0101010101010101U;
constexpr std::uint64_t kHigh = 0x8080808080808080U;

// Eight bytes from s, in whichever order: the tests below look at each.
std::uint64_t eight(const char* s)
{
    std::uint64_t word = 0;
    std::memcpy(&word, s, sizeof word);
    return word;
}

// Whether one of a word's bytes is below n (n at most 128), or is b.
bool anyBelow(std::uint64_t word, unsigned n)
{
    return ((word - kOnes * n) & ~word & kHigh) != 0;
}

bool anyIs(std::uint64_t word, unsigned b)
{
    return anyBelow(word ^ (kOnes * b), 1);
}

bool validUtf8(const std::string& text)
{
    const auto* const s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        if (i + 8 <= size && (eight(text.data() + i) & kHigh) == 0) {
            i += 8;  // eight ASCII bytes
            continue;
        }
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > size) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 after its byte-order mark, as spreadsheets save "Unicode text":
// pairs of surrogates joined, a lone one as U+FFFD, an odd last byte left.
std::string fromUtf16(const std::string& bytes, bool big)
{
    const auto unit = [&bytes, big](std::size_t at) {
        const auto a = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
        const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1]));
        return big ? (a << 8 | b) : (b << 8 | a);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        std::uint32_t code = unit(i);
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        appendUtf8(out, code);
    }
    return out;
}

// Windows-1252 as UTF-8: 0x80 to 0x9F as the code page has them (the five
// it leaves unassigned as U+FFFD), the rest as Latin-1.
std::string fromWindows1252(const std::string& s)
{
    static constexpr std::array<std::uint16_t, 32> k80 = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c);
    }
    return out;
}

// Lines ending in CR LF, LF or CR; the last one may have no end. Each as
// where it begins and its length.
std::vector<std::pair<std::size_t, std::size_t>> splitLines(const std::string& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    const char* const s = text.data();
    const std::size_t size = text.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i) {
        while (i + 8 <= size && !anyIs(eight(s + i), '\n') && !anyIs(eight(s + i), '\r')) {
            i += 8;  // no line ends among the next eight bytes
        }
        if (i < size && (s[i] == '\n' || s[i] == '\r')) {
            lines.emplace_back(start, i - start);
            if (s[i] == '\r' && i + 1 < size && s[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < size) {
        lines.emplace_back(start, size - start);
    }
    return lines;
}

std::string trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The fields of a line: a field in double quotes may hold the separator,
// and "" stands for one quote; unquoted fields lose their blanks around.
std::vector<std::string> splitFields(const std::string& line, char separator)
{
    if (line.find('"') == std::string::npos) {
        // No quotes, as in most lines: each field between two separators,
        // its blanks around trimmed, cut out whole (the loop below builds
        // it a character at a time, several times slower in the page).
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            const std::size_t to = line.find(separator, from);
            const std::size_t end = to == std::string::npos ? line.size() : to;
            const std::size_t first = line.find_first_not_of(" \t", from);
            if (first == std::string::npos || first >= end) {
                fields.emplace_back();
            } else {
                fields.push_back(line.substr(first, line.find_last_not_of(" \t", end - 1) + 1 - first));
            }
            if (to == std::string::npos) {
                return fields;
            }
            from = to + 1;
        }
    }
    std::vector<std::string> fields;
    std::string field;
    bool inside = false;     // inside quotes
    bool wasQuoted = false;  // the field began with a quote
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inside) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                inside = false;
            } else {
                field += c;
            }
        } else if (c == '"' && trimmed(field).empty()) {
            inside = wasQuoted = true;
            field.clear();
        } else if (c == separator) {
            fields.push_back(wasQuoted ? field : trimmed(field));
            field.clear();
            wasQuoted = false;
        } else if (wasQuoted && (c == ' ' || c == '\t')) {
            // blanks after the closing quote
        } else {
            field += c;
        }
    }
    fields.push_back(wasQuoted ? field : trimmed(field));
    return fields;
}

std::string lower(const std::string& s)
{
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

bool contains(const std::string& s, const char* part)
{
    return s.find(part) != std::string::npos;
}

bool endsWith(const std::string& s, const char* end)
{
    const std::string e(end);
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

const char* const kDegree = "\xC2\xB0";  // °

// The number of a cell and the unit it ends in, if one: "21,3 °C",
// "293,15 K", "48 %", "48 %rF", "48 % rH". A cell without a unit, or with
// one not known here, is given back whole (and then is no number).
std::string numberPart(const std::string& cell, Unit& unit)
{
    unit = Unit::unknown;
    std::string s = trimmed(cell);
    const std::size_t last = s.find_last_of("0123456789.,");
    if (last == std::string::npos || last + 1 == s.size()) {
        return s;
    }
    std::string tail;
    for (const char c : lower(s.substr(last + 1))) {
        if (c != ' ' && c != '\t') {
            tail += c;
        }
    }
    const std::string degree(kDegree);
    if (tail == degree + "c") {
        unit = Unit::celsius;
    } else if (tail == degree + "f") {
        unit = Unit::fahrenheit;
    } else if (tail == "k") {
        unit = Unit::kelvin;
    } else if (tail == "%" || tail == "%rf" || tail == "%rh" || tail == "%r.f." || tail == "%r.h.") {
        unit = Unit::percent;
    } else {
        return s;
    }
    return s.substr(0, last + 1);
}

bool isNumber(const std::string& field)
{
    Unit unit = Unit::unknown;
    float value = 0;
    return readField(numberPart(field, unit).c_str(), value) == Field::ok;
}

bool hasNumber(const std::vector<std::string>& fields)
{
    return std::any_of(fields.begin(), fields.end(), isNumber);
}

const std::string& fieldAt(const std::vector<std::string>& fields, int column)
{
    static const std::string none;
    return column >= 0 && static_cast<std::size_t>(column) < fields.size()
               ? fields[static_cast<std::size_t>(column)]
               : none;
}

// ---- The table's shape --------------------------------------------------------

// How a separator splits the last lines of the file, where the data are:
// the most frequent number of fields, and how many lines have it.
struct Split {
    std::size_t fields = 0, lines = 0;
};

Split splitOf(const std::vector<std::string>& lines, char separator)
{
    std::map<std::size_t, std::size_t> counts;
    for (const std::string& line : lines) {
        if (!trimmed(line).empty()) {
            ++counts[splitFields(line, separator).size()];
        }
    }
    Split best;
    for (const auto& [fields, n] : counts) {
        if (fields >= 2 && n > best.lines) {
            best = {fields, n};
        }
    }
    return best;
}

// The header's words for each quantity.
bool namesTime(const std::string& name)
{
    const std::string n = lower(name);
    return contains(n, "zeit") || contains(n, "datum") || contains(n, "date") || contains(n, "time");
}

// A temperature that is not the air's: the dew point, or the wet bulb's
// ("Feuchtkugeltemperatur" holds "feucht" and "temp" both).
bool namesDewPoint(const std::string& n)
{
    return contains(n, "taupunkt") || contains(n, "dew") || contains(n, "feuchtkugel") ||
           contains(n, "wet bulb") || contains(n, "wetbulb") || contains(n, "wet-bulb");
}

bool namesTemperature(const std::string& name)
{
    const std::string n = lower(name);
    const std::string degree(kDegree);
    return !namesDewPoint(n) && !contains(n, "stempel") &&
           (contains(n, "temp") || contains(n, (degree + "c").c_str()) ||
            contains(n, (degree + "f").c_str()) || contains(n, "celsius") || contains(n, "fahrenheit") ||
            contains(n, "kelvin") || trimmed(n) == "t" || n.compare(0, 2, "t ") == 0 ||
            n.compare(0, 2, "t[") == 0);
}

bool namesHumidity(const std::string& name)
{
    const std::string n = lower(name);
    if (contains(n, "abs") || contains(n, "g/m") || namesDewPoint(n)) {
        return false;
    }
    if (contains(n, "feucht") || contains(n, "humid") || contains(n, "%")) {
        return true;
    }
    // "RH", "rF", "r.F." as a word of their own
    std::string word;
    for (const char c : n + " ") {
        if ((c >= 'a' && c <= 'z') || c == '.') {
            word += c;
            continue;
        }
        if (word == "rh" || word == "rf" || word == "r.f." || word == "r.f" || word == "r.h.") {
            return true;
        }
        word.clear();
    }
    return false;
}

// A column naming the sensor, channel, device, transmitter or logger of
// each line, in German or English.
bool namesSensor(const std::string& name)
{
    const std::string n = lower(trimmed(name));
    if (namesTemperature(name) || namesHumidity(name) || namesTime(name)) {
        return false;
    }
    const char* const words[] = {"sensor", "f\xC3\xBChler", "fuehler",    "kanal",       "channel",
                                 "device", "ger\xC3\xA4t",  "geraet",     "transmitter", "sender",
                                 "logger", "station",       "messstelle", "probe"};
    return std::any_of(std::begin(words), std::end(words),
                       [&n](const char* word) { return n.compare(0, std::string(word).size(), word) == 0; });
}

// The temperature's unit named by its header: "Temperature_Fahrenheit",
// "T [°F]", "Temperatur (K)", "Temperatur [°C]".
Unit temperatureUnitOf(const std::string& name)
{
    const std::string n = lower(name);
    const std::string degree(kDegree);
    if (contains(n, "fahrenheit") || contains(n, (degree + "f").c_str()) || contains(n, "[f]") ||
        contains(n, "(f)") || endsWith(n, "_f") || endsWith(n, " f")) {
        return Unit::fahrenheit;
    }
    if (contains(n, "kelvin") || contains(n, "[k]") || contains(n, "(k)") || endsWith(n, "_k") ||
        endsWith(n, " k")) {
        return Unit::kelvin;
    }
    if (contains(n, (degree + "c").c_str()) || contains(n, "celsius") || contains(n, "[c]") ||
        contains(n, "(c)") || endsWith(n, "_c") || endsWith(n, " c") || contains(n, "degc")) {
        return Unit::celsius;
    }
    return Unit::unknown;
}

// The humidity's unit named by its header: "%", or a fraction of 1.
Unit humidityUnitOf(const std::string& name)
{
    const std::string n = lower(name);
    if (contains(n, "%")) {
        return Unit::percent;
    }
    if (contains(n, "0-1") || contains(n, "0..1") || contains(n, "fraction") || contains(n, "anteil")) {
        return Unit::fraction;
    }
    return Unit::unknown;
}

int firstColumn(const std::vector<std::string>& header, bool (*names)(const std::string&))
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (names(header[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The columns of numbers and of dates, from the first data lines.
void columnsFromData(Table& table)
{
    constexpr std::size_t kSample = 50;
    const std::size_t n = std::min(kSample, table.lines.size());
    std::vector<std::size_t> numbers(table.header.size());
    std::vector<std::size_t> times(table.header.size());
    for (std::size_t k = 0; k < n; ++k) {
        const std::vector<std::string> fields = table.fields(k);
        for (std::size_t i = 0; i < fields.size() && i < numbers.size(); ++i) {
            numbers[i] += isNumber(fields[i]) ? 1U : 0U;
            times[i] += std::isnan(readTime(fields[i])) ? 0U : 1U;
        }
    }
    std::vector<int> numeric;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (n > 0 && numbers[i] * 2 > n) {  // more numbers than not
            numeric.push_back(static_cast<int>(i));
        } else if (n > 0 && times[i] * 2 > n && table.timeColumn < 0) {
            table.timeColumn = static_cast<int>(i);
        }
    }
    if (table.tColumn < 0 && table.phiColumn < 0 && numeric.size() >= 2) {
        table.tColumn = numeric[0];
        table.phiColumn = numeric[1];
    }
}

// The lines looked at to find a table's form: its first and last ones.
std::vector<std::size_t> sampleLines(const Table& table)
{
    constexpr std::size_t kSample = 200;
    std::vector<std::size_t> sample;
    for (std::size_t k = 0; k < table.lines.size(); ++k) {
        if (k < kSample || k + kSample >= table.lines.size()) {
            sample.push_back(k);
        }
    }
    return sample;
}

std::string quoted(const std::string& text)
{
    return "\xE2\x80\x9E" + text + "\xE2\x80\x9C";  // „…“
}

std::string columnWords(const Table& table, int column)
{
    const std::string& name = table.header[static_cast<std::size_t>(column)];
    return "Spalte " + std::to_string(column + 1) + (name.empty() ? "" : " " + quoted(name));
}

// The units of the temperature and humidity columns: the header's, else
// the cells' own; a humidity whose every value is at most 1 is a fraction.
// A temperature above 60 in a column whose unit nothing tells is most
// likely °F or K and is refused, never used as °C.
void findUnits(Table& table)
{
    table.tUnit = temperatureUnitOf(table.header[static_cast<std::size_t>(table.tColumn)]);
    table.phiUnit = humidityUnitOf(table.header[static_cast<std::size_t>(table.phiColumn)]);
    bool fraction = true;
    std::size_t humidities = 0;
    std::string hot;
    for (const std::size_t k : sampleLines(table)) {
        const std::vector<std::string> fields = table.fields(k);
        Unit unit = Unit::unknown;
        float v = 0;
        if (readField(numberPart(fieldAt(fields, table.tColumn), unit).c_str(), v) == Field::ok) {
            table.tUnit = table.tUnit == Unit::unknown ? unit : table.tUnit;
            hot = hot.empty() && unit == Unit::unknown && v > 60 ? fieldAt(fields, table.tColumn) : hot;
        }
        if (readField(numberPart(fieldAt(fields, table.phiColumn), unit).c_str(), v) == Field::ok) {
            table.phiUnit = table.phiUnit == Unit::unknown ? unit : table.phiUnit;
            fraction = fraction && unit == Unit::unknown && v >= 0 && v <= 1;
            ++humidities;
        }
    }
    if (table.phiUnit == Unit::unknown) {
        table.phiUnit = fraction && humidities > 0 ? Unit::fraction : Unit::percent;
    }
    if (table.tUnit == Unit::unknown && !hot.empty()) {
        table.error =
            "Die Temperatur in " + columnWords(table, table.tColumn) + " hat Werte über 60 (etwa " +
            quoted(hot) +
            "), und weder die Kopfzeile noch die Werte nennen eine Einheit. Vermutlich sind es Grad "
            "Fahrenheit (°F) oder Kelvin (K), nicht °C. Bitte die Einheit in die Kopfzeile schreiben, "
            "etwa „Temperatur [°F]“.";
    }
}

// Field `column` of line k as Table::fields gives it; without splitting
// the whole line where it holds no quote, as most do.
std::string columnOf(const Table& table, std::size_t k, int column)
{
    const char* at = table.text.data() + table.lines[k].begin;
    const char* const end = at + table.lines[k].length;
    if (std::find(at, end, '"') != end) {
        return fieldAt(table.fields(k), column);
    }
    for (int c = 0; c < column; ++c) {
        at = std::find(at, end, table.separator);
        if (at == end) {
            return "";
        }
        ++at;
    }
    return trimmed(std::string(at, std::find(at, end, table.separator)));
}

// A sensor column: named so, holding more than one value (and not a
// reading's number in every line, as a column of values would).
void findSensors(Table& table)
{
    constexpr std::size_t kMostSensors = 64;
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        const int column = static_cast<int>(i);
        if (column == table.tColumn || column == table.phiColumn || column == table.timeColumn ||
            column == table.clockColumn || !namesSensor(table.header[i])) {
            continue;
        }
        std::vector<std::string> seen;
        for (std::size_t k = 0; k < table.lines.size() && seen.size() <= kMostSensors; ++k) {
            const std::string value = columnOf(table, k, column);
            if (std::find(seen.begin(), seen.end(), value) == seen.end()) {
                seen.push_back(value);
            }
        }
        if (seen.size() > 1 && seen.size() <= kMostSensors) {
            table.sensorColumn = column;
            table.sensors = std::move(seen);
            table.sensor = 0;
            return;
        }
    }
}

// A clock time alone, "14:05" or "14:05:30", as seconds of the day.
double clockOf(const std::string& text)
{
    const std::string s = trimmed(text);
    return s.empty() || !(s[0] >= '0' && s[0] <= '9') || contains(s, "-") || !contains(s, ":")
               ? std::nan("")
               : readTime("2000-01-01 " + s);
}

// A date without a clock time, as its midnight.
double dayOf(const std::string& text)
{
    return contains(text, ":") ? std::nan("") : readTime(text);
}

// A spreadsheet's serial day number (days since 1899-12-30, the fraction
// the time of day), "46023" or "46023,5": only from 1927 to 2173, so that
// a column counting the lines is not read as dates. To the second.
double serialOf(const std::string& text)
{
    const std::string s = trimmed(text);
    double value = 0;
    double scale = 0;  // of the next digit after the point; 0 before it
    for (const char c : s) {
        if (c >= '0' && c <= '9' && scale == 0) {
            value = value * 10 + (c - '0');
        } else if (c >= '0' && c <= '9') {
            scale /= 10;
            value += (c - '0') * scale;
        } else if ((c == '.' || c == ',') && scale == 0) {
            scale = 1;
        } else {
            return std::nan("");
        }
    }
    if (s.empty() || value < 10000 || value > 100000) {
        return std::nan("");
    }
    return std::round((value - 36526) * 86400);  // 36526: 2000-01-01
}

// Decodes the bytes to UTF-8 text; false, with the error, if they are none.
bool decodeText(const std::string& bytes, Table& table)
{
    if (bytes.empty()) {
        table.error =
            "Die Datei ist leer. Bitte die Datei wählen, in die der Logger seine Messwerte geschrieben hat.";
        return false;
    }
    const bool little = bytes.compare(0, 2, "\xFF\xFE") == 0;
    const bool big = bytes.compare(0, 2, "\xFE\xFF") == 0;
    // UTF-16 converted into a string of its own; any other file read in
    // place, not copied (it may be 100 MB).
    const std::string converted = little || big ? fromUtf16(bytes, big) : std::string();
    const std::string& text = little || big ? converted : bytes;
    std::size_t controls = 0;
    const char* const s = text.data();
    for (std::size_t i = 0, size = text.size(); i < size; ++i) {
        if (i + 8 <= size && !anyBelow(eight(s + i), 0x20)) {
            i += 7;  // no control character among these eight bytes
            continue;
        }
        const auto u = static_cast<unsigned char>(s[i]);
        controls += u < 0x20 && u != '\t' && u != '\n' && u != '\r' ? 1U : 0U;
    }
    if (text.find('\0') != std::string::npos || controls * 100 > text.size()) {
        table.error =
            "Das ist keine Textdatei (vielleicht ein Bild oder ein Programm). Bitte eine Tabelle als "
            "Text wählen, etwa CSV, wie sie der Logger oder eine Tabellenkalkulation speichert.";
        return false;
    }
    if (little || big) {
        table.text = text;
        table.encoding = little ? "UTF-16 LE" : "UTF-16 BE";
        return true;
    }
    table.text = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
    table.encoding = "UTF-8";
    if (!validUtf8(table.text)) {
        table.text = fromWindows1252(table.text);
        table.encoding = "Windows-1252";
    }
    return true;
}

using Spans = std::vector<std::pair<std::size_t, std::size_t>>;

// The separator, from the first and last lines: the file's own lines
// about the logger come first, the data last. Sets the error if the file
// has one column only.
Split findSeparator(Table& table, const Spans& spans)
{
    constexpr std::size_t kSample = 200;
    std::vector<std::string> sample;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (i < kSample || i + kSample >= spans.size()) {
            sample.push_back(table.text.substr(spans[i].first, spans[i].second));
        }
    }
    Split best;
    for (const char separator : {';', '\t', ','}) {
        const Split split = splitOf(sample, separator);
        if (split.lines > best.lines) {
            best = split;
            table.separator = separator;
        }
    }
    // One column of numbers with a decimal comma splits at the comma alike.
    const bool decimalCommas = table.separator == ',' && best.fields == 2 &&
                               std::count_if(sample.begin(), sample.end(), isNumber) * 2 >
                                   static_cast<std::ptrdiff_t>(sample.size());
    if (best.fields < 2 || decimalCommas) {
        table.error =
            "In der Datei steht nur eine Spalte. Gebraucht werden mindestens Temperatur und relative "
            "Feuchte, getrennt durch Semikolon, Tabulator oder Komma.";
    }
    return best;
}

// The data: from the first line that has the fields and a number, the
// header just before it if it names its columns; the decimal sign.
bool findData(Table& table, const Spans& spans, const Split& best)
{
    const auto lineText = [&table, &spans](std::size_t i) {
        return table.text.substr(spans[i].first, spans[i].second);
    };
    std::size_t first = spans.size();
    for (std::size_t i = 0; i < spans.size() && first == spans.size(); ++i) {
        const std::vector<std::string> fields = splitFields(lineText(i), table.separator);
        if (fields.size() == best.fields && hasNumber(fields)) {
            first = i;
        }
    }
    if (first == spans.size()) {
        table.error =
            "In der Datei steht keine Spalte mit Zahlen. Bitte eine Tabelle mit Temperatur und relativer "
            "Feuchte wählen.";
        return false;
    }
    std::size_t headerAt = first;
    while (headerAt > 0 && trimmed(lineText(headerAt - 1)).empty()) {
        --headerAt;
    }
    table.header.assign(best.fields, "");
    if (headerAt > 0) {
        std::vector<std::string> header = splitFields(lineText(headerAt - 1), table.separator);
        if (header.size() == best.fields) {
            table.header = std::move(header);
        }
    }
    table.lines.reserve(spans.size() - first);
    const char* const text = table.text.data();
    const std::pair<std::size_t, std::size_t>* const span = spans.data();
    for (std::size_t i = first, n = spans.size(); i < n; ++i) {
        const char* const begin = text + span[i].first;
        const char* const end = begin + span[i].second;
        if (std::find_if(begin, end, [](char c) { return c != ' ' && c != '\t'; }) != end) {
            table.lines.push_back({span[i].first, span[i].second, i + 1});
        }
    }
    return true;
}

void findDecimal(Table& table)
{
    table.decimal = '.';
    if (table.separator == ',') {
        return;
    }
    constexpr std::size_t kSample = 200;
    for (std::size_t k = 0; k < table.lines.size() && k < kSample && table.decimal == '.'; ++k) {
        for (const std::string& field : table.fields(k)) {
            if (contains(field, ",") && isNumber(field)) {
                table.decimal = ',';
            }
        }
    }
}

// Why a field cannot be used, from the field reader's verdict.
std::string refusal(const char* quantity, const std::string& text, Field verdict)
{
    switch (verdict) {
        case Field::empty:
            return std::string(quantity) + " fehlt";
        case Field::overflow:
            return std::string(quantity) + " " + quoted(text) + " ist zu groß";
        default:
            return std::string(quantity) + " " + quoted(text) + " ist keine Zahl";
    }
}

const char* unitName(Unit unit)
{
    switch (unit) {
        case Unit::celsius:
            return "°C";
        case Unit::fahrenheit:
            return "°F";
        case Unit::kelvin:
            return "K";
        default:
            return "%";
    }
}

// The days of a month of the Gregorian calendar: February has 29 in a
// year divisible by 4, except a century not divisible by 400.
int daysInMonth(int year, int month)
{
    if (month == 2) {
        return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
    }
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// Days from 2000-01-01 to a date of the civil calendar (Howard Hinnant's
// days_from_civil).
long daysFromCivil(int year, int month, int day)
{
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long>(era) * 146097 + doe - 730425;  // 730425: 2000-03-01 less 60 days
}

// Civil date and time of seconds since 2000-01-01 00:00 (Howard Hinnant's
// civil_from_days).
struct Civil {
    long year;
    int month, day, hour, minute, second;
};

Civil civilOf(double seconds)
{
    const double whole = std::floor(seconds);
    const auto days = static_cast<long>(std::floor(whole / 86400));
    const auto rest = static_cast<long>(whole - static_cast<double>(days) * 86400);
    const long z = days + 730425;  // days since 0000-03-01
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0),
            month,
            static_cast<int>(doy - (153 * mp + 2) / 5 + 1),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

// ---- Home-automation histories ------------------------------------------------

// One state per line, as home-automation histories write them: an entity
// (its name holding the quantity and the device), its state, its time.
struct State {
    std::string value;
    double seconds;
    std::size_t line;  // in the file
    std::size_t device;
};

int columnNamed(const std::vector<std::string>& header, std::initializer_list<const char*> names)
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string h = lower(trimmed(header[i]));
        if (std::any_of(names.begin(), names.end(), [&h](const char* name) { return h == name; })) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The device of an entity named for its quantity, "sensor.bad_temperature"
// and "sensor.bad_luftfeuchtigkeit" both "bad"; 0 no such name, 1 a
// temperature, 2 a humidity.
int quantityOf(const std::string& entity, std::string& device)
{
    const std::string n = lower(entity);
    for (const char* word : {"relative_humidity", "luftfeuchtigkeit", "luftfeuchte", "humidity",
                             "feuchtigkeit", "feuchte", "temperature", "temperatur", "temp"}) {
        const std::size_t at = n.find(word);
        if (at != std::string::npos) {
            device = n.substr(0, at) + n.substr(at + std::string(word).size());
            device = device.compare(0, 7, "sensor.") == 0 ? device.substr(7) : device;
            const std::size_t first = device.find_first_not_of("_-. ");
            device = first == std::string::npos
                         ? ""
                         : device.substr(first, device.find_last_not_of("_-. ") - first + 1);
            return word[0] == 't' ? 1 : 2;
        }
    }
    return 0;
}

void drop(Table& table, std::size_t line, const std::string& reason)
{
    ++table.dropped;
    if (table.droppedReasons.size() < 20) {
        table.droppedReasons.emplace_back(line, reason);
    }
}

// Pairs each humidity with the latest temperature of its device if that is
// at most one logging interval (the median step between the device's
// temperatures) older; as the lines of a table of time, t, phi, device.
std::string pairedStates(Table& table, const std::vector<State>& t, const std::vector<State>& phi,
                         const std::vector<std::string>& devices, std::vector<std::size_t>& numbers)
{
    std::vector<const State*> sorted(t.size());
    std::transform(t.begin(), t.end(), sorted.begin(), [](const State& s) { return &s; });
    // Stable, so that states of one device at one time keep the file's
    // order in every standard library (the page's and the program's).
    std::stable_sort(sorted.begin(), sorted.end(), [](const State* a, const State* b) {
        return a->device != b->device ? a->device < b->device : a->seconds < b->seconds;
    });
    std::vector<std::size_t> begin(devices.size() + 1, sorted.size());  // each device's first temperature
    std::vector<double> interval(devices.size(), 0);
    for (std::size_t i = sorted.size(); i-- > 0;) {
        begin[sorted[i]->device] = i;
    }
    for (std::size_t d = devices.size(); d-- > 0;) {
        begin[d] = std::min(begin[d], begin[d + 1]);
        std::vector<double> steps;
        for (std::size_t i = begin[d] + 1; i < begin[d + 1]; ++i) {
            steps.push_back(sorted[i]->seconds - sorted[i - 1]->seconds);
        }
        const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
        std::nth_element(steps.begin(), middle, steps.end());
        interval[d] = steps.empty() ? 0 : *middle;
    }
    std::string text = "Zeit;Temperatur;relative Feuchte;Sensor\n";
    for (const State& h : phi) {
        const State* latest = nullptr;
        const auto first = sorted.begin() + static_cast<std::ptrdiff_t>(begin[h.device]);
        const auto end =
            std::upper_bound(first, sorted.begin() + static_cast<std::ptrdiff_t>(begin[h.device + 1]),
                             h.seconds, [](double at, const State* s) { return at < s->seconds; });
        latest = end == first ? nullptr : *(end - 1);
        if (latest == nullptr || h.seconds - latest->seconds > interval[h.device]) {
            drop(table, h.line,
                 "die relative Feuchte " + quoted(h.value) +
                     " hat keine Temperatur desselben Geräts, die höchstens ein Messintervall älter ist");
            continue;
        }
        text += isoTime(h.seconds) + ';' + latest->value + ';' + h.value + ';' + devices[h.device] + '\n';
        numbers.push_back(h.line);
    }
    return text;
}
// An entity of a home-automation history: its name, what it measures (1
// a temperature, 2 a humidity, 0 neither) and its device's number.
struct Entity {
    std::string name;
    int quantity;
    std::size_t device;
};

// A history of states: read as the table of its pairs, or false if the
// header is not one of an entity, its state and a time.
bool readHistory(Table& table)
{
    const int entity = columnNamed(table.header, {"entity_id", "entity", "entit\xC3\xA4t"});
    const int state = columnNamed(table.header, {"state", "zustand", "value", "wert"});
    const int time = columnNamed(table.header, {"last_changed", "last_updated", "time", "timestamp", "zeit"});
    if (entity < 0 || state < 0 || time < 0) {
        return false;
    }
    std::vector<State> t;
    std::vector<State> phi;
    std::vector<std::string> devices;
    std::vector<Entity> entities;  // the few a history has, each read once
    for (std::size_t k = 0; k < table.lines.size(); ++k) {
        std::vector<std::string> fields = table.fields(k);
        const std::string& name = fieldAt(fields, entity);
        auto known = std::find_if(entities.begin(), entities.end(),
                                  [&name](const Entity& e) { return e.name == name; });
        if (known == entities.end()) {
            std::string device;
            const int quantity = quantityOf(name, device);
            std::replace(device.begin(), device.end(), ';', ',');
            const auto index =
                static_cast<std::size_t>(std::find(devices.begin(), devices.end(), device) - devices.begin());
            if (index == devices.size()) {
                devices.push_back(device);
            }
            entities.push_back({name, quantity, index});
            known = entities.end() - 1;
            if (entities.size() > 64) {  // not the history of a few devices: no list to search
                entities.erase(entities.begin(), entities.end() - 1);
                known = entities.begin();
            }
        }
        std::string value = fieldAt(fields, state);
        std::replace(value.begin(), value.end(), ';', ',');
        const double seconds = readTime(fieldAt(fields, time));
        const std::size_t line = table.lines[k].number;
        const bool word = value.empty() || (value[0] >= 'A' && value[0] <= 'z');
        const std::string v = word ? lower(value) : "";
        const Entity& e = *known;
        if (e.quantity == 0) {
            drop(table, line, quoted(name) + " ist weder Temperatur noch Feuchte");
        } else if (value.empty() || v == "unavailable" || v == "unknown") {
            drop(table, line, "der Zustand " + quoted(value) + " ist kein Messwert");
        } else if (std::isnan(seconds)) {
            drop(table, line, "keine Zeit, " + quoted(fieldAt(fields, time)) + ": keine Messung");
        } else {
            (e.quantity == 1 ? t : phi).push_back({std::move(value), seconds, line, e.device});
        }
    }
    std::vector<std::size_t> numbers;
    Table pairs = readTable(pairedStates(table, t, phi, devices, numbers));
    for (std::size_t k = 0; k < pairs.lines.size() && k < numbers.size(); ++k) {
        pairs.lines[k].number = numbers[k];
    }
    pairs.error =
        pairs.error.empty() ? "" : "Der Verlauf hat keine Feuchte mit einer Temperatur desselben Geräts.";
    pairs.encoding = table.encoding;
    pairs.dropped = table.dropped;
    pairs.droppedReasons = std::move(table.droppedReasons);
    pairs.form = "ein Verlauf der Hausautomation, je Gerät Feuchte und Temperatur nach der Zeit gepaart";
    table = std::move(pairs);
    return true;
}

}  // namespace

std::vector<std::string> Table::fields(std::size_t k) const
{
    return splitFields(text.substr(lines[k].begin, lines[k].length), separator);
}

double Table::timeOf(const std::vector<std::string>& fields) const
{
    if (timeColumn < 0) {
        return std::nan("");
    }
    const std::string& date = fieldAt(fields, timeColumn);
    if (serialDates) {
        return serialOf(date);
    }
    if (clockColumn >= 0) {
        return dayOf(date) + clockOf(fieldAt(fields, clockColumn));
    }
    return readTime(date);
}

std::string Table::timeTextOf(const std::vector<std::string>& fields) const
{
    if (serialDates) {
        return germanTime(timeOf(fields));
    }
    return fieldAt(fields, timeColumn) + (clockColumn >= 0 ? " " + fieldAt(fields, clockColumn) : "");
}

bool Table::ofSensor(const std::vector<std::string>& fields) const
{
    return sensorColumn < 0 || sensor >= sensors.size() || fieldAt(fields, sensorColumn) == sensors[sensor];
}

std::string readTemperature(const Table& table, const std::string& cell, float& celsius)
{
    Unit unit = Unit::unknown;
    float v = 0;
    const Field verdict = readField(numberPart(cell, unit).c_str(), v);
    if (verdict != Field::ok) {
        return refusal("die Temperatur", cell, verdict);
    }
    if (unit == Unit::percent) {
        return "die Temperatur " + quoted(cell) + " hat die Einheit einer Feuchte";
    }
    if (unit != Unit::unknown && table.tUnit != Unit::unknown && unit != table.tUnit) {
        return "die Temperatur " + quoted(cell) + " widerspricht der Einheit der Spalte, " +
               unitName(table.tUnit);
    }
    unit = unit == Unit::unknown ? table.tUnit : unit;
    if (unit == Unit::unknown && v > 60) {
        return "die Temperatur " + quoted(cell) +
               " ist über 60, ohne Einheit: vielleicht °F oder K, nicht °C";
    }
    // In double, then rounded once to the float the engine reads.
    celsius = unit == Unit::fahrenheit ? static_cast<float>((static_cast<double>(v) - 32) * 5 / 9)
              : unit == Unit::kelvin   ? static_cast<float>(static_cast<double>(v) - 273.15)
                                       : v;
    return "";
}

std::string readHumidity(const Table& table, const std::string& cell, float& percent)
{
    Unit unit = Unit::unknown;
    float v = 0;
    const Field verdict = readField(numberPart(cell, unit).c_str(), v);
    if (verdict != Field::ok) {
        return refusal("die relative Feuchte", cell, verdict);
    }
    if (unit != Unit::unknown && unit != Unit::percent) {
        return "die relative Feuchte " + quoted(cell) + " hat die Einheit einer Temperatur";
    }
    if (unit == Unit::unknown && table.phiUnit == Unit::fraction && v > 1) {
        return "die relative Feuchte " + quoted(cell) + " ist größer als 1 in einer Spalte von Anteilen";
    }
    if (unit == Unit::percent && table.phiUnit == Unit::fraction) {
        return "die relative Feuchte " + quoted(cell) + " widerspricht der Spalte, die Anteile von 1 hat";
    }
    percent = unit != Unit::percent && table.phiUnit == Unit::fraction
                  ? static_cast<float>(static_cast<double>(v) * 100)
                  : v;
    return "";
}

namespace {

// A time as text: German (TT.MM.JJJJ hh:mm:ss) or ISO 8601; "" for none.
std::string timeText(double seconds, bool iso)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > 3e11) {
        return "";
    }
    const Civil c = civilOf(seconds);
    char text[48];
    if (iso) {
        std::snprintf(text, sizeof text, "%04ld-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                      c.minute, c.second);
    } else {
        std::snprintf(text, sizeof text, "%02d.%02d.%04ld %02d:%02d:%02d", c.day, c.month, c.year, c.hour,
                      c.minute, c.second);
    }
    return text;
}

}  // namespace

std::string germanTime(double seconds)
{
    return timeText(seconds, false);
}

std::string isoTime(double seconds)
{
    return timeText(seconds, true);
}

double readTime(const std::string& text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double second = 0;
    const std::string s = trimmed(text);
    std::size_t at = 0;
    const auto digits = [&s, &at](std::size_t most, int& value) {
        std::size_t n = 0;
        value = 0;
        while (at < s.size() && n < most && s[at] >= '0' && s[at] <= '9') {
            value = value * 10 + (s[at++] - '0');
            ++n;
        }
        return n;
    };
    const auto take = [&s, &at](const char* choices) {
        if (at < s.size() && s[at] != '\0' && std::strchr(choices, s[at]) != nullptr) {
            ++at;
            return true;
        }
        return false;
    };
    const std::size_t first = digits(4, year);
    if (first == 4 && take("-")) {  // ISO: year-month-day
        if (digits(2, month) != 2 || !take("-") || digits(2, day) != 2) {
            return std::nan("");
        }
    } else if ((first == 1 || first == 2) && take(".")) {  // German: day.month.year
        day = year;
        std::size_t yearDigits = 0;
        if (digits(2, month) == 0 || !take(".") || ((yearDigits = digits(4, year)) != 4 && yearDigits != 2)) {
            return std::nan("");
        }
        year += yearDigits == 2 ? 2000 : 0;
    } else {
        return std::nan("");
    }
    if (take("T ,")) {
        take(" ");
        int whole = 0;
        if (digits(2, hour) == 0 || !take(":") || digits(2, minute) != 2) {
            return std::nan("");
        }
        if (take(":") && digits(2, whole) == 2) {
            second = whole;
            if (take(".,")) {
                int fraction = 0;
                const std::size_t places = digits(3, fraction);
                second += fraction / std::pow(10.0, static_cast<double>(places));
            }
        }
    }
    take("Z");
    if (at != s.size() || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second >= 60) {
        return std::nan("");
    }
    const long days = daysFromCivil(year, month, day);
    return static_cast<double>(days) * 86400 + hour * 3600.0 + minute * 60.0 + second;
}

void findTimeForm(Table& table)
{
    table.clockColumn = -1;
    table.serialDates = false;
    table.timed = false;
    if (table.timeColumn < 0 || static_cast<std::size_t>(table.timeColumn) >= table.header.size()) {
        table.timeColumn = -1;
        return;
    }
    // Of the first lines: how many of each column are a date alone, a
    // clock alone, a serial day.
    constexpr std::size_t kSample = 50;
    const std::size_t n = std::min(kSample, table.lines.size());
    const std::size_t columns = table.header.size();
    std::vector<std::size_t> days(columns);
    std::vector<std::size_t> clocks(columns);
    std::vector<std::size_t> serials(columns);
    for (std::size_t k = 0; k < n; ++k) {
        const std::vector<std::string> fields = table.fields(k);
        for (std::size_t i = 0; i < fields.size() && i < columns; ++i) {
            days[i] += std::isnan(dayOf(fields[i])) ? 0U : 1U;
            clocks[i] += std::isnan(clockOf(fields[i])) ? 0U : 1U;
            serials[i] += std::isnan(serialOf(fields[i])) ? 0U : 1U;
        }
    }
    const auto most = [n](const std::vector<std::size_t>& counts, std::size_t i) {
        return counts[i] * 2 > n;
    };
    const auto first = [&most, columns](const std::vector<std::size_t>& counts) {
        for (std::size_t i = 0; i < columns; ++i) {
            if (most(counts, i)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const auto chosen = static_cast<std::size_t>(table.timeColumn);
    if (most(clocks, chosen) && first(days) >= 0) {  // the clock's column chosen: with its date
        table.clockColumn = table.timeColumn;
        table.timeColumn = first(days);
    } else if (most(days, chosen) && first(clocks) >= 0) {
        table.clockColumn = first(clocks);
    } else if (most(serials, chosen)) {
        table.serialDates = true;
    }
    std::size_t timed = 0;
    for (std::size_t k = 0; k < n; ++k) {
        timed += std::isnan(table.timeOf(table.fields(k))) ? 0U : 1U;
    }
    // Most lines, or the first: a few summary rows at the end of a short
    // file do not make its readings untimed.
    table.timed = timed * 2 > n || (n > 0 && !std::isnan(table.timeOf(table.fields(0))));
}

bool readTableStep(TableReading& reading, const std::string& bytes)
{
    Table& table = reading.table;
    switch (reading.step++) {
        case 0:
            return !decodeText(bytes, table);
        case 1:
            reading.spans = splitLines(table.text);
            return false;
        case 2: {
            const Split best = findSeparator(table, reading.spans);
            const bool done = !table.error.empty() || !findData(table, reading.spans, best);
            reading.spans = {};  // the lines' places are in table.lines now
            return done || readHistory(table);
        }
        default:
            break;
    }
    findDecimal(table);
    table.tColumn = firstColumn(table.header, namesTemperature);
    table.phiColumn = firstColumn(table.header, namesHumidity);
    table.timeColumn = firstColumn(table.header, namesTime);
    table.named = table.tColumn >= 0 && table.phiColumn >= 0;
    if (!table.named) {
        table.tColumn = table.phiColumn = -1;
        columnsFromData(table);
    }
    if (table.tColumn < 0 || table.phiColumn < 0) {
        table.error = "Die Datei hat keine zwei Spalten mit Zahlen für Temperatur und relative Feuchte.";
        return true;
    }
    findUnits(table);
    findTimeForm(table);
    findSensors(table);
    return true;
}

Table readTable(const std::string& bytes)
{
    TableReading reading;
    while (!readTableStep(reading, bytes)) {
    }
    return std::move(reading.table);
}
