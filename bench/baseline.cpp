// SPDX-License-Identifier: MIT
// I/O-only twin of feumat for instruction counts: reads the four readings
// the same way and writes the same bytes, the results of 450 m,
// 1013.25 hPa, 18.5 °C, 65 % taken as constants. It calculates nothing.
#include "engine.h"

#include <iostream>

namespace {

// Prompts for four numbers, then prints a fixed table of label, value and unit through the
// engine's number writer and hands the same fifteen values to its export. What is typed never
// reaches the output, so the results printed are the same for any readings. The table's order
// counts twice: it is the order of printing and, by index, the order of the export's arguments.
struct Line {
    const char* label;
    float value;
    const char* unit;
};

}  // namespace

int main()
{
    // The reads are not checked: once one fails, the later ones store nothing and those variables
    // keep this 0, while the output stays as it is.
    float hNN = 0, pNN = 0, t = 0, relF = 0;
    std::cout << "\n\nFeuchtomat "
              << "0.1" << std::endl;
    std::cout << "Berechnung des Zustands feuchter Luft\n\n";
    std::cout << "Hoehe ueber Meeresspiegel : " << std::flush;
    std::cin >> hNN;
    std::cout << "\nLuftdruck auf Hoehe Meeresspiegel eingeben (Barometerwert) : " << std::flush;
    std::cin >> pNN;
    std::cout << "\n(Luft-)Temperatur in Grad Celsius : " << std::flush;
    std::cin >> t;
    std::cout << "\nrelative Luftfeuchtigkeit : " << std::flush;
    std::cin >> relF;
    std::cout << "\n\n\n";
    std::cout << "************************************************\nErgebnisse :";

    const char* perKg = " Gramm Wasser / kg Luft";
    const char* perM3 = " Gramm Wasser / Kubikmeter Luft";
    const char* celsius = " Grad Celsius";
    // Nine significant digits are enough to name one float exactly, so the writer gets the
    // intended bits: 18.5 + 273.15 = 291.65, whose nearest float is 291.649994.
    const Line lines[] = {
        {"\n\nLuftdruck in Ortshoehe betraegt ", 960.152649f, " hPa"},
        {"\n\nLuftdichte : ", 1.14895689f, " kg/m\u00b3"},
        {"\n\n(Luft-)Temperatur in Kelvin : ", 291.649994f, ""},
        {"\n\nSaettigungsdruck : ", 21.2961349f, " hPa"},
        {"\n\nSaettigungsdefizit : ", 7.45364761f, " hPa"},
        {"\n\nDampfdruck : ", 13.8424873f, " hPa"},
        {"\n\nDampfdruck nach alternativer Formel : ", 13.8653727f, " mbar"},
        {"\n\nTaupunkt : ", 11.7895155f, celsius},
        {"\n\nTaupunkt nach alternativer Methode : ", 11.8139372f, celsius},
        {"\n\nspezifische Feuchte : ", 8.96735287f, perKg},
        {"\n\nspezifische Feuchte : ", 10.3031015f, perM3},
        {"\n\nspezifische Feuchte nach alternativer Methode : ", 10.3000002f, perM3},
        {"\n\nSaettigungs-Feuchte : ", 13.795927f, perKg},
        {"\n\nSaettigungs-Feuchte : ", 15.8509254f, perM3},
        {"\n\nAequivalent-Temperatur : ", 39.2637329f, celsius},
    };
    for (const Line& line : lines) {
        // The label goes out while the argument is evaluated, hence before the number; the unit
        // follows on what writeNumber returns.
        writeNumber(std::cout << line.label, line.value) << line.unit;  // as the report writes each line
    }
    engine writer;  // the export is I/O only: same writer, same bytes
    writer.fileexport(lines[0].value, lines[1].value, lines[2].value, lines[3].value, lines[4].value,
                      lines[5].value, lines[6].value, lines[7].value, lines[8].value, lines[9].value,
                      lines[10].value, lines[11].value, lines[12].value, lines[13].value, lines[14].value);
    std::cout << std::endl << std::endl;
    return 0;
}
