// SPDX-License-Identifier: MIT
// The real feumat binary, driven through pipes in a scratch directory: the
// transcript and the export file, byte for byte.
//
// Expected numbers for 0 m, 1000 hPa, 20 °C, 50 %: worked by hand from the
// formulas with every single-precision rounding step (Python, struct-packed
// float32), and agreeing with the published check values pS 23.3809,
// pD 11.6905, dew points 9.26539 and 9.28896, 8.65681 g/m³ beside 8.66.
#include "process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string kBanner =
    "\n\nFeuchtomat 0.1\n"
    "Berechnung des Zustands feuchter Luft\n\n"
    "Hoehe ueber Meeresspiegel : "
    "\nLuftdruck auf Hoehe Meeresspiegel eingeben (Barometerwert) : "
    "\n(Luft-)Temperatur in Grad Celsius : "
    "\nrelative Luftfeuchtigkeit : "
    "\n\n\n************************************************\nErgebnisse :";

const std::string kReport20C50 =
    kBanner +
    "\n\nLuftdruck in Ortshoehe betraegt 1000 hPa"
    "\n\nLuftdichte : 1.19052 kg/m\xC2\xB3"
    "\n\n(Luft-)Temperatur in Kelvin : 293.15"
    "\n\nSaettigungsdruck : 23.3809 hPa"
    "\n\nSaettigungsdefizit : 11.6905 hPa"
    "\n\nDampfdruck : 11.6905 hPa"
    "\n\nDampfdruck nach alternativer Formel : 11.7115 mbar"
    "\n\nTaupunkt : 9.26539 Grad Celsius"
    "\n\nTaupunkt nach alternativer Methode : 9.28896 Grad Celsius"
    "\n\nspezifische Feuchte : 7.27147 Gramm Wasser / kg Luft"
    "\n\nspezifische Feuchte : 8.65681 Gramm Wasser / Kubikmeter Luft"
    "\n\nspezifische Feuchte nach alternativer Methode : 8.66 Gramm Wasser / Kubikmeter Luft"
    "\n\nSaettigungs-Feuchte : 14.5429 Gramm Wasser / kg Luft"
    "\n\nSaettigungs-Feuchte : 17.3136 Gramm Wasser / Kubikmeter Luft"
    "\n\nAequivalent-Temperatur : 37.5357 Grad Celsius";

const std::string kExportHeader =
    "oertlicher Luftdruck;Luftdichte;Temperatur in Kelvin;Saettigungsdruck;"
    "Saettigungsdefizit;Dampfdruck;Dampfdruck nach alternativer Methode ;Taupunkt;"
    "Taupunkt nach alternativer Methode;spezifische Feuchte;spezifische Feuchte;"
    "spezifische Feuchte nach alternativer Methode;Saettigungs-Feuchte;"
    "Saettigungs-Feuchte;Aequivalent-Temperatur;\n"
    "hPa;kg/m\xC2\xB3;K;hPa;hPa;hPa;mbar;Grad Celsius;Grad Celsius;Gramm Wasser/ kg Luft;"
    "Gramm Wasser/ Kubikmeter Luft;Gramm Wasser/ Kubikmeter Luft;Gramm Wasser/ kg Luft;"
    "Gramm Wasser/ Kubikmeter Luft;Grad Celsius;\n";

const std::string kValues20C50 =
    "1000;1.19052;293.15;23.3809;11.6905;11.6905;11.7115;9.26539;9.28896;"
    "7.27147;8.65681;8.66;14.5429;17.3136;37.5357;";
const std::string kExport20C50 = kExportHeader + kValues20C50;

// All four readings 0: no pressure, no vapour; log 0 and 0/0 give -nan.
const std::string kReportZero =
    kBanner +
    "\n\nLuftdruck in Ortshoehe betraegt 0 hPa"
    "\n\nLuftdichte : 0 kg/m\xC2\xB3"
    "\n\n(Luft-)Temperatur in Kelvin : 273.15"
    "\n\nSaettigungsdruck : 6.1078 hPa"
    "\n\nSaettigungsdefizit : 6.1078 hPa"
    "\n\nDampfdruck : 0 hPa"
    "\n\nDampfdruck nach alternativer Formel : 0 mbar"
    "\n\nTaupunkt : -nan Grad Celsius"
    "\n\nTaupunkt nach alternativer Methode : -nan Grad Celsius"
    "\n\nspezifische Feuchte : -nan Gramm Wasser / kg Luft"
    "\n\nspezifische Feuchte : -nan Gramm Wasser / Kubikmeter Luft"
    "\n\nspezifische Feuchte nach alternativer Methode : 0 Gramm Wasser / Kubikmeter Luft"
    "\n\nSaettigungs-Feuchte : -nan Gramm Wasser / kg Luft"
    "\n\nSaettigungs-Feuchte : -nan Gramm Wasser / Kubikmeter Luft"
    "\n\nAequivalent-Temperatur : 0 Grad Celsius";

const std::string kExportZeroValues = "0;0;273.15;6.1078;6.1078;0;0;-nan;-nan;-nan;-nan;0;-nan;-nan;0;";

const std::string kEnd = "\n\n";

// The report that prints the given export value line: banner, the fifteen
// labelled results in export order, the closing line ends.
std::string reportOf(const std::string& values)
{
    std::string out = kBanner;
    size_t at = 0;
    for (const auto& [label, unit] : kResultLines) {
        const size_t end = values.find(';', at);
        out += std::string("\n\n") + label + values.substr(at, end - at) + unit;
        at = end + 1;
    }
    return out + kEnd;
}

struct DialogueCase {
    const char* name;
    std::string input;
    std::vector<std::string> args;
    std::string transcript;
    std::string exportValues;  // third line of the export file
    friend void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.name; }
};

// Readings at which each precision step of the formulas shows in a printed
// digit: the 8.7 and 0.0005 of the pressure step at altitude, the rounding
// to float of each intermediate that has one, the double steps that have
// none, and the constants' last digits. Expected texts come from
// tools/expected.py, an independent single-precision calculation of every
// step (tools/expected.py "450 1013.25 18.5 65" prints the first row).
DialogueCase exact(const char* name, const char* input, const std::string& values)
{
    return {name, input, {}, reportOf(values), values};
}

class Dialogue : public testing::TestWithParam<DialogueCase> {};

TEST_P(Dialogue, TranscriptAndExportFile)
{
    const DialogueCase& c = GetParam();
    ScratchDir dir;
    const Outcome run = runFeumat(dir.path(), c.input, c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.transcript);
    EXPECT_EQ(dir.read("feumat_export.csv"), kExportHeader + c.exportValues);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, Dialogue,
    testing::Values(
        DialogueCase{"FourLines", "0\n1000\n20\n50\n", {}, kReport20C50 + kEnd, kValues20C50},
        DialogueCase{"OneLine", "0 1000 20 50\n", {}, kReport20C50 + kEnd, kValues20C50},
        DialogueCase{"NoFinalLineEnd", "  0\t1000\n\n20 50", {}, kReport20C50 + kEnd, kValues20C50},
        DialogueCase{"ArgumentsIgnored",
                     "0 1000 20 50\n",
                     {"--help", "-o", "x.csv"},
                     kReport20C50 + kEnd,
                     kValues20C50},
        DialogueCase{
            "LettersAtFirstPrompt", "abc\n1000\n20\n50\n", {}, kReportZero + kEnd, kExportZeroValues},
        DialogueCase{"EmptyInput", "", {}, kReportZero + kEnd, kExportZeroValues},
        exact("ReadmeExampleAt450m", "450 1013.25 18.5 65\n",
              "960.153;1.14896;291.65;21.2961;7.45365;13.8425;13.8654;11.7895;11.8139;"
              "8.96735;10.3031;10.3;13.7959;15.8509;39.2637;"),
        // x is exactly 914.5 here: _feu2 rounds halves away from zero, to 9.15 (not 9.14).
        exact("HalfHundredthRoundsAwayFromZero", "0 1000 24.4 41\n",
              "1000;1.17291;297.55;30.5604;18.0306;12.5298;12.557;10.2948;10.3252;"
              "7.79351;9.1411;9.15;19.0086;22.2954;43.1946;"),
        exact("NearSaturationAt690m", "690 1007.5 2.4 99\n",
              "924.915;1.17146;275.55;7.2607;0.0726075;7.1881;7.18259;2.28046;2.25956;"
              "4.83395;5.66278;5.65;4.88278;5.71997;13.1821;"),
        exact("Humid10CelsiusAt320m", "320 1017.5 9.9 86\n",
              "980.029;1.20837;283.05;12.1969;1.70756;10.4893;10.4952;7.67288;7.67643;"
              "6.65731;8.04452;8.04;7.74106;9.35409;25.634;"),
        exact("FrostAt350m", "350 1020 -4.1 99\n",
              "978.944;1.26984;269.05;4.50841;0.045084;4.46333;4.45326;-4.18609;-4.23282;"
              "2.8359;3.60115;3.59;2.86455;3.63753;2.59499;"),
        exact("HotAndDryAt1280m", "1280 1025 31.7 18\n",
              "866.191;0.991637;304.85;46.7427;38.329;8.41368;8.43549;4.49733;4.52624;"
              "6.04175;5.99123;6;33.5653;33.2846;44.3205;"),
        exact("CoolAt80m", "80 982.5 6.1 64\n",
              "973.262;1.21636;279.25;9.41558;3.38961;6.02597;6.0256;-0.154445;-0.168001;"
              "3.85112;4.68435;4.68;6.01738;7.3193;15.139;"),
        exact("JustAboveFreezingAt900m", "900 985 0.1 45\n",
              "875.909;1.11873;273.25;6.15239;3.38382;2.76858;2.7651;-10.3219;-10.361;"
              "1.96602;2.19944;2.19;4.36893;4.88764;4.25286;"),
        exact("HotAndHumidAt110m", "110 985 33.1 56\n",
              "972.276;1.108;306.25;50.5789;22.2547;28.3242;28.3991;23.0912;23.1455;"
              "18.12;20.0769;20.1;32.3571;35.8516;75.5862;")),
    [](const testing::TestParamInfo<DialogueCase>& info) { return std::string(info.param.name); });

TEST(Dialogue, WholeExportFileByteForByte)
{
    ScratchDir dir;
    ASSERT_EQ(runFeumat(dir.path(), "0 1000 20 50\n").status, 0);
    EXPECT_EQ(dir.read("feumat_export.csv"), kExport20C50);
}

// Each prompt must be on the pipe, flushed, while the program waits for
// its reading: a dialogue that only appears at the end is useless to a user.
TEST(Dialogue, EachPromptIsShownBeforeItsReadingIsTyped)
{
    ScratchDir dir;
    Feumat child(dir.path());
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"Hoehe ueber Meeresspiegel : ", "0\n"},
        {"\nLuftdruck auf Hoehe Meeresspiegel eingeben (Barometerwert) : ", "1000\n"},
        {"\n(Luft-)Temperatur in Grad Celsius : ", "20\n"},
        {"\nrelative Luftfeuchtigkeit : ", "50\n"},
    };
    for (const auto& [prompt, reading] : steps) {
        ASSERT_TRUE(child.awaitOutput(prompt, 5s)) << "no prompt \"" << prompt << "\"; got:\n" << child.out();
        child.send(reading);
    }
    const Outcome run = child.finish("", 20s);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kReport20C50 + kEnd);
}

// A directory in which "feumat_export.csv" cannot be created, found by
// trying: a scratch directory without write permission (root may write
// there all the same), then the kernel's own file systems. A probe that
// does create the file removes it again. Empty if none refuses.
std::filesystem::path refusingDirectory(const ScratchDir& scratch)
{
    namespace fs = std::filesystem;
    const auto locked = scratch.path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    for (const fs::path& dir : {locked, fs::path("/proc"), fs::path("/sys")}) {
        const auto probe = dir / "feumat_export.csv";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            fs::remove(probe);
        } else if (errno != EEXIST && fs::is_directory(dir)) {
            return dir;
        }
    }
    return {};
}

// The export file's faults: the report is printed in full, the message
// comes after the last result line, the exit status stays 0.
struct ExportFault {
    const char* name;
    void (*prepare)(const ScratchDir&);  // sets the scene in the scratch directory
    bool refusing;                       // run where no new file can be created
    std::string message;
    std::string fileAfter;  // what "feumat_export.csv" holds afterwards
    friend void PrintTo(const ExportFault& c, std::ostream* os) { *os << c.name; }
};

class ExportFaults : public testing::TestWithParam<ExportFault> {};

TEST_P(ExportFaults, AreReportedAndTheRunEndsNormally)
{
    const ExportFault& c = GetParam();
    ScratchDir dir;
    c.prepare(dir);
    std::filesystem::path cwd = dir.path();
    if (c.refusing) {
        cwd = refusingDirectory(dir);
        if (cwd.empty()) {
            GTEST_SKIP() << "no directory on this machine refuses a new file";
        }
    }
    const Outcome run = runFeumat(cwd, "0 1000 20 50\n");
    if (c.refusing && std::filesystem::remove(cwd / "feumat_export.csv")) {
        ADD_FAILURE() << "a file was created in " << cwd;
    }
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kReport20C50 + c.message + kEnd);
    EXPECT_EQ(dir.read("feumat_export.csv"), c.fileAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFaults,
    testing::Values(
        ExportFault{
            "DirectoryOfThatName",
            [](const ScratchDir& d) { std::filesystem::create_directory(d.path() / "feumat_export.csv"); },
            false, "\n\nKann Exportdatei nicht anlegen", ""},
        ExportFault{"NoFileCanBeCreatedHere", [](const ScratchDir&) {}, true,
                    "\n\nKann Exportdatei nicht anlegen", ""},
        ExportFault{"DiskFull",
                    [](const ScratchDir& d) {
                        std::filesystem::create_symlink("/dev/full", d.path() / "feumat_export.csv");
                    },
                    false, "\n\nKann Exportdatei nicht schreiben", ""},
        ExportFault{"OlderLongerFileIsReplaced",
                    [](const ScratchDir& d) { d.write("feumat_export.csv", std::string(5000, 'x') + "\n"); },
                    false, "", kExport20C50}),
    [](const testing::TestParamInfo<ExportFault>& info) { return std::string(info.param.name); });

}  // namespace
