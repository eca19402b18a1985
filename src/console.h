// SPDX-License-Identifier: MIT
// The console window on Windows. Started by a double-click in Explorer, a
// console program gets a window of its own, which closes the moment the
// program ends, before anyone can read the results. The program is then the
// only process on its console; from cmd or PowerShell the shell is there as
// well, and a pipe or a file as input is no console at all.
#ifndef FEUMAT_CONSOLE_H
#define FEUMAT_CONSOLE_H

// Whether to wait for Enter before ending: only when the program is alone
// on its console (GetConsoleProcessList returns 1; 0 means it failed) and
// its standard input is that console.
constexpr bool waitsForEnter(unsigned long processesOnConsole, bool inputIsConsole)
{
    return processesOnConsole == 1 && inputIsConsole;
}

#endif
