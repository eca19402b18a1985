// SPDX-License-Identifier: MIT
// Feuchtomat: asks for altitude, sea-level pressure, temperature and
// relative humidity, prints fifteen derived quantities of the moist air and
// saves them to "feumat_export.csv". Arguments are ignored; the exit status
// is 0. A reading that cannot be read stays 0, and so do all after it.
#include "console.h"
#include "report.h"

#include <cstring>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#endif

char Version[128];

namespace {

// Prompts, flushes so that the text is visible while the program waits,
// and reads one float with formatted extraction. On a failed read the
// stream sets the value to 0 (or to +-max on overflow) and stays failed.
void ask(const char* prompt, float& reading)
{
    std::cout << prompt << std::flush;
    std::cin >> reading;
}

#ifdef _WIN32
// Windows gives the same bytes as Linux: standard output in binary mode, so
// that "\n" stays one line feed; the console shows UTF-8, so that "³" is
// one character, while the program runs; and a full buffer on standard
// output, since an unbuffered console write would send the two bytes of
// "³" one at a time and the console would show two wrong characters. Every
// prompt is flushed anyway. At the end, or on Ctrl-C, the console's own
// code page comes back; a window of the program's own waits for Enter.
class Console {
public:
    Console()
    {
        _setmode(_fileno(stdout), _O_BINARY);
        std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
        codePage_ = GetConsoleOutputCP();  // 0: no console
        if (codePage_ != 0) {
            SetConsoleCtrlHandler(restoreOnInterrupt, TRUE);
            SetConsoleOutputCP(CP_UTF8);
        }
    }
    ~Console() { restore(); }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    static void waitIfOwnWindow()
    {
        DWORD processes[2];
        DWORD mode = 0;
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        if (!waitsForEnter(GetConsoleProcessList(processes, 2), GetConsoleMode(input, &mode) != 0)) {
            return;
        }
        std::cout << "Zum Schliessen des Fensters die Eingabetaste druecken" << std::flush;
        // Straight from the console, past whatever is left of the last
        // reading's line in the stream's buffer, and after an end of input.
        FlushConsoleInputBuffer(input);
        char line[256];
        DWORD read = 0;
        ReadConsoleA(input, line, sizeof line, &read, nullptr);
    }

private:
    static void restore()
    {
        if (codePage_ != 0) {
            SetConsoleOutputCP(codePage_);
        }
    }
    // Then Windows ends the program as it would without the handler.
    static BOOL WINAPI restoreOnInterrupt(DWORD /*event*/)
    {
        restore();
        return FALSE;
    }
    static inline UINT codePage_ = 0;
};
#else
struct Console {
    static void waitIfOwnWindow() {}
};
#endif

}  // namespace

int main(int /*argc*/, char** /*argv*/)
{
    [[maybe_unused]] const Console console;  // Windows: LF, UTF-8 and the window, for the run
    std::strcpy(Version, "0.1");
    std::cout << "\n\nFeuchtomat " << Version << std::endl;
    std::cout << "Berechnung des Zustands feuchter Luft\n\n";

    ask("Hoehe ueber Meeresspiegel : ", hNN);
    ask("\nLuftdruck auf Hoehe Meeresspiegel eingeben (Barometerwert) : ", pNN);
    ask("\n(Luft-)Temperatur in Grad Celsius : ", t);
    ask("\nrelative Luftfeuchtigkeit : ", relF);

    std::cout << "\n\n\n";
    writeReport(std::cout);

    Berechnung.fileexport(pO, LD, tK, pS, Sd, pD, Berechnung._dru, TP, TP2, spezF1, spezF2, Berechnung._feu2,
                          saettF1, saettF2, aequT);

    std::cout << std::endl << std::endl;
    Console::waitIfOwnWindow();
    return 0;
}
