#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Windows x86-64: the cross build with its unit tests under Wine, the
# program tests of the native build against feumat.exe (what the windows
# workflow's test "program_tests_against_feumat.exe" runs, here with each
# test's line), the DLLs the exe imports, and the zip, built again from a
# clean clone elsewhere: the same bytes. Needs the native build (build/)
# and a running Wine server.
source .ci/lib.sh
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
summary() {  # ctest options: the summary only, everything if it fails
    ctest "$@" >"$scratch/ctest.log" 2>&1 || { cat "$scratch/ctest.log" >&2; return 1; }
    grep 'tests passed' "$scratch/ctest.log"
}
unit=$(summary --preset windows -L unit)
program=$(FEUMAT_PROGRAM="$wine $repo/build-windows/feumat.exe" summary --preset release -L program)
echo "unit tests, feumat_tests.exe under Wine: $unit"
echo "program tests against feumat.exe under Wine: $program"
imports=$(x86_64-w64-mingw32-objdump -p build-windows/feumat.exe | sed -n 's/^\tDLL Name: //p' | tr '\n' ' ')
echo "feumat.exe imports: $imports"
[ "$imports" = "KERNEL32.dll msvcrt.dll " ]

zip=feumat-0.1-windows-x86_64.zip
git clone -q "$repo" "$scratch/zip-b/elsewhere"
(cd "$scratch/zip-b/elsewhere" && cmake --preset windows -DBUILD_TESTING=OFF >/dev/null &&
    cmake --build build-windows --target feumat_zip >/dev/null)
sha256sum "build-windows/$zip" "$scratch/zip-b/elsewhere/build-windows/$zip"
cmp "build-windows/$zip" "$scratch/zip-b/elsewhere/build-windows/$zip"
mkdir -p "$scratch/windows-zip"
(cd "$scratch/windows-zip" && python3 -m zipfile -e "$repo/build-windows/$zip" . && ls)
