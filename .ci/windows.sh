#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Windows x86-64 as a new user meets it: on a clean clone without the
# native build, the windows workflow stops at once and names the command to
# run first; with it, the workflow runs the first time, with a new Wine
# prefix of its build tree, beside running Wine servers of that prefix and
# of the user's own (the cross build, its unit tests under Wine, the native
# program tests against feumat.exe, the zip). Then
# the DLLs the exe imports, and the zip built again from that clean clone
# elsewhere: the same bytes. Needs the native build (build/) and the page
# (build-web/feumat.html).
source .ci/lib.sh
zip=feumat-0.1-windows-x86_64.zip
page=build-web/feumat.html  # made by the web step, carried by the zip
git clone -q "$repo" "$scratch/zip-b/elsewhere"
if (cd "$scratch/zip-b/elsewhere" && cmake --preset windows >"$scratch/windows-alone.log" 2>&1); then
    echo "the windows preset configured without the native build"
    exit 1
fi
echo "on a clean clone without the native build, the windows preset stops:"
sed -n '/CMake Error/,/^$/p' "$scratch/windows-alone.log"
grep -q 'Run first: cmake --workflow --preset test' <(tr -s ' \n' ' ' <"$scratch/windows-alone.log")

# The workflow's prefix, build-windows/wine, is new, and a server of
# someone else's already runs for it, as after any Wine program there:
# the workflow must pass beside it and leave it running. The user's own
# prefix, in a HOME of its own here, holds a server too, and is never used.
test ! -e "$WINEPREFIX"
mkdir -p "$WINEPREFIX" "$scratch/home/.wine"
$wineserver -p
WINEPREFIX=$scratch/home/.wine $wineserver -p
HOME=$scratch/home WINEPREFIX=$scratch/home/.wine cmake --workflow --preset windows >"$scratch/windows.log" 2>&1 ||
    { cat "$scratch/windows.log"; exit 1; }
grep -E 'Test +#|tests passed' "$scratch/windows.log"
test -e "$WINEPREFIX/drive_c"
test ! -e "$scratch/home/.wine/drive_c"
$wineserver -k
WINEPREFIX=$scratch/home/.wine $wineserver -k
echo "windows workflow: passed on its first run, with a new Wine prefix in the build tree," \
    "beside a running wineserver, which was still running afterwards; the user's prefix untouched"
# Without a server running, the tests start one and stop it at the end.
ctest --preset windows -R 'wine_|unit_tests' >"$scratch/windows-again.log" 2>&1 || { cat "$scratch/windows-again.log"; exit 1; }
if $wineserver -k 2>/dev/null; then echo "the tests left their own wineserver running"; exit 1; fi
echo "windows tests on their own: started their wineserver and stopped it"
imports=$(x86_64-w64-mingw32-objdump -p build-windows/feumat.exe | sed -n 's/^\tDLL Name: //p' | tr '\n' ' ')
echo "feumat.exe imports: $imports"
[ "$imports" = "KERNEL32.dll msvcrt.dll " ]

# Without the page, the program alone configures and builds; the zip's
# target says what it misses.
(cd "$scratch/zip-b/elsewhere" && cmake --preset windows -B build-alone -DBUILD_TESTING=OFF \
    -DFEUMAT_WEB_PAGE="$scratch/no-page.html" >/dev/null && cmake --build build-alone >/dev/null &&
    test -e build-alone/feumat.exe)
if (cd "$scratch/zip-b/elsewhere" && cmake --build build-alone --target feumat_zip >"$scratch/zip-alone.log" 2>&1); then
    echo "the zip was made without the page"
    exit 1
fi
grep -q "is not built. Run first: cmake --preset web" "$scratch/zip-alone.log"
echo "without the page: feumat.exe built; the zip's target names the page and the command to make it"
(cd "$scratch/zip-b/elsewhere" && cmake --preset windows -DBUILD_TESTING=OFF -DFEUMAT_WEB_PAGE="$repo/$page" >/dev/null &&
    cmake --build build-windows --target feumat_zip >/dev/null)
sha256sum "build-windows/$zip" "$scratch/zip-b/elsewhere/build-windows/$zip"
cmp "build-windows/$zip" "$scratch/zip-b/elsewhere/build-windows/$zip"
mkdir -p "$scratch/windows-zip"
(cd "$scratch/windows-zip" && python3 -m zipfile -e "$repo/build-windows/$zip" . && ls)
cmp "$scratch/windows-zip/feumat.html" "$page"
cmp "$scratch/windows-zip/README.md" doc/zip/README.md
python3 .ci/links.py "$scratch/windows-zip/README.md"  # links only to what the zip holds
echo "the zip carries the browser page feumat.html beside feumat.exe"
.ci/wine.sh start  # one persistent server for the later steps' runs
