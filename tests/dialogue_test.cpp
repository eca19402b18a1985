// The real feumat binary, driven through pipes in a scratch directory: the
// transcript and the export file, byte for byte.
//
// Expected numbers for 0 m, 1000 hPa, 20 °C, 50 %: worked by hand from the
// formulas with every single-precision rounding step (Python, struct-packed
// float32), and agreeing with the published check values pS 23.3809,
// pD 11.6905, dew points 9.26539 and 9.28896, 8.65681 g/m³ beside 8.66.
#include "process.h"

#include <gtest/gtest.h>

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

struct DialogueCase {
    const char* name;
    std::string input;
    std::vector<std::string> args;
    std::string transcript;
    std::string exportValues;  // third line of the export file
    friend void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.name; }
};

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
        DialogueCase{"EmptyInput", "", {}, kReportZero + kEnd, kExportZeroValues}),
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

// The export file's faults: the report is printed in full, the message
// comes after the last result line, the exit status stays 0.
struct ExportFault {
    const char* name;
    void (*prepare)(const ScratchDir&);  // sets the scene in the scratch directory
    bool inProc;                         // run in /proc, where no file can be created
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
    const auto cwd = c.inProc ? std::filesystem::path("/proc") : dir.path();
    const Outcome run = runFeumat(cwd, "0 1000 20 50\n");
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
