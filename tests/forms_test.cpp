// SPDX-License-Identifier: MIT
// The reader of a logger's table on the forms that devices, spreadsheets
// and programs write: UTF-16, units in the header and in the cells, date
// and clock in two columns, serial dates, a sensor column, lines without
// a time among timed readings; and many mutated files, each read or
// refused with a German sentence (run under ASan and UBSan by the sanitize
// preset). Expected values are the readings the texts were written from,
// converted by hand, and dates counted by hand.
#include "table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// 2026-01-01 00:00 in seconds since 2000: 26 years of 365 days and the
// leap days of 2000, 04, 08, 12, 16, 20, 24.
constexpr double kNewYear2026 = (26 * 365 + 7) * 86400.0;

std::string utf16(const std::string& ascii, bool big)
{
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        out += big ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

TEST(Forms, Utf16WithItsByteOrderMark)
{
    const std::string text = "Zeit\tT\trF\r\n01.01.2026 00:00\t19,5\t58\r\n";
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "BE" : "LE");
        const Table table = readTable(utf16(text, big));
        ASSERT_EQ(table.error, "");
        EXPECT_EQ(table.encoding, big ? "UTF-16 BE" : "UTF-16 LE");
        EXPECT_EQ(table.separator, '\t');
        ASSERT_EQ(table.lines.size(), 1U);
        EXPECT_EQ(table.fields(0), (std::vector<std::string>{"01.01.2026 00:00", "19,5", "58"}));
        EXPECT_EQ(table.timeOf(table.fields(0)), kNewYear2026);
    }
    // "°" is U+00B0: two bytes in UTF-16, two in UTF-8.
    const Table degrees =
        readTable(std::string("\xFF\xFE"
                              "T\0\xB0\0C\0;\0r\0F\0\n\0"
                              "2\0"
                              "0\0;\0"
                              "5\0"
                              "0\0",
                              26));
    ASSERT_EQ(degrees.error, "");
    EXPECT_EQ(degrees.header[0],
              "T\xC2\xB0"
              "C");
}

TEST(Forms, UnitsInTheHeaderAndInTheCells)
{
    struct Case {
        const char* header;  // temperature;humidity
        const char* t;
        const char* phi;
        float celsius, percent;  // by hand
    };
    const Case cases[] = {
        {"T [\xC2\xB0"
         "C];rF [%]",
         "21,3", "48", 21.3F, 48},
        {"Temperatur;Feuchte",
         "21,3 \xC2\xB0"
         "C",
         "48 %", 21.3F, 48},
        {"Temperatur;Feuchte",
         "21,3\xC2\xB0"
         "C",
         "48 %rF", 21.3F, 48},
        {"Temperatur;Feuchte",
         "21,3 \xC2\xB0"
         "C",
         "48 % rH", 21.3F, 48},
        {"Temperature_Fahrenheit;Humidity", "68", "50", 20, 50},  // (68 - 32) * 5 / 9
        {"Temperatur;Feuchte",
         "50 \xC2\xB0"
         "F",
         "50", 10, 50},                                      // (50 - 32) * 5 / 9
        {"Temperatur [K];Feuchte", "293,15", "50", 20, 50},  // 293.15 - 273.15, to a float
        {"Temperatur;relative Feuchte (0-1)", "20", "0,45", 20, 45},
        {"Temperatur;Feuchte", "20", "0,45", 20, 45},  // every value at most 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " " + c.t + " " + c.phi);
        const std::string row = std::string(c.t) + ";" + c.phi + "\n";
        const Table table = readTable(std::string(c.header) + "\n" + row + row);
        ASSERT_EQ(table.error, "");
        float t = 0;
        float phi = 0;
        EXPECT_EQ(readTemperature(table, c.t, t), "");
        EXPECT_EQ(readHumidity(table, c.phi, phi), "");
        EXPECT_NEAR(t, c.celsius, 2e-5F);  // the float next to the hand value
        EXPECT_NEAR(phi, c.percent, 2e-5F);
    }
}

TEST(Forms, ContradictingOrUnknownUnitsRefused)
{
    const Table celsius = readTable(
        "T [\xC2\xB0"
        "C];rF [%]\n20;50\n");
    ASSERT_EQ(celsius.error, "");
    float v = 0;
    EXPECT_EQ(readTemperature(celsius, "48 %", v),
              "die Temperatur \xE2\x80\x9E"
              "48 %\xE2\x80\x9C hat die Einheit einer Feuchte");
    EXPECT_NE(readTemperature(celsius,
                              "68 \xC2\xB0"
                              "F",
                              v),
              "");
    EXPECT_NE(readHumidity(celsius,
                           "21 \xC2\xB0"
                           "C",
                           v),
              "");
    EXPECT_NE(readTemperature(celsius, "21 Grad", v), "");
    // A humidity column of fractions: a value above 1 is not 100 times it.
    const Table fractions = readTable("T;rF (0-1)\n20;0,5\n");
    ASSERT_EQ(fractions.error, "");
    EXPECT_NE(readHumidity(fractions, "45", v), "");
    EXPECT_NE(readHumidity(fractions, "45 %", v), "");
    // No unit anywhere and above 60: the file is refused, naming °F.
    const Table hot = readTable("Zeit,Temperatur,Feuchte\n2026-08-14 21:00,68.0,55\n");
    EXPECT_NE(hot.error.find("Fahrenheit (\xC2\xB0"
                             "F)"),
              std::string::npos)
        << hot.error;
    // A line beyond the first and last ones looked at is refused alone.
    std::string many = "Temperatur;Feuchte\n";
    for (int i = 0; i < 500; ++i) {
        many += i == 250 ? "68;50\n" : "20;50\n";
    }
    const Table one = readTable(many);
    ASSERT_EQ(one.error, "");
    EXPECT_NE(readTemperature(one, "68", v)
                  .find("\xC2\xB0"
                        "F"),
              std::string::npos);
}

TEST(Forms, TimesInTwoColumnsAndSerialDays)
{
    const Table two = readTable("Datum;Uhrzeit;T;rF\n01.01.2026;00:00;20;50\n02.01.2026;12:10;20;50\n");
    ASSERT_EQ(two.error, "");
    EXPECT_EQ(two.timeColumn, 0);
    EXPECT_EQ(two.clockColumn, 1);
    EXPECT_EQ(two.timeOf(two.fields(1)), kNewYear2026 + 86400 + 12 * 3600 + 600);
    EXPECT_EQ(two.timeTextOf(two.fields(1)), "02.01.2026 12:10");
    // Choosing the clock's column takes its date with it.
    Table chosen = two;
    chosen.timeColumn = 1;
    findTimeForm(chosen);
    EXPECT_EQ(chosen.timeColumn, 0);
    EXPECT_EQ(chosen.clockColumn, 1);
    // 46023 is 2026-01-01 (36526 is 2000-01-01, and 9497 days later).
    const Table serial = readTable("Datum;T;rF\n46023;20;50\n46024,25;20;50\n");
    ASSERT_EQ(serial.error, "");
    EXPECT_TRUE(serial.serialDates);
    EXPECT_EQ(serial.timeOf(serial.fields(0)), kNewYear2026);
    EXPECT_EQ(serial.timeOf(serial.fields(1)), kNewYear2026 + 86400 + 6 * 3600);
    EXPECT_EQ(germanTime(kNewYear2026 + 86400 + 6 * 3600 + 5), "02.01.2026 06:00:05");
    EXPECT_EQ(isoTime(kNewYear2026 + 334 * 86400 + 600), "2026-12-01T00:10:00");  // Jan to Nov: 334 days
    EXPECT_EQ(isoTime(-60), "1999-12-31T23:59:00");
}

TEST(Forms, LinesWithoutATimeAmongTimedReadings)
{
    const Table table = readTable(
        "Zeitstempel;Temperatur [\xC2\xB0"
        "C];Feuchte [%]\n2026-01-01 00:00;20;50\n2026-01-01 00:10;21;51\n"
        "Average;20,5;50,5\nZeitstempel;Temperatur;Feuchte\n# Logger neu gestartet;;\n");
    ASSERT_EQ(table.error, "");
    EXPECT_EQ(table.tColumn, 1);  // "Zeitstempel" is no temperature
    EXPECT_TRUE(table.timed);
    ASSERT_EQ(table.lines.size(), 5U);
    for (std::size_t k = 2; k < 5; ++k) {
        EXPECT_TRUE(std::isnan(table.timeOf(table.fields(k)))) << k;
    }
}

TEST(Forms, SensorsNeverMixed)
{
    const Table table = readTable(
        "DATE;TIME;TRANSMITTER;TEMPERATURE;HUMIDITY\n2026-12-05;18:00:00;Wohnzimmer;21.5;45\n"
        "2026-12-05;18:00:00;Bad;23.8;71\n2026-12-05;18:10:00;Wohnzimmer;21.4;46\n");
    ASSERT_EQ(table.error, "");
    EXPECT_EQ(table.sensorColumn, 2);
    EXPECT_EQ(table.sensors, (std::vector<std::string>{"Wohnzimmer", "Bad"}));
    EXPECT_TRUE(table.ofSensor(table.fields(0)));
    EXPECT_FALSE(table.ofSensor(table.fields(1)));
    // One sensor only, or a column of values named "Kanal": no sensor column.
    EXPECT_EQ(readTable("Sensor;T;rF\nA;20;50\nA;21;51\n").sensorColumn, -1);
    EXPECT_EQ(readTable("Zeit\tKanal 1\tKanal 2\n2026-12-01 08:00\t21,5\t40\n").sensorColumn, -1);
}

TEST(Forms, HomeAutomationHistoryPairedByTime)
{
    // Each humidity with its device's latest temperature, if that is at
    // most one interval older: the median step between the temperatures,
    // here 00:00, 00:10, 00:30, so 20 minutes.
    const Table table = readTable(
        "entity_id,state,last_changed\n"
        "sensor.wohnzimmer_temperature,21.3,2026-12-01T00:00:00.000Z\n"
        "sensor.wohnzimmer_temperature,21.1,2026-12-01T00:10:00.000Z\n"
        "sensor.wohnzimmer_temperature,unavailable,2026-12-01T00:20:00.000Z\n"
        "sensor.wohnzimmer_temperature,20.9,2026-12-01T00:30:00.000Z\n"
        "sensor.wohnzimmer_luftfeuchtigkeit,48,2026-12-01T00:00:05.000Z\n"
        "sensor.wohnzimmer_luftfeuchtigkeit,50,2026-12-01T00:20:06.000Z\n"
        "sensor.wohnzimmer_luftfeuchtigkeit,51,2026-12-01T01:00:00.000Z\n"
        "sensor.wohnzimmer_luftfeuchtigkeit,,2026-12-01T01:10:00.000Z\n");
    ASSERT_EQ(table.error, "");
    ASSERT_EQ(table.lines.size(), 2U);
    EXPECT_EQ(table.fields(0), (std::vector<std::string>{"2026-12-01T00:00:05", "21.3", "48", "wohnzimmer"}));
    EXPECT_EQ(table.fields(1), (std::vector<std::string>{"2026-12-01T00:20:06", "21.1", "50", "wohnzimmer"}));
    EXPECT_EQ(table.lines[1].number, 7U);  // the humidity's line in the file
    EXPECT_EQ(table.dropped, 3U);          // unavailable, 30 minutes old, empty
    EXPECT_EQ(table.timeOf(table.fields(0)), kNewYear2026 + 334 * 86400 + 5);
}

// Many mutated files: each read, or refused with a German sentence; each
// line's cells read or refused with a reason; no sanitizer report, no hang.
TEST(Forms, MutatedFilesReadOrRefused)
{
    const std::vector<std::string> seeds = {
        "Logger FL-20\n\nDatum/Uhrzeit;Temperatur [\xB0"
        "C];rel. Feuchte [%rF]\n01.12.2026 00:00;19,5;55,2\n"
        "01.12.2026 01:00;19,1;56,0\nAverage;19,3;55,6\n",
        "Timestamp,Temperature_Fahrenheit,Relative_Humidity(%)\n2026-08-14 21:00,68.0,55\n\"2026-08-14 "
        "21:05\",68.9,54\n",
        "DATE;TIME;TRANSMITTER;TEMPERATURE;HUMIDITY\r\n2026-12-05;18:00:00;A;21.5;45\r\n2026-12-05;18:00:00;"
        "B;23.8;71\r\n",
        "Zeit;Temperatur;Feuchte\n01.12.2026 06:00;21,3 \xC2\xB0"
        "C;48 %\n01.12.2026 06:30;21,5 \xC2\xB0"
        "C;48 % rH\n",
        "Datum;Uhrzeit;T;rF\n01.01.2025;00:00;18,1;61\n46023,5;12:00;18,2;0,62\n",
        utf16("Zeit\tT\trF\r\n03.02.2026 10:00\t19,5\t58,5\r\n", false),
        "entity_id,state,last_changed\nsensor.a_temperature,21.3,2026-12-01T00:00:00Z\n"
        "sensor.a_humidity,48,2026-12-01T00:00:05Z\nsensor.a_humidity,unknown,2026-12-01T00:01:00Z\n",
    };
    const std::string pieces[] = {";",
                                  ",",
                                  "\t",
                                  "\"",
                                  "\n",
                                  "\r",
                                  std::string(1, '\0'),
                                  "\xFF\xFE",
                                  "\xFE\xFF",
                                  "\xC2\xB0",
                                  "%",
                                  ":",
                                  ".",
                                  "-",
                                  "1e400",
                                  "9999999999",
                                  "\xE2\x80",
                                  "\xF0\x9F\x98",
                                  "K",
                                  "\xC2\xB0"
                                  "F",
                                  "Sensor",
                                  "31.02.2026 25:61"};
    std::mt19937 random(20261201);  // the standard fixes its sequence
    const auto started = std::chrono::steady_clock::now();
    std::size_t read = 0;
    for (int n = 0; n < 3000; ++n) {
        std::string text = seeds[static_cast<std::size_t>(n) % seeds.size()];
        for (int edits = 1 + static_cast<int>(random() % 6); edits > 0 && !text.empty(); --edits) {
            const std::size_t at = random() % text.size();
            switch (random() % 5) {
                case 0:
                    text[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    text.insert(at, pieces[random() % std::size(pieces)]);
                    break;
                case 2:
                    text.erase(at, 1 + random() % 8);
                    break;
                case 3:
                    text.insert(at, text.substr(at, random() % 40));
                    break;
                default:
                    text.resize(at);
            }
        }
        const Table table = readTable(text);
        if (!table.error.empty()) {
            EXPECT_TRUE(table.error.back() == '.' &&
                        (table.error.rfind("Die ", 0) == 0 || table.error.rfind("Das ", 0) == 0 ||
                         table.error.rfind("Der ", 0) == 0 || table.error.rfind("In der ", 0) == 0))
                << table.error;
            continue;
        }
        ++read;
        for (std::size_t k = 0; k < table.lines.size(); ++k) {
            const std::vector<std::string> fields = table.fields(k);
            float t = 0;
            float phi = 0;
            const auto cell = [&fields](int column) {
                return column >= 0 && static_cast<std::size_t>(column) < fields.size()
                           ? fields[static_cast<std::size_t>(column)]
                           : std::string();
            };
            const std::string why = readTemperature(table, cell(table.tColumn), t);
            EXPECT_TRUE(why.empty() || why.rfind("die Temperatur", 0) == 0) << why;
            const std::string whyPhi = readHumidity(table, cell(table.phiColumn), phi);
            EXPECT_TRUE(whyPhi.empty() || whyPhi.rfind("die relative Feuchte", 0) == 0) << whyPhi;
            const double time = table.timeOf(fields);
            EXPECT_TRUE(std::isnan(time) || germanTime(time).size() >= 19) << time;
            (void)table.timeTextOf(fields);
            (void)table.ofSensor(fields);
        }
    }
    EXPECT_GT(read, 300U);  // the mutations leave many files readable
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
