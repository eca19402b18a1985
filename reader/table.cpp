// SPDX-License-Identifier: MIT
#include "table.h"

#include "field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace {

// ---- Text ---------------------------------------------------------------------

bool validUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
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
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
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
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.emplace_back(start, i - start);
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.emplace_back(start, text.size() - start);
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
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the field began with a quote
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && trimmed(field).empty()) {
            quoted = wasQuoted = true;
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

bool isNumber(const std::string& field)
{
    float value = 0;
    return readField(field.c_str(), value) == Field::ok;
}

bool hasNumber(const std::vector<std::string>& fields)
{
    return std::any_of(fields.begin(), fields.end(), isNumber);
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

bool namesDewPoint(const std::string& n)
{
    return contains(n, "taupunkt") || contains(n, "dew");
}

bool namesTemperature(const std::string& name)
{
    const std::string n = lower(name);
    return !namesDewPoint(n) && (contains(n, "temp") ||
                                 contains(n,
                                          "\xC2\xB0"
                                          "c") ||
                                 contains(n, "celsius") || trimmed(n) == "t" || n.compare(0, 2, "t ") == 0 ||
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

}  // namespace

std::vector<std::string> Table::fields(std::size_t k) const
{
    return splitFields(text.substr(lines[k].begin, lines[k].length), separator);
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
        if (at < s.size() && std::string(choices).find(s[at]) != std::string::npos) {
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
    if (at != s.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second >= 60) {
        return std::nan("");
    }
    // Days from 2000-01-01 by the civil calendar (Howard Hinnant's days_from_civil).
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe - 730425;  // 730425: 2000-03-01 less 60 days
    return static_cast<double>(days) * 86400 + hour * 3600.0 + minute * 60.0 + second;
}

Table readTable(const std::string& bytes)
{
    Table table;
    if (bytes.empty()) {
        table.error =
            "Die Datei ist leer. Bitte die Datei wählen, in die der Logger seine Messwerte geschrieben hat.";
        return table;
    }
    const std::size_t controls =
        static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 && c != '\t' && c != '\n' && c != '\r';
        }));
    if (bytes.find('\0') != std::string::npos || controls * 100 > bytes.size()) {
        table.error =
            "Das ist keine Textdatei (vielleicht ein Bild oder ein Programm). Bitte eine Tabelle als "
            "Text wählen, etwa CSV, wie sie der Logger oder eine Tabellenkalkulation speichert.";
        return table;
    }
    std::string text = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
    table.encoding = "UTF-8";
    if (!validUtf8(text)) {
        text = fromWindows1252(text);
        table.encoding = "Windows-1252";
    }
    table.text = std::move(text);
    const auto spans = splitLines(table.text);
    const auto lineText = [&table, &spans](std::size_t i) {
        return table.text.substr(spans[i].first, spans[i].second);
    };
    // The shape from the first and last lines: the file's own lines about
    // the logger come first, the data last.
    constexpr std::size_t kSample = 200;
    std::vector<std::string> sample;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (i < kSample || i + kSample >= spans.size()) {
            sample.push_back(lineText(i));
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
        return table;
    }

    // The data: from the first line that has the fields and a number, the
    // header just before it if it names its columns.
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
        return table;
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
    for (std::size_t i = first; i < spans.size(); ++i) {
        const auto begin = table.text.begin() + static_cast<std::ptrdiff_t>(spans[i].first);
        if (std::any_of(begin, begin + static_cast<std::ptrdiff_t>(spans[i].second),
                        [](char c) { return c != ' ' && c != '\t'; })) {
            table.lines.push_back({spans[i].first, spans[i].second, i + 1});
        }
    }
    table.decimal = '.';
    if (table.separator != ',') {
        for (std::size_t k = 0; k < table.lines.size() && k < kSample && table.decimal == '.'; ++k) {
            for (const std::string& field : table.fields(k)) {
                if (contains(field, ",") && isNumber(field)) {
                    table.decimal = ',';
                }
            }
        }
    }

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
    }
    return table;
}
