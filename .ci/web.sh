#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser page: first by the README's command, alone; then the web
# workflow in the same tree (the engine tests and the whole sweep under
# node, the page in Chromium and Firefox against the native build's
# program), with each test's summary, which leaves that page as it was;
# and the page's size. (The package builds make it again from clean clones
# elsewhere, and compare.)
# Needs the native build (build/).
source .ci/lib.sh
page=build-web/feumat.html
.ci/readme.sh page >/dev/null  # the README's page command
test ! -e build-web/feumat_tests.js  # the page alone, without the tests
sha256sum "$page" >"$scratch/page.sha256"
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
ctest --preset web --verbose >"$scratch/web-ctest.log" 2>&1 || { cat "$scratch/web-ctest.log"; exit 1; }
# Each test's line and the summaries of the sweep and of both browsers.
grep -E 'Test +#|tests passed|^[0-9]+: (sweep: |.*readings compared)' "$scratch/web-ctest.log"
sha256sum --check --quiet "$scratch/page.sha256"
size=$(stat -c %s "$page")
echo "page: $size bytes, $(gzip -9 <"$page" | wc -c) under gzip -9, as the README's command made it"
[ "$size" -lt 400000 ] || { echo "page: 400 KB or more"; exit 1; }
