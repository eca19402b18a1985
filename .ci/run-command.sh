#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's run command, as shown: it builds the program alone, without
# looking for GoogleTest, and the program answers. The export file it
# writes into the tree goes again, so that the tree packs as a clean clone.
source .ci/lib.sh
printf '450 1013.25 18.5 65\n' | .ci/readme.sh run >"$scratch/run.out"
rm feumat_export.csv
test ! -e build-run/feumat_tests
! grep -q '^GTest_DIR' build-run/CMakeCache.txt
grep -q 'Taupunkt : 11.7895 Grad Celsius' "$scratch/run.out"
echo "run command: built feumat alone, as the README shows, and it answered"
