#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's run command builds the program alone, without GoogleTest,
# and the program answers.
source .ci/lib.sh
cmake --preset run -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
cmake --build --preset run >/dev/null
test ! -e build-run/feumat_tests
(cd "$scratch" && printf '450 1013.25 18.5 65\n' | "$repo/build-run/feumat" >run.out)
grep -q 'Taupunkt : 11.7895 Grad Celsius' "$scratch/run.out"
echo "run command: built feumat alone and it answered"
