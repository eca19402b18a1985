// SPDX-License-Identifier: MIT
// Mollier's h,x diagram as an SVG file on standard output, for one reading
// or a logger's measurement series, as the page draws them:
//
//   feumat_hx [--wand T] [--aussen T RH] [--vergleich | --antwort] [STEP ...] [--volumenstrom V] [--prozess]
//             ALTITUDE PRESSURE TEMPERATURE HUMIDITY
//   feumat_hx --reihe FILE [--csv | --zusammenfassung | --zeit] ALTITUDE PRESSURE
//   feumat_hx --help
//
// The first draws one reading; --wand gives the surface temperature (°C),
// --aussen the outside air's temperature (°C) and relative humidity (%),
// and --vergleich writes the page's comparison section instead, --antwort
// the page's answer at a glance. Up to four
// steps of air treatment follow the state in the order given: --erwaermen
// T, --kuehlen T, --dampf PHI, --wasser PHI, --mischen T PHI SHARE; with
// --volumenstrom the volume flow (m³/h) for their power and water, and
// --prozess writes the page's treatment section instead. The second
// draws a logger's measurement series at the place; --csv writes its
// result file instead, --zusammenfassung the page's summary section,
// --zeit its time chart.
// Each reading and each option's value is one number as the console reads
// it (C notation, a point before the decimals); anything else is a usage
// error, as is an unknown option or a reading too many or too few. Exit
// status: 0 done, 1 the file unreadable, the table refused or the output
// not written, 2 a usage error. Every message is one line on standard
// error; a call that fails writes nothing on standard output.
#include "compare.h"
#include "field.h"
#include "hx.h"
#include "report.h"
#include "series.h"
#include "table.h"
#include "timeline.h"
#include "treatment.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

namespace {

const char* const kHelp =
    "feumat_hx: das h,x-Diagramm nach Mollier für eine Messung oder die Messreihe eines Loggers\n"
    "\n"
    "Aufruf:\n"
    "  feumat_hx [--wand T] [--aussen T RH] [--vergleich | --antwort] [SCHRITT ...] [--volumenstrom V] "
    "[--prozess]\n"
    "            HÖHE LUFTDRUCK TEMPERATUR FEUCHTE\n"
    "  feumat_hx --reihe DATEI [--csv | --zusammenfassung | --zeit] HÖHE LUFTDRUCK\n"
    "  feumat_hx --help\n"
    "\n"
    "  HÖHE               Höhe des Ortes über dem Meeresspiegel, m\n"
    "  LUFTDRUCK          Luftdruck auf Meereshöhe (Barometerwert), hPa\n"
    "  TEMPERATUR         Lufttemperatur, °C\n"
    "  FEUCHTE            relative Luftfeuchte, %\n"
    "  --wand T           Temperatur der kältesten Innenfläche, °C\n"
    "  --aussen T RH      Temperatur (°C) und relative Feuchte (%) der Außenluft\n"
    "  --vergleich        statt des Diagramms der Vergleich mit Oberfläche und Außenluft (HTML)\n"
    "  --antwort          statt des Diagramms die Antwort auf einen Blick (HTML)\n"
    "  --erwaermen T      Schritt: Erwärmen auf T °C\n"
    "  --kuehlen T        Schritt: Kühlen auf T °C, unter dem Taupunkt mit Kondensat\n"
    "  --dampf PHI        Schritt: Befeuchten mit Dampf auf PHI %\n"
    "  --wasser PHI       Schritt: Befeuchten mit Wasser (adiabat) auf PHI %\n"
    "  --mischen T PHI ANTEIL  Schritt: Mischen mit Luft von T °C und PHI %, ANTEIL % des Volumenstroms\n"
    "  --volumenstrom V   Volumenstrom vor dem ersten Schritt, m³/h: Leistung und Wasser je Schritt\n"
    "  --prozess          statt des Diagramms die Luftbehandlung (HTML)\n"
    "  --reihe DATEI      die Tabelle eines Datenloggers: Temperatur und relative Feuchte je Zeile\n"
    "  --csv              statt des Diagramms die Ergebnisdatei der Messreihe (CSV)\n"
    "  --zusammenfassung  statt des Diagramms die Zusammenfassung der Messreihe (HTML)\n"
    "  --zeit             statt des Diagramms Temperatur und Feuchte über die Zeit (SVG)\n"
    "  -h, --help         diese Hilfe\n"
    "\n"
    "Zahlen in C-Schreibweise, mit Punkt: 1013.25, -5, 1.5e3. Die Ausgabe geht auf die\n"
    "Standardausgabe. Exit-Status: 0 fertig; 1 Datei unlesbar, Tabelle abgelehnt oder\n"
    "Ausgabe nicht geschrieben; 2 falscher Aufruf. Mehr: man feumat_hx\n";

// What the arguments ask for.
struct Call {
    hx::Others others{};
    hx::Treatment treatment{};
    bool process = false;  // --prozess
    bool section = false;  // --vergleich
    bool answer = false;   // --antwort
    bool series = false;   // --reihe
    std::string seriesFile;
    std::string seriesOutput;    // "", "--csv", "--zusammenfassung" or "--zeit"
    std::set<std::string> seen;  // the options given so far
    float readings[4] = {0, 0, 0, 0};
    std::string words[4];  // as given, for the message on one too many
    int given = 0;
};

// A usage error: one line on standard error, exit status 2. A message
// that does not end in its own hint in parentheses is followed by the
// hint to the calls.
int usageError(const std::string& what)
{
    std::cerr << "feumat_hx: " << what << (what.back() == ')' ? "" : " (feumat_hx --help zeigt die Aufrufe)")
              << '\n';
    return 2;
}

std::string quoted(const std::string& text)
{
    return "„" + text + "“";
}

bool blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads `text` as one number, read as the console reads it into a float;
// blanks around it are allowed, nothing else. Returns "" and sets `value`,
// or says why it is no reading: a decimal comma or a word is no number,
// and a number beyond the largest float (about 3.4e38) none the console
// could take.
std::string number(const std::string& text, float& value)
{
    const Scanned scanned = scanNumber(text.c_str());
    std::size_t end = scanned.end;
    while (end < text.size() && blank(text[end])) {
        ++end;
    }
    if (end < text.size() || (!scanned.ok && std::fabs(scanned.value) != FLT_MAX)) {
        return quoted(text) + " ist keine Zahl (Zahlen mit Dezimalpunkt, etwa 18.5)";
    }
    if (!scanned.ok) {
        return quoted(text) + " ist zu groß (höchstens etwa 3.4e38)";
    }
    value = scanned.value;
    return "";
}

constexpr const char* kStepOptions[] = {"--erwaermen", "--kuehlen", "--dampf", "--wasser", "--mischen"};

// The step an option stands for (the order of hx::StepKind), or -1.
int stepKind(const std::string& name)
{
    for (int k = 0; k < 5; ++k) {
        if (name == kStepOptions[k]) {
            return k;
        }
    }
    return -1;
}

int valuesOf(const std::string& name)
{
    if (name == "--mischen") {
        return 3;
    }
    if (name == "--aussen") {
        return 2;
    }
    const bool one = name == "--wand" || name == "--reihe" || name == "--volumenstrom" || stepKind(name) >= 0;
    return one ? 1 : 0;
}

// A step of the chain from its option and values.
std::string stepOf(const std::string& name, char** values, Call& call)
{
    if (call.treatment.count == hx::kChainSteps) {
        return "höchstens " + std::to_string(hx::kChainSteps) + " Schritte";
    }
    const int kind = stepKind(name);
    hx::StepInput s{static_cast<hx::StepKind>(kind), 0, 0, 0};
    const bool humidify = s.kind == hx::StepKind::steam || s.kind == hx::StepKind::water;
    std::string why = number(values[0], humidify ? s.phi : s.t);
    if (why.empty() && s.kind == hx::StepKind::mix) {
        why = number(values[1], s.phi);
        why = why.empty() ? number(values[2], s.share) : why;
    }
    call.treatment.steps[call.treatment.count++] = s;
    return why;
}

// Takes the option args[i] and its values; returns "" or the usage error.
std::string option(const std::string& name, char** args, int& i, int argc, Call& call)
{
    const bool step = stepKind(name) >= 0;
    if (!call.seen.insert(name).second && !step) {
        return name + " ist zweimal angegeben";
    }
    const int values = valuesOf(name);
    if (i + values >= argc) {
        return name + (name == "--reihe"     ? " ohne Datei"
                       : name == "--mischen" ? " ohne seine drei Werte T PHI ANTEIL"
                       : values == 2         ? " ohne seine zwei Werte T RH"
                                             : " ohne Wert");
    }
    std::string why;
    if (step) {
        why = stepOf(name, args + i + 1, call);
    } else if (name == "--volumenstrom") {
        call.treatment.flow = true;
        why = number(args[i + 1], call.treatment.volume);
    } else if (name == "--prozess") {
        call.process = true;
    } else if (name == "--reihe") {
        call.series = true;
        call.seriesFile = args[i + 1];
    } else if (name == "--wand") {
        call.others.wall = true;
        why = number(args[i + 1], call.others.tWall);
    } else if (name == "--aussen") {
        call.others.outside = true;
        why = number(args[i + 1], call.others.tOut);
        if (why.empty()) {
            why = number(args[i + 2], call.others.relFOut);
        }
    } else if (name == "--vergleich") {
        call.section = true;
    } else if (name == "--antwort") {
        call.answer = true;
    } else {
        call.seriesOutput = name;
    }
    i += values;
    return why.empty() ? "" : name + ": " + why;
}

// Options that belong to the other form, or exclude each other.
std::string mismatch(const Call& call)
{
    const char* const single[] = {"--wand",      "--aussen",       "--vergleich", "--antwort",
                                  "--erwaermen", "--kuehlen",      "--dampf",     "--wasser",
                                  "--mischen",   "--volumenstrom", "--prozess"};
    for (const char* name : single) {
        if (call.series && call.seen.count(name) != 0) {
            return std::string(name) + " gilt nicht mit --reihe";
        }
    }
    if (!call.series && !call.seriesOutput.empty()) {
        return call.seriesOutput + " gilt nur mit --reihe";
    }
    if (call.section && call.process) {
        return "--vergleich und --prozess schließen einander aus";
    }
    if (call.answer && (call.section || call.process)) {
        return call.section ? "--vergleich und --antwort schließen einander aus"
                            : "--antwort und --prozess schließen einander aus";
    }
    if (call.seen.count("--csv") != 0 && call.seen.count("--zusammenfassung") != 0) {
        return "--csv und --zusammenfassung schließen einander aus";
    }
    for (const char* other : {"--csv", "--zusammenfassung"}) {
        if (call.seen.count("--zeit") != 0 && call.seen.count(other) != 0) {
            return std::string("--zeit und ") + other + " schließen einander aus";
        }
    }
    const int wanted = call.series ? 2 : 4;
    if (call.given > wanted) {
        return "überzähliges Argument " + quoted(call.words[wanted]);
    }
    if (call.given < wanted) {
        return "zu wenige Messwerte: " + std::to_string(call.given) + " statt " + std::to_string(wanted) +
               (call.series ? " für HÖHE LUFTDRUCK" : " für HÖHE LUFTDRUCK TEMPERATUR FEUCHTE");
    }
    return "";
}

bool known(const std::string& arg)
{
    return arg == "--wand" || arg == "--aussen" || arg == "--vergleich" || arg == "--antwort" ||
           arg == "--reihe" || arg == "--csv" || arg == "--zusammenfassung" || arg == "--zeit" ||
           arg == "--volumenstrom" || arg == "--prozess" || stepKind(arg) >= 0;
}

// Reads the arguments into `call`: -1, or the exit status of a call for
// help (0) or of a usage error (2). A word that begins with '-' is an
// option unless it is a number, such as a temperature of -5.
int parse(int argc, char** argv, Call& call)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string why;
        float value = 0;
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        }
        if (known(arg)) {
            why = option(arg, argv, i, argc, call);
        } else if (arg.size() > 1 && arg[0] == '-' && !number(arg, value).empty()) {
            why = "unbekannte Option " + arg;
        } else if (call.given == 4) {
            why = "überzähliges Argument " + quoted(arg);
        } else {
            why = number(arg, value);
            call.words[call.given] = arg;
            call.readings[call.given++] = value;
        }
        if (!why.empty()) {
            return usageError(why);
        }
    }
    const std::string why = mismatch(call);
    return why.empty() ? -1 : usageError(why);
}

// Why a file could not be read, as a sentence like the reader's own.
std::string unreadable(int error)
{
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "Die Datei gibt es nicht.";
        case EACCES:
        case EPERM:
            return "Die Datei darf nicht gelesen werden (keine Leserechte).";
        case EISDIR:
            return "Das ist ein Verzeichnis, keine Datei.";
        default:
            return std::string("Die Datei lässt sich nicht lesen (") + std::strerror(error) + ").";
    }
}

// The file's bytes; false, with the message written, if it cannot be read.
bool readFile(const std::string& file, std::string& bytes)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        std::cerr << "feumat_hx: " << file << ": " << unreadable(errno) << '\n';
        return false;
    }
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        bytes.append(buffer, n);
    }
    const int error = std::ferror(in) != 0 ? errno : 0;
    std::fclose(in);
    if (error != 0) {
        std::cerr << "feumat_hx: " << file << ": " << unreadable(error) << '\n';
        return false;
    }
    return true;
}

// The measurement series in `file` at the place of the readings: its
// diagram, its result file (--csv), its summary (--zusammenfassung) or its
// time chart (--zeit).
int series(const std::string& file, const std::string& output, float altitude, float pressure)
{
    std::string bytes;
    if (!readFile(file, bytes)) {
        return 1;
    }
    const Table table = readTable(bytes);
    if (!table.error.empty()) {
        std::cerr << "feumat_hx: " << file << ": " << table.error << '\n';
        return 1;
    }
    hx::Series s = hx::seriesOf(table, altitude, pressure);
    hx::calculateLines(s, table.lines.size());
    if (output == "--csv") {
        hx::writeSeriesFile(std::cout, s);
    } else if (output == "--zusammenfassung") {
        hx::writeSummary(std::cout, s);
    } else if (output == "--zeit") {
        hx::writeTimeline(std::cout, s);
    } else {
        writeSeriesHx(std::cout, s);
    }
    return 0;
}

// One reading's diagram, its comparisons (--vergleich) or its answer
// (--antwort), from the
// report's results.
void reading(const Call& call)
{
    hNN = call.readings[0];
    pNN = call.readings[1];
    t = call.readings[2];
    relF = call.readings[3];
    std::ostringstream report;
    writeReport(report);
    const hx::Room room{pO, t, relF, pS, pD, TP, spezF2};
    if (call.section) {
        hx::writeComparison(std::cout, hx::compare(room, call.others));
    } else if (call.process) {
        hx::writeProcess(std::cout, hx::treat(room, call.treatment));
    } else if (call.answer) {
        const hx::Process process = hx::treat(room, call.treatment);
        hx::writeAnswer(std::cout, hx::compare(room, call.others), &process);
    } else {
        writeHx(std::cout, room, call.others, call.treatment);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Call call;
    const int parsed = parse(argc, argv, call);
    if (parsed >= 0) {
        return parsed;
    }
    int status = 0;
    if (call.series) {
        status = series(call.seriesFile, call.seriesOutput, call.readings[0], call.readings[1]);
    } else {
        reading(call);
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr
            << "feumat_hx: Die Ausgabe lässt sich nicht schreiben (etwa auf einen vollen Datenträger).\n";
        return 1;
    }
    return status;
}
