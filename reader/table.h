// SPDX-License-Identifier: MIT
// Reading a data logger's table, as loggers, their desktop programs and
// spreadsheets write it: lines of text, possibly a few lines about the
// logger first, then a header naming the columns, then one line per
// reading. Everything is found from the file itself.
#ifndef FEUMAT_TABLE_H
#define FEUMAT_TABLE_H

#include "field.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The unit of a column or of a cell: said by the header, by the cells'
// own unit, or by neither.
enum class Unit { unknown, celsius, fahrenheit, kelvin, percent, fraction };

struct Table {
    std::string error;                // "" when the file is a table; else a German sentence saying what to do
    std::string encoding;             // "UTF-8", "UTF-16 LE", "UTF-16 BE" or "Windows-1252"
    char separator = ';';             // ';', ',' or '\t'
    char decimal = '.';               // ',' or '.': what the numbers of the data lines use
    std::vector<std::string> header;  // the columns' names; "" where the file names none
    std::string text;                 // the file as UTF-8
    // The lines after the header, empty ones left out: where each begins
    // in text, its length, and its number in the file (from 1). A line's
    // fields are split when they are needed, so that a file of a million
    // lines takes little more room than its text.
    struct Line {
        std::size_t begin, length, number;
    };
    std::vector<Line> lines;
    // The fields of line k: UTF-8, quotes removed, blanks around unquoted
    // fields trimmed.
    [[nodiscard]] std::vector<std::string> fields(std::size_t k) const;
    int tColumn = -1;     // air temperature, °C
    int phiColumn = -1;   // relative humidity, %
    int timeColumn = -1;  // date and time; -1 when there is none
    bool named = false;   // the columns were found by the header's words, not by the data

    // The time's form (set by findTimeForm): the clock in a column of its
    // own beside the date; the date as a spreadsheet's serial day number;
    // and whether the file's readings have times at all, in which case a
    // line without one (a summary row, a repeated header, a comment) is no
    // reading.
    int clockColumn = -1;
    bool serialDates = false;
    bool timed = false;
    // The units of the temperature and humidity columns, from the header
    // or the cells (unknown: neither says).
    Unit tUnit = Unit::unknown;
    Unit phiUnit = Unit::unknown;
    // A column naming the sensor, channel or device of each line, when it
    // holds more than one: its values in the order they first appear, and
    // the one chosen (the first at first). The sensors are never mixed.
    int sensorColumn = -1;
    std::vector<std::string> sensors;
    std::size_t sensor = 0;
    // Lines the reader itself left out (a home-automation state that is
    // not a reading): their count and the first reasons, by line number.
    std::size_t dropped = 0;
    std::vector<std::pair<std::size_t, std::string>> droppedReasons;
    std::string form;  // "" or the program's form the file was read in, in German

    // The line's time in seconds since 2000-01-01 00:00, NaN if it has none,
    // and as the file writes it (date and clock joined).
    [[nodiscard]] double timeOf(const std::vector<std::string>& fields) const;
    [[nodiscard]] std::string timeTextOf(const std::vector<std::string>& fields) const;
    // Whether the line belongs to the chosen sensor.
    [[nodiscard]] bool ofSensor(const std::vector<std::string>& fields) const;
};

// Reads a table from the file's bytes: UTF-8 with or without a byte-order
// mark, else Windows-1252; lines ending in CR LF, LF or CR; fields
// separated by ';', tab or ',' (the one that splits the most lines alike),
// in double quotes where they hold one, a doubled quote standing for one.
// The header is the last line before the data that names its columns.
// Temperature, humidity and time are found from the header's German or
// English words, else from the data: the first two columns of numbers are
// temperature and humidity, and a column of dates is the time.
Table readTable(const std::string& bytes);

// The same in steps, so that the page answers between them for a file of
// a million lines: the text decoded and checked, its lines found, the
// separator, header and data found, then the columns. Each call takes the
// next step, on the same bytes; returns true when the table is read or
// refused (table.error).
struct TableReading {
    Table table;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // of the text's lines
    int step = 0;
};
bool readTableStep(TableReading& reading, const std::string& bytes);

// Sets the time's form for table.timeColumn: a date column beside a clock
// column is joined with it (also when the clock's column is the one
// chosen), a column of serial day numbers read as dates, and `timed` when
// most lines have a time. Called again when the columns are changed.
void findTimeForm(Table& table);

// A temperature (°C) or relative humidity (%) from a cell of its column:
// the cell's number, with or without its own unit ("21,3 °C", "48 %rF"),
// converted from the column's or the cell's unit. Returns "" or the German
// reason the cell cannot be used, naming the quantity ("die Temperatur
// „abc“ ist keine Zahl").
std::string readTemperature(const Table& table, const std::string& cell, float& celsius);
std::string readHumidity(const Table& table, const std::string& cell, float& percent);

// A time in seconds since 2000-01-01 00:00 as "TT.MM.JJJJ hh:mm:ss", or in
// ISO 8601 as "JJJJ-MM-TThh:mm:ss" (whole seconds, rounded down).
std::string germanTime(double seconds);
std::string isoTime(double seconds);

// Seconds since 2000-01-01 00:00 of a date and time as loggers write them:
// "2024-01-31 14:05[:30]", "2024-01-31T14:05:30[Z]", "31.01.2024 14:05[:30]"
// or "31.01.24 14:05"; a date alone is midnight. NaN if the text is none.
double readTime(const std::string& text);

#endif
