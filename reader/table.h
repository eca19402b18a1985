// SPDX-License-Identifier: MIT
// Reading a data logger's table, as loggers, their desktop programs and
// spreadsheets write it: lines of text, possibly a few lines about the
// logger first, then a header naming the columns, then one line per
// reading. Everything is found from the file itself.
#ifndef FEUMAT_TABLE_H
#define FEUMAT_TABLE_H

#include <cstddef>
#include <string>
#include <vector>

struct Table {
    std::string error;                // "" when the file is a table; else a German sentence saying what to do
    std::string encoding;             // "UTF-8" or "Windows-1252"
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

// Seconds since 2000-01-01 00:00 of a date and time as loggers write them:
// "2024-01-31 14:05[:30]", "2024-01-31T14:05:30[Z]", "31.01.2024 14:05[:30]"
// or "31.01.24 14:05"; a date alone is midnight. NaN if the text is none.
double readTime(const std::string& text);

#endif
