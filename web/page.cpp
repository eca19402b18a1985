// SPDX-License-Identifier: MIT
// The browser page's calls into the program, compiled to WebAssembly: the
// four fields read as the console reads them, the console's report and
// export file, from the console's own code; the comparisons with a surface
// and the outside air, from the optional fields; and the h,x diagram of it
// all.
#include "compare.h"
#include "field.h"
#include "hx.h"
#include "report.h"
#include "series.h"
#include "table.h"
#include "timeline.h"
#include "treatment.h"

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace {

std::string report;      // the last report text
std::string exportFile;  // the bytes of its export file
std::string section;     // its comparisons, HTML
std::string answer;      // its answer at a glance, HTML
std::string chart;       // the h,x diagram of its state, SVG

hx::Others others{};  // the optional readings: given or not, and their values
bool given[3];        // which of the optional fields were read, not empty

// The air treatment: each step's kind (-1: none) and fields t, phi and
// share as read; the volume flow, given or not.
int kinds[hx::kChainSteps] = {-1, -1, -1, -1};
hx::StepInput stepFields[hx::kChainSteps];
hx::Treatment treatment{};
std::string processText;

hx::Room room()
{
    return {pO, t, relF, pS, pD, TP, spezF2};
}

// The measurement series loaded last, and its texts; while its file is
// read, its bytes and the reading's steps.
std::string seriesBytes;
std::unique_ptr<TableReading> reading;
float placeH, placeP;  // the place's altitude and pressure when it was begun
std::unique_ptr<Table> table;
std::unique_ptr<hx::Series> series;
std::string seriesText;

}  // namespace

extern "C" {

// Reads field `index` into its reading: 0 altitude, 1 sea-level pressure,
// 2 temperature, 3 relative humidity; the optional 4 surface temperature,
// 5 outside temperature and 6 outside relative humidity. Returns the Field
// verdict: 0 ok, 1 empty, 2 not one number, 3 too large for a float. A
// refused field leaves its reading as it was; an empty optional one is not
// given.
int feumat_read(int index, const char* text)
{
    float* const readings[] = {&hNN, &pNN, &t, &relF, &others.tWall, &others.tOut, &others.relFOut};
    if (index < 0 || index > 6) {
        return static_cast<int>(Field::invalid);
    }
    const Field verdict = readField(text, *readings[index]);
    if (index >= 4 && verdict != Field::invalid && verdict != Field::overflow) {
        given[index - 4] = verdict == Field::ok;
        others.wall = given[0];
        others.outside = given[1] && given[2];
    }
    return static_cast<int>(verdict);
}

// Calculates from the four readings; returns the report, from the line of
// asterisks to the last unit, as the console prints it.
const char* feumat_report()
{
    std::ostringstream out;
    writeReport(out);
    report = out.str();
    std::ostringstream file;
    writeExport(file, pO, LD, tK, pS, Sd, pD, Berechnung._dru, TP, TP2, spezF1, spezF2, Berechnung._feu2,
                saettF1, saettF2, aequT);
    exportFile = file.str();
    return report.c_str();
}

// The export file of the last report, byte for byte the console's file.
const char* feumat_export()
{
    return exportFile.c_str();
}

// The last report's comparisons, as the section's HTML; "" when no
// optional reading is given.
const char* feumat_comparison()
{
    std::ostringstream out;
    hx::writeComparison(out, hx::compare(room(), others));
    section = out.str();
    return section.c_str();
}

// Reads field `which` of step `index` (0 to 3): 0 its temperature, 1 its
// relative humidity, 2 its share; or with index 4 the volume flow (an
// empty one is none). Returns the Field verdict, as feumat_read.
int feumat_step_read(int index, int which, const char* text)
{
    if (index == static_cast<int>(hx::kChainSteps)) {
        const Field verdict = readField(text, treatment.volume);
        treatment.flow = verdict == Field::ok;
        return static_cast<int>(verdict);
    }
    if (index < 0 || index >= static_cast<int>(hx::kChainSteps) || which < 0 || which > 2) {
        return static_cast<int>(Field::invalid);
    }
    hx::StepInput& s = stepFields[index];
    float* const values[] = {&s.t, &s.phi, &s.share};
    return static_cast<int>(readField(text, *values[which]));
}

// Sets the kind of step `index`: 0 heating, 1 cooling, 2 steam, 3 water,
// 4 mixing, -1 none. The chain is the steps with a kind, in their order.
void feumat_step_kind(int index, int kind)
{
    if (index >= 0 && index < static_cast<int>(hx::kChainSteps)) {
        kinds[index] = kind >= 0 && kind <= 4 ? kind : -1;
    }
    treatment.count = 0;
    for (std::size_t k = 0; k < hx::kChainSteps; ++k) {
        if (kinds[k] >= 0) {
            hx::StepInput& s = treatment.steps[treatment.count++];
            s = stepFields[k];
            s.kind = static_cast<hx::StepKind>(kinds[k]);
        }
    }
}

// The last report's air treatment, as the section's HTML; "" without a
// step.
const char* feumat_process()
{
    std::ostringstream out;
    feumat_step_kind(-1, -1);
    if (treatment.count > 0) {
        hx::writeProcess(out, hx::treat(room(), treatment));
    }
    processText = out.str();
    return processText.c_str();
}

// The last report's answer at a glance, as HTML: its state and each
// verdict of the comparisons, from the same verdict table.
const char* feumat_answer()
{
    std::ostringstream out;
    feumat_step_kind(-1, -1);
    const hx::Process process = hx::treat(room(), treatment);
    hx::writeAnswer(out, hx::compare(room(), others), &process);
    answer = out.str();
    return answer.c_str();
}

// The h,x diagram of the last report's state, its comparisons and its air
// treatment, as SVG markup.
const char* feumat_chart()
{
    std::ostringstream out;
    feumat_step_kind(-1, -1);
    writeHx(out, room(), others, treatment);
    chart = out.str();
    return chart.c_str();
}

// Starts reading a measurement series from the file's `length` bytes at
// `bytes` (copied: the caller may free them), at the place of the altitude
// and pressure read last; feumat_series_read takes its steps.
void feumat_series_load(const char* bytes, int length)
{
    seriesBytes.assign(bytes, static_cast<std::size_t>(length));
    reading = std::make_unique<TableReading>();
    placeH = hNN;
    placeP = pNN;
    table.reset();
    series.reset();
}

// Takes the next step of reading the file (each a pass or two over its
// text, so that the page answers between them); returns 1 when it is read,
// then feumat_series_error says whether it is a table, whose lines are
// calculated by feumat_series_step.
int feumat_series_read()
{
    if (!reading) {
        return 1;
    }
    if (!readTableStep(*reading, seriesBytes)) {
        return 0;
    }
    table = std::make_unique<Table>(std::move(reading->table));
    reading.reset();
    seriesBytes = std::string();
    if (table->error.empty()) {
        series = std::make_unique<hx::Series>(hx::seriesOf(*table, placeH, placeP));
    }
    return 1;
}

// "" when the file read is a table; else a German sentence that says what
// was wrong.
const char* feumat_series_error()
{
    return table ? table->error.c_str() : "";
}

// Uses other columns for temperature, humidity and time (-1: none) and
// starts the calculation again.
void feumat_series_columns(int tColumn, int phiColumn, int timeColumn)
{
    if (table && series) {
        const int columns = static_cast<int>(table->header.size());
        const auto inside = [columns](int column) { return column >= 0 && column < columns; };
        if (!inside(tColumn) || !inside(phiColumn) || (timeColumn != -1 && !inside(timeColumn))) {
            return;
        }
        table->tColumn = tColumn;
        table->phiColumn = phiColumn;
        table->timeColumn = timeColumn;
        findTimeForm(*table);  // a date beside its clock joined again, and whether lines need a time
        series = std::make_unique<hx::Series>(hx::seriesOf(*table, series->hNN, series->pNN));
    }
}

// Uses the lines of sensor `index` of the file's sensor column and starts
// the calculation again; the sensors are never mixed.
void feumat_series_sensor(int index)
{
    if (table && series && index >= 0 && static_cast<std::size_t>(index) < table->sensors.size()) {
        table->sensor = static_cast<std::size_t>(index);
        series = std::make_unique<hx::Series>(hx::seriesOf(*table, series->hNN, series->pNN));
    }
}

// Calculates up to `count` more lines; returns how many are done, of
// feumat_series_lines().
int feumat_series_step(int count)
{
    return series ? static_cast<int>(hx::calculateLines(*series, static_cast<std::size_t>(count))) : 0;
}

int feumat_series_lines()
{
    return table ? static_cast<int>(table->lines.size()) : 0;
}

// The summary's section, as HTML ("" without a series; so the diagram and
// the result file).
const char* feumat_series_summary()
{
    std::ostringstream out;
    if (series) {
        hx::writeSummary(out, *series);
    }
    seriesText = out.str();
    return seriesText.c_str();
}

// The series' h,x diagram, as SVG.
const char* feumat_series_chart()
{
    std::ostringstream out;
    if (series) {
        writeSeriesHx(out, *series);
    }
    seriesText = out.str();
    return seriesText.c_str();
}

// The series' time chart, as SVG ("" without times).
const char* feumat_series_timeline()
{
    std::ostringstream out;
    if (series) {
        hx::writeTimeline(out, *series);
    }
    seriesText = out.str();
    return seriesText.c_str();
}

// The result file in parts: the lines of readings `from` to `from +
// count`, after the header with the first part; of feumat_series_used().
const char* feumat_series_file(int from, int count)
{
    std::ostringstream out;
    if (series) {
        hx::writeSeriesFile(out, *series, static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    }
    seriesText = out.str();
    return seriesText.c_str();
}

int feumat_series_used()
{
    return series ? static_cast<int>(series->readings.size()) : 0;
}
}
