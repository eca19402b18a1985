// SPDX-License-Identifier: MIT
// When the Windows program waits for Enter before it ends. Only a window of
// its own (a double-click in Explorer) must wait; a shell's window, a pipe
// or a file as input must not, or scripts would hang.
#include "console.h"

#include <gtest/gtest.h>

namespace {

TEST(Console, OnlyAWindowOfItsOwnWaitsForEnter)
{
    struct Case {
        const char* where;
        unsigned long processesOnConsole;
        bool inputIsConsole;
        bool waits;
    };
    const Case cases[] = {
        {"double-click in Explorer", 1, true, true},
        {"cmd or PowerShell", 2, true, false},
        {"a batch file started from cmd", 3, true, false},
        {"input piped or from a file, own window", 1, false, false},
        {"input piped in a shell", 2, false, false},
        {"no console (GetConsoleProcessList failed)", 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(waitsForEnter(c.processesOnConsole, c.inputIsConsole), c.waits) << c.where;
    }
}

}  // namespace
