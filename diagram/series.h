// SPDX-License-Identifier: MIT
// A logger's measurement series: each data line of its table one reading
// of temperature and relative humidity at the page's place, calculated as
// the report calculates it; its summary, and its result file.
#ifndef FEUMAT_SERIES_H
#define FEUMAT_SERIES_H

#include "table.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace hx {

// One used line: what the summary and the diagram need of it. Its fifteen
// results are calculated again for the result file, by the same code.
struct Reading {
    std::size_t index;  // of its line in Table::lines
    double time;        // seconds since 2000; NaN without a time column
    float t, relF;      // °C, %
    float TP;           // the report's dew point, °C
    double x;           // water content 622 e / (p - e), g/kg
};

struct Omitted {
    std::size_t line;
    std::string reason;  // German, with the field's text quoted
};

struct Series {
    const Table* table;
    float hNN, pNN;        // the place: altitude (m) and sea-level pressure (hPa)
    float pO;              // its pressure, hPa
    std::size_t next = 0;  // the table line to calculate next
    std::size_t omitted = 0;
    std::size_t others = 0;        // lines of the sensors not chosen
    std::vector<Omitted> reasons;  // the first kReasons lines left out
    std::vector<Reading> readings;
};

constexpr std::size_t kReasons = 20;

// A series of the table's lines at the place, none calculated yet.
Series seriesOf(const Table& table, float hNN, float pNN);

// Calculates up to `count` more lines; returns how many lines are done.
std::size_t calculateLines(Series& series, std::size_t count);

// The summary's section of the page, as HTML: what was found in the file,
// the lines read, used and left out, the first and last time, minimum,
// median and maximum of t, relative humidity, x and dew point, and the
// shares at or above 60, 70 and 80 %. The file's own text is written with
// &, < and > as character references.
void writeSummary(std::ostream& out, const Series& series);

// The result file, as a German spreadsheet opens it: for each used line
// its time (when the table has a time column) as "TT.MM.JJJJ hh:mm:ss",
// t and relative humidity, then the export file's fifteen values; the
// export file's column names and units as the header, its separator, its
// number text (%g) with a decimal comma, each line ending in LF. Written in parts, readings
// `from` to `from + count`, the header with the first, so that the page
// stays responsive for a million lines.
void writeSeriesFile(std::ostream& out, const Series& series, std::size_t from = 0,
                     std::size_t count = SIZE_MAX);

// A count with its thousands grouped by points, as German writes it:
// "52.560".
std::string grouped(std::size_t n);

// HTML text: &, < and > as character references (for text, not for
// attribute values).
std::string escaped(const std::string& text);

}  // namespace hx

#endif
