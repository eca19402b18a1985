// SPDX-License-Identifier: MIT
// The page's reader of a logger's table, on small texts that each show one
// rule: encodings, line ends, quotes, the separator beside a decimal
// comma, the lines before the header, the columns by name and by data;
// and its reader of times against dates counted by hand.
#include "table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

Fields line(const Table& table, std::size_t k)
{
    return table.fields(k);
}

TEST(Table, EncodingsAndLineEnds)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* encoding;
        const char* header1;
    };
    const Case cases[] = {
        {"UTF-8, LF",
         "Zeit;T [\xC2\xB0"
         "C];rF\n1.1.2026;20;50\n",
         "UTF-8",
         "T [\xC2\xB0"
         "C]"},
        {"UTF-8 with BOM, CR LF",
         "\xEF\xBB\xBFZeit;T [\xC2\xB0"
         "C];rF\r\n1.1.2026;20;50\r\n",
         "UTF-8",
         "T [\xC2\xB0"
         "C]"},
        {"Windows-1252, CR",
         "Zeit;T [\xB0"
         "C];rF\r1.1.2026;20;50\r",
         "Windows-1252",
         "T [\xC2\xB0"
         "C]"},
        {"Windows-1252 euro and dash", "Zeit;T \x80\x96;rF\n1.1.2026;20;50", "Windows-1252",
         "T \xE2\x82\xAC\xE2\x80\x93"},
        // Only the bytes after a lead byte tell these apart: 0xE4 (ä) and
        // 0xDF (ß) begin a UTF-8 sequence of three and of two bytes, but
        // the letters after them are no continuation bytes 10xxxxxx.
        {"Windows-1252, Geraet", "Zeit;Ger\xE4t 1;rF\n1.1.2026;20;50\n", "Windows-1252", "Ger\xC3\xA4t 1"},
        {"Windows-1252, aussen",
         "Zeit;T au\xDF"
         "en;rF\n1.1.2026;20;50\n",
         "Windows-1252",
         "T au\xC3\x9F"
         "en"},
        {"UTF-8, Geraet and degrees",
         "Zeit;Ger\xC3\xA4t \xC2\xB0"
         "C;rF\n1.1.2026;20;50\n",
         "UTF-8",
         "Ger\xC3\xA4t \xC2\xB0"
         "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Table table = readTable(c.bytes);
        ASSERT_EQ(table.error, "");
        EXPECT_EQ(table.encoding, c.encoding);
        EXPECT_EQ(table.header[1], c.header1);
        ASSERT_EQ(table.lines.size(), 1U);
        EXPECT_EQ(line(table, 0), (Fields{"1.1.2026", "20", "50"}));
        EXPECT_EQ(table.lines[0].number, 2U);
    }
}

TEST(Table, QuotedFields)
{
    const Table table =
        readTable("\"Zeit\",\"T, \"\"innen\"\"\",\"RH\"\n\"2026-01-01 00:00\", \"20.5\" ,\"50\"\n");
    ASSERT_EQ(table.error, "");
    EXPECT_EQ(table.separator, ',');
    EXPECT_EQ(table.header, (Fields{"Zeit", "T, \"innen\"", "RH"}));
    EXPECT_EQ(line(table, 0), (Fields{"2026-01-01 00:00", "20.5", "50"}));
}

TEST(Table, SeparatorAndDecimalSign)
{
    struct Case {
        const char* text;
        char separator, decimal;
    };
    const Case cases[] = {
        {"T;rF\n20,5;50,1\n21,5;51,0\n", ';', ','},  // a comma splits these alike too
        {"T\trF\n20,5\t50\n", '\t', ','},
        {"T,RH\n20.5,50\n", ',', '.'},
        {"T;rF\n20;50\n", ';', '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Table table = readTable(c.text);
        ASSERT_EQ(table.error, "");
        EXPECT_EQ(table.separator, c.separator);
        EXPECT_EQ(table.decimal, c.decimal);
    }
}

TEST(Table, LinesBeforeTheHeaderAndEmptyLines)
{
    const Table table = readTable(
        "Logger FL-20\nSerie: 7;Kanal 2\n\nDatum;Temperatur;Feuchte\n\n1.1.2026;20;50\n\n2.1.2026;21;51\n");
    ASSERT_EQ(table.error, "");
    EXPECT_EQ(table.header, (Fields{"Datum", "Temperatur", "Feuchte"}));
    ASSERT_EQ(table.lines.size(), 2U);
    EXPECT_EQ(table.lines[0].number, 6U);
    EXPECT_EQ(table.lines[1].number, 8U);
}

TEST(Table, ColumnsByTheirNames)
{
    struct Case {
        const char* header;
        int t, phi, time;
    };
    const Case cases[] = {
        {"Datum/Uhrzeit;Temperatur [\xC2\xB0"
         "C];rel. Feuchte [%]",
         1, 2, 0},
        {"Timestamp;Relative Humidity (%);Temperature (C)", 2, 1, 0},
        {"Zeit;Taupunkt [\xC2\xB0"
         "C];abs. Feuchte [g/m\xC2\xB3];Temp;RH",
         3, 4, 0},  // not the dew point, not g/m³
        {"Nr;Luft \xC2\xB0"
         "C;r.F.",
         1, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        std::string row = "2026-01-01 00:00";
        for (std::size_t i = 0; i < std::string(c.header).size(); ++i) {
            row += c.header[i] == ';' ? ";20" : "";
        }
        const Table table = readTable(std::string(c.header) + "\n" + row + "\n" + row + "\n");
        ASSERT_EQ(table.error, "");
        EXPECT_TRUE(table.named);
        EXPECT_EQ(table.tColumn, c.t);
        EXPECT_EQ(table.phiColumn, c.phi);
        EXPECT_EQ(table.timeColumn, c.time);
    }
}

TEST(Table, HumidityByItsShortNames)
{
    // A running number before the readings: by the data alone it would be
    // taken for the temperature, so the humidity's short name must be read.
    for (const char* header : {"Nr;T;rF", "Nr;T;r.F.",
                               "Nr;T [\xC2\xB0"
                               "C];%rF"}) {
        SCOPED_TRACE(header);
        const Table table = readTable(std::string(header) + "\n1;20,5;50\n2;20,6;51\n");
        ASSERT_EQ(table.error, "");
        EXPECT_TRUE(table.named);
        EXPECT_EQ(table.tColumn, 1);
        EXPECT_EQ(table.phiColumn, 2);
        EXPECT_EQ(table.timeColumn, -1);
    }
}

TEST(Table, AWetBulbIsNeitherTheAirNorItsHumidity)
{
    // "Feuchtkugeltemperatur" holds both "feucht" and "temp"; the wet bulb
    // is a temperature, but neither the air's nor a relative humidity.
    for (const char* header : {"Zeit;Feuchtkugeltemperatur;Temperatur;rF", "Time;Wet bulb;Temperature;RH"}) {
        SCOPED_TRACE(header);
        const Table table = readTable(std::string(header) +
                                      "\n01.02.2026 10:00;15,2;20,5;50\n01.02.2026 10:10;15,3;20,6;51\n");
        ASSERT_EQ(table.error, "");
        EXPECT_EQ(table.tColumn, 2);
        EXPECT_EQ(table.phiColumn, 3);
    }
}

TEST(Table, ColumnsFromTheData)
{
    // No header: the first two columns of numbers, and a column of dates.
    const Table table =
        readTable("Messpunkt 3;01.02.2026 10:00;19,5;55\nMesspunkt 3;01.02.2026 10:10;19,6;56\n");
    ASSERT_EQ(table.error, "");
    EXPECT_FALSE(table.named);
    EXPECT_EQ(table.tColumn, 2);
    EXPECT_EQ(table.phiColumn, 3);
    EXPECT_EQ(table.timeColumn, 1);
}

TEST(Table, Refusals)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* starts;
    };
    const Case cases[] = {
        {"empty", "", "Die Datei ist leer."},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Das ist keine Textdatei"},
        {"one column", "Temperatur\n20,5\n21,0\n21,5\n", "In der Datei steht nur eine Spalte."},
        {"no numbers", "Name;Ort\nLager;Keller\n", "In der Datei steht keine Spalte mit Zahlen."},
        {"one column of numbers", "Ort;Temperatur\nKeller;20\nLager;21\n",
         "Die Datei hat keine zwei Spalten mit Zahlen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readTable(c.bytes).error.rfind(c.starts, 0), 0U) << readTable(c.bytes).error;
    }
}

TEST(Time, TheFormatsLoggersWrite)
{
    // Seconds since 2000-01-01 00:00, counted by hand: 2026-01-31 is day
    // 26 * 365 + 7 leap days (2000, 04, 08, 12, 16, 20, 24) + 30 = 9527.
    constexpr double kDay = 86400;
    const double day = 9527 * kDay;
    struct Case {
        const char* text;
        double seconds;
    };
    const Case cases[] = {
        {"2026-01-31", day},
        {"2026-01-31 14:05", day + 14 * 3600 + 5 * 60},
        {"2026-01-31T14:05:30Z", day + 14 * 3600 + 5 * 60 + 30},
        {"2026-01-31 14:05:30.250", day + 14 * 3600 + 5 * 60 + 30.25},
        {"31.01.2026 14:05", day + 14 * 3600 + 5 * 60},
        {"31.1.26 14:05:30", day + 14 * 3600 + 5 * 60 + 30},
        {" 31.01.2026, 00:00 ", day},
        {"2000-03-01", 60 * kDay},  // after 29 February 2000
        {"1999-12-31 23:59", -60},
        // 2024-01-01 is day 24 * 365 + 6 leap days (2000 to 2020) = 8766;
        // its February has 29 days, 2025's 28; 2100 is no leap year:
        // 2100-01-01 is day 100 * 365 + 25 leap days (2000 to 2096) = 36525.
        {"2024-02-28 23:59", (8766 + 31 + 27) * kDay + 23 * 3600 + 59 * 60},
        {"29.02.2024 12:00", (8766 + 31 + 28) * kDay + 12 * 3600},
        {"2024-03-01", (8766 + 31 + 29) * kDay},
        {"28.02.25 06:30", (8766 + 366 + 31 + 27) * kDay + 6 * 3600 + 30 * 60},
        {"2025-03-01", (8766 + 366 + 31 + 28) * kDay},
        {"2100-03-01", (36525 + 31 + 28) * kDay},
        {"2000-02-29", (31 + 28) * kDay},  // 2000 is a leap year: divisible by 400
        {"30.04.2026", (9497 + 31 + 28 + 31 + 29) * kDay},
        // Across the end of a year: 2026-01-01 is day 26 * 365 + 7 = 9497.
        {"31.12.2026 23:59:59", (9497 + 364) * kDay + 86399},
        {"2027-01-01 00:00", (9497 + 365) * kDay},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readTime(c.text), c.seconds) << c.text;
    }
    // Days the month does not have: 30 February, 31 April, 29 February
    // of 2025 and of 2100 (no leap years).
    for (const char* none :
         {"", "20,5", "2026-13-01", "31.01.2026 25:00", "31.01.2026 24:00", "2026-12-31 24:00",
          "2026-01-31 14", "heute", "1.2", "30.02.2026 10:00", "2026-04-31", "31.04.26 08:00", "29.02.2025",
          "2100-02-29 12:00", "32.01.2026"}) {
        EXPECT_TRUE(std::isnan(readTime(none))) << none;
    }
}

}  // namespace
