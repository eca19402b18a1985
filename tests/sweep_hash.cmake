# SPDX-License-Identifier: MIT
# cmake -DCOMMAND=sweep;command;line -DEXPECTED=file -P sweep_hash.cmake:
# runs the engine sweep over all 10^6 readings and holds the SHA-256 of its
# output against the one in EXPECTED, the native x86-64 build's.
execute_process(COMMAND ${COMMAND} 1000000 OUTPUT_FILE sweep.out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the sweep failed: ${status}")
endif()
file(SHA256 sweep.out actual)
file(STRINGS ${EXPECTED} expected LIMIT_COUNT 1 REGEX "^[0-9a-f]")
string(SUBSTRING "${expected}" 0 64 expected)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "sweep output ${actual}, native ${expected}: "
        "compare sweep.out with the native build's `feumat_sweep 1000000`")
endif()
message("sweep: 1000000 readings, the native output (${actual})")
